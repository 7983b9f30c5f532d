/*
 * Lays out four command buttons in a row and passes their clicks on as signals, leaving the work
 * to whoever is connected. Both forms of MoveTo update m_location first and then let _Move place
 * the bar from it.
 */
#include "video/EditToolBar.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>

namespace DURID {

namespace {

QString translated(const char* key)
{
    // The context must be the one the translations are filed under; without a matching entry Qt
    // returns the key itself as the text.
    return QCoreApplication::translate("QObject", key);
}

QToolButton* toolButton(const char* name, const char* key, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(translated(key));
    return button;
}

} // namespace

EditToolBar::EditToolBar(QWidget* parent)
    : QWidget(parent)
{
    resize(240, 60);
    auto* merge = new QPushButton(translated("K0801_Grid_Merge"), this);
    merge->setObjectName(QStringLiteral("mergeButton"));
    QToolButton* cancel = toolButton("cancelMergeButton", "K0802_Grid_Cancel_Merge", this);
    QToolButton* restore = toolButton("restoreButton", "K0827_PanelRestore", this);
    QToolButton* save = toolButton("saveButton", "K0009_Save", this);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(merge);
    layout->addWidget(cancel);
    layout->addWidget(restore);
    layout->addWidget(save);
    connect(merge, &QPushButton::clicked, this, &EditToolBar::SignalMergeCell);
    connect(cancel, &QToolButton::clicked, this, &EditToolBar::SignalCancelEdit);
    connect(restore, &QToolButton::clicked, this, &EditToolBar::SignalRestore);
    connect(save, &QToolButton::clicked, this, &EditToolBar::SignalSave);
}

void EditToolBar::MoveTo(ToolBarLocation location)
{
    m_location = location;
    _Move();
}

void EditToolBar::MoveTo()
{
    NextPosition();
    _Move();
}

EditToolBar::ToolBarLocation EditToolBar::NextPosition()
{
    m_location = m_location == LocationBottom ? LocationTop : LocationBottom;
    return m_location;
}

void EditToolBar::_Move()
{
    const QWidget* parent = parentWidget();
    // A window's move() takes screen coordinates, so the parent-relative position below suits a
    // child only.
    if (!parent || isWindow())
        return;
    // A 240 x 60 bar at the bottom of a 1000 x 600 parent goes to (380, 540). This runs only from
    // MoveTo, so the bar does not follow when the parent changes size.
    const int x = (parent->width() - width()) / 2;
    move(x, m_location == LocationTop ? 0 : parent->height() - height());
}

} // namespace DURID
