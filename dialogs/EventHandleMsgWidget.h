// The event-handling note: a resizable dialog with a text area and a submit
// button. As a plain note, submit accepts it (exec() gives 1); in confirm
// mode submit emits SigEventHandleOnConfirmed and the dialog stays open until
// the client closes it.
#pragma once

#include "foundation/BrennixExport.h"
#include "framework/FrameLessDialog.h"

#include <QString>

#include <memory>

class Ui_EventHandleMsgWidget;

class BRENNIX_EXPORT EventHandleMsgWidget : public DURID::FrameLessDialog
{
    Q_OBJECT
public:
    EventHandleMsgWidget(QWidget* parent, bool confirmMode);
    ~EventHandleMsgWidget() override;

    // The note's raw text: paragraphs stay apart as the document keeps them,
    // by U+2029 (QChar::ParagraphSeparator), not by "\n".
    QString GetNotes();
    void ClearContent();

signals:
    void SigEventHandleOnConfirmed();

protected slots:
    void OnSubmit();

protected:
    void InitUi();
    // Only the style sheet's background of the dialog.
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<Ui_EventHandleMsgWidget> m_ui;
    bool m_confirmMode = false;
};
