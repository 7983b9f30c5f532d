/*
 * Makes a label that its parent widget owns and the caller places, in one of two fixed sizes: 20
 * pixels for a page title and 15 for a section.
 */
#include "DemoHeading.h"

#include <QLabel>

QLabel* demoHeading(const QString& text, QWidget* parent, DemoHeadingLevel level)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("DemoHeading"));
    // Names in headings may come from the site: never markup.
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(level == DemoHeadingLevel::Page
                             ? QStringLiteral("font-size: 20px; font-weight: bold; color: #ffffff; padding: 4px 0 6px 0;")
                             : QStringLiteral("font-size: 15px; font-weight: bold; color: #ffffff; padding: 6px 0 2px 0;"));
    return label;
}
