// The name dialog of a new layout: its result and name, what OK and Enter
// refuse, and the form the style sheets address.
#include "support/BrennixTest.h"

#include "../framework/DialogTestSupport.h"

#include "foundation/VADEvuzore.h"
#include "foundation/widgets/AutoPushButton.h"
#include "foundation/widgets/autoFitLabel.h"
#include "video/AddLayout.h"

#include <QLineEdit>

using DialogTestSupport::whenVisible;

namespace {

enum Answer { ClickOk, PressEnter, ClickCancel };

QString text(const char* key)
{
    return QCoreApplication::translate("QObject", key);
}

QPushButton* button(AddLayout* dialog, const char* name)
{
    return dialog->findChild<AutoPushButton*>(QLatin1String(name));
}

} // namespace

class tst_AddLayout : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void answer_data();
    void answer();
    void form();
};

void tst_AddLayout::initTestCase()
{
    QVERIFY(VADEvuzore::initLanguage(QStringLiteral("English")));
}

void tst_AddLayout::cleanup()
{
    DURID::FrameLessDialog::RejectAllDialog();
}

void tst_AddLayout::answer_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("taken"); // the answer ended the dialog
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("name");

    QTest::newRow("OK") << "Lobby" << int(ClickOk) << true << 1 << "Lobby";
    QTest::newRow("Enter") << "Lobby" << int(PressEnter) << true << 1 << "Lobby";
    QTest::newRow("Cancel") << "Lobby" << int(ClickCancel) << true << 0 << "Lobby";
    QTest::newRow("trimmed") << "  Gate and yard  " << int(ClickOk) << true << 1 << "Gate and yard";
    QTest::newRow("empty, OK") << "" << int(ClickOk) << false << 0 << "";
    QTest::newRow("blank, OK") << "   " << int(ClickOk) << false << 0 << "";
    QTest::newRow("blank, Enter") << "   " << int(PressEnter) << false << 0 << "";
    QTest::newRow("cut to the longest name") << QString(80, QLatin1Char('x')) << int(ClickOk) << true << 1
                                             << QString(AddLayout::MaxNameLength, QLatin1Char('x'));
}

// A refused answer leaves the dialog open; the test then cancels it.
void tst_AddLayout::answer()
{
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(bool, taken);
    QFETCH(int, result);
    QFETCH(QString, name);

    AddLayout dialog;
    bool okEnabled = false;
    bool stillOpen = false;
    whenVisible<AddLayout>([&](AddLayout* running) {
        auto* edit = running->findChild<QLineEdit*>(QStringLiteral("lineEdit_name"));
        QTest::keyClicks(edit, typed);
        okEnabled = button(running, "okButton")->isEnabled();
        if (answer == ClickCancel)
            QTest::mouseClick(button(running, "cancelButton"), Qt::LeftButton);
        else if (answer == PressEnter)
            QTest::keyClick(edit, Qt::Key_Return);
        else
            QTest::mouseClick(button(running, "okButton"), Qt::LeftButton);
        stillOpen = running->isVisible();
        if (stillOpen)
            QTest::mouseClick(button(running, "cancelButton"), Qt::LeftButton);
    });
    QCOMPARE(dialog.exec(DURID::ShowApplicationModal), result);
    QCOMPARE(stillOpen, !taken);
    QCOMPARE(okEnabled, !name.isEmpty());
    QCOMPARE(dialog.getName(), name);
}

void tst_AddLayout::form()
{
    AddLayout dialog;
    auto* label = dialog.findChild<autoFitLabel*>(QStringLiteral("label_name"));
    QVERIFY(label);
    QCOMPARE(label->text(), text("K0623_Name"));
    QCOMPARE(button(&dialog, "okButton")->text(), text("K4605_BtnConfirm"));
    QCOMPARE(button(&dialog, "cancelButton")->text(), text("K4606_BtnCancel"));
    QPushButton* cancel = button(&dialog, "cancelButton");
    QVERIFY(cancel);
    // The style sheets pick the cancel button by this value, spelt as they spell it.
    QCOMPARE(cancel->property("uitype").toString(), QStringLiteral("NagaitveButton"));
    QVERIFY(dialog.findChild<QWidget*>(QStringLiteral("AddLayout")));
}

BRENNIX_TEST_MAIN(tst_AddLayout)
#include "tst_addlayout.moc"
