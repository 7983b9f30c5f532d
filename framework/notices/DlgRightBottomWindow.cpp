/*
 * Shows one label that fills a fixed-size panel. The colour is read once, at construction, so a
 * later change in the file does not reach an existing panel.
 */
#include "framework/notices/DlgRightBottomWindow.h"

#include "foundation/IniSettings.h"

#include <QColor>
#include <QDir>
#include <QLabel>

namespace {
const int kWidth = 260;
const int kHeight = 155;
} // namespace

DlgRightBottomWindow::DlgRightBottomWindow(QWidget* parent)
    : QWidget(parent)
    , m_label(new QLabel(this))
{
    setFixedSize(kWidth, kHeight);
    m_label->setGeometry(0, 0, kWidth, kHeight);
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignCenter);
    // The paddings run top, right, bottom, left: 32 pixels at each side keep the text off the
    // edges.
    m_label->setStyleSheet(QStringLiteral("background:%1; padding: 0 %2 0 %3;")
                               .arg(backgroundColour()).arg(32).arg(32));
    // An explicitly hidden child stays hidden when its parent is shown, so the owner must call
    // show().
    hide();
}

void DlgRightBottomWindow::setLabelText(QString text)
{
    m_label->setText(text);
}

QString DlgRightBottomWindow::backgroundColour()
{
    const QString fallback = QStringLiteral("#EDEDED");
    const IniSettings custom(QDir::currentPath() + QStringLiteral("/custom.ini"), "UTF8");
    const QString colour = custom.text(QStringLiteral("Color/ColorLoginResult"), fallback).trimmed();
    // The value goes into a style sheet: anything but a colour could add rules.
    return QColor::isValidColor(colour) ? colour : fallback;
}
