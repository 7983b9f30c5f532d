#include "support/BrennixTest.h"

#include "dialogs/CLoginDlg.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

// The close button ends the application; once QCoreApplication::exit ran,
// every later event loop of the process returns at once, hence its own binary.
class tst_CLoginDlgClose : public QObject
{
    Q_OBJECT

private slots:
    void closeButtonEndsTheApplication()
    {
        CLoginDlg dialog;
        QSignalSpy rejected(&dialog, &DURID::FrameLessDialog::rejected);
        BrennixTest::whenShown(QStringLiteral("logindlg"), [](QWidget* widget) {
            widget->findChild<QPushButton*>(QStringLiteral("closeButton"))->click();
        });
        // The application's own loop, as a client runs it after the dialog.
        int appResult = -1;
        QTimer::singleShot(0, [&]() {
            QCOMPARE(dialog.exec(), 0);
            QVERIFY(!dialog.isVisible());
        });
        appResult = QCoreApplication::exec();
        QCOMPARE(appResult, 0);
        QCOMPARE(rejected.count(), 1);
    }
};

BRENNIX_TEST_MAIN(tst_CLoginDlgClose)
#include "tst_clogindlg_close.moc"
