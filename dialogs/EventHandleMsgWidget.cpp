/*
 * Shows a text area whose submit button either accepts the dialog or only signals, as fixed at
 * construction. The text stays until ClearContent(), so a client that reuses the dialog clears it
 * between notes.
 */
#include "dialogs/EventHandleMsgWidget.h"

#include "dialogs/ui_EventHandleMsgWidget.h"

#include "foundation/widgets/WidgetStyling_p.h"

#include <QCoreApplication>

EventHandleMsgWidget::EventHandleMsgWidget(QWidget* parent, bool confirmMode)
    : DURID::FrameLessDialog(parent, Qt::WindowCloseButtonHint)
    , m_ui(new Ui_EventHandleMsgWidget)
    , m_confirmMode(confirmMode)
{
    m_ui->setupUi(GetMainWidget());
    InitUi();
}

EventHandleMsgWidget::~EventHandleMsgWidget() = default;

void EventHandleMsgWidget::InitUi()
{
    resize(400, 300);
    SetResizable(true);
    SetTitle(QCoreApplication::translate("QObject", "K5024_Note"));
    connect(m_ui->m_BtnSubmit, &QPushButton::clicked, this, &EventHandleMsgWidget::OnSubmit);
}

void EventHandleMsgWidget::OnSubmit()
{
    // In confirm mode nothing closes or disables here, so a second click emits the signal again.
    if (m_confirmMode)
        emit SigEventHandleOnConfirmed();
    else
        accept();
}

QString EventHandleMsgWidget::GetNotes()
{
    return m_ui->m_notes->document()->toRawText();
}

void EventHandleMsgWidget::ClearContent()
{
    m_ui->m_notes->document()->clear();
}

void EventHandleMsgWidget::paintEvent(QPaintEvent*)
{
    Brennix::paintStyledBackground(this);
}
