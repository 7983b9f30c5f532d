// The progress dialog of an import or export: a bar with success and failure
// counts and one button, Cancel while running and OK after end().
//
// Threads: a client worker reports from its own thread through signals of
// its own connected to the three slots (or to the three signals here); the
// connections are queued to the GUI thread and Qt drops them when the dialog
// goes, so the worker never needs the dialog's address. canceled() tells the
// worker to stop; it is emitted on the GUI thread.
#pragma once

#include "foundation/BrennixExport.h"
#include "framework/CustomFrame.h"

#include <memory>

namespace Ui {
class progressWidget;
}

class BRENNIX_EXPORT progressWidget : public CustomFrame
{
    Q_OBJECT
public:
    enum Type : int {
        Export = 0,
        Import = 1,
    };

    explicit progressWidget(QWidget* parent = nullptr);
    ~progressWidget() override;

    void setType(int type);
    // Ends the run: the closing text (with the failure count when some
    // failed) and OK on the button.
    void end();
    void retranslate();

    // Also for closes by the title bar's button or Escape: a close before
    // end() cancels the run.
    void done(int result) override;

signals:
    void progressrange(int max);
    void progressupdate(int value);
    void successandfailupdate(int success, int fail);
    // The user gave up the run before end(); once per run.
    void canceled();

public slots:
    void setprogressrange(int max);
    // 0 starts a new run: the button reads Cancel again.
    void setValue(int value);
    void setSuccessAndFail(int success, int fail);

private slots:
    void on_pushButton_clicked();

private:
    std::unique_ptr<Ui::progressWidget> m_ui;
    int m_type = Export;
    int m_fail = 0;
    bool m_ended = false;
    bool m_canceled = false;
};
