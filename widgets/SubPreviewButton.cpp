/*
 * Adds a context menu to a navigation tile. A context-menu request runs OnShowMenu(), which sets
 * what the tile's id allows and opens the menu; a chosen action is passed straight on as one of
 * the tile's signals. The tile itself changes nothing: the receiver does the work.
 */
#include "widgets/SubPreviewButton.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QIcon>
#include <QMenu>

namespace {
QString translated(const char* key)
{
    // Gives the key itself when no translation is installed.
    return QCoreApplication::translate("QObject", key);
}
} // namespace

SubPreviewButton::SubPreviewButton(QWidget* parent)
    : NavigationButton(parent)
{
    // Without this policy customContextMenuRequested is not emitted.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &SubPreviewButton::OnShowMenu);

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("previewmenu"));
    m_setScreenAction = m_menu->addAction(QIcon(QStringLiteral(":res/default/image/controlpanel/icon_preset.png")),
                                          translated("K0868_PreBtnScreen"));
    m_recallAction = m_menu->addAction(QIcon(QStringLiteral(":res/default/image/controlpanel/icon_recall.png")),
                                       translated("K0867_PreBtnCall"));
    m_deleteAction = m_menu->addAction(QIcon(QStringLiteral(":res/default/image/controlpanel/icon_delete.png")),
                                       translated("K0866_PreBtnDelete"));
    connect(m_setScreenAction, &QAction::triggered, this, &SubPreviewButton::SignalSetPreviewScreen);
    connect(m_recallAction, &QAction::triggered, this, &SubPreviewButton::SignalPreviewRecall);
    connect(m_deleteAction, &QAction::triggered, this, &SubPreviewButton::SignalDeletePreview);
}

void SubPreviewButton::OnShowMenu(QPoint)
{
    // Checked at each opening, since the id is set after construction and may change.
    const bool editable = getButtonID() != 1;
    m_setScreenAction->setEnabled(editable);
    m_deleteAction->setEnabled(editable);
    m_recallAction->setEnabled(true);
    m_menu->popup(QCursor::pos());
}
