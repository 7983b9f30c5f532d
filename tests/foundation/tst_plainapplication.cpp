// Under an application object that is not ours, GetApp() gives nothing and
// the library still loads its bundle.
#include "support/BrennixTest.h"

#include "foundation/Applicatioin.h"
#include "foundation/VADEvuzore.h"

class tst_PlainApplication : public QObject
{
    Q_OBJECT
private slots:
    void getAppIsNull()
    {
        QVERIFY(qApp);
        QCOMPARE(DURID::Applicatioin::GetApp(), nullptr);
    }
    void bundleRegisteredAtLoad()
    {
        QVERIFY(QFile::exists(QStringLiteral(":res/font/fontawesome-webfont.ttf")));
    }
    void loadHookSetDefaultSkin()
    {
        QCOMPARE(VADEvuzore::instance()->GetSkinName(), QStringLiteral("default"));
    }
    void applicationFolderIsTheExecutables()
    {
        QCOMPARE(VADEvuzore::GetModuleFileInformations(), BrennixTest::applicationFolder());
    }
};

BRENNIX_TEST_MAIN_QAPP(tst_PlainApplication)
#include "tst_plainapplication.moc"
