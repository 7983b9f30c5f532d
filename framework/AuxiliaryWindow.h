// A second frameless window of the main window's kind that holds one
// detached page, usually on another screen. It joins the main window's ring,
// sends its page back on its recall button and closes when its last tab
// goes. The page is never deleted by it. GUI thread only.
#pragma once

#include "foundation/BrennixExport.h"
#include "framework/PageMainWindow.h"

#include <QIcon>
#include <QString>

namespace DURID {

class BRENNIX_EXPORT AuxiliaryWindow : public PageMainWindow
{
    Q_OBJECT
public:
    explicit AuxiliaryWindow(QWidget* parent = nullptr);
    ~AuxiliaryWindow() override;

    int addTab(QWidget* page, QIcon icon, QString text);
    // The title bar's text and the window title.
    void SetTitle(QString title);
    void SetTabAutoHidden(bool hidden);
    int ClearTab();

signals:
    void deleteAuxiliary(DURID::AuxiliaryWindow* window);
    void changeAuxiliaryOrder(DURID::AuxiliaryWindow* window);

public slots:
    void OnRecall() override;
    void on_btnClose_clicked();

protected:
    void initUI();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void releasePage();

    int m_restoreTimer = 0;
};

} // namespace DURID
