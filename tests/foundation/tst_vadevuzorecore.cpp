// The utility's skin, font and language calls in a client without widgets (a
// QCoreApplication): nothing of them takes the application for a
// QApplication.
#include "support/BrennixTest.h"

#include "foundation/VADEvuzore.h"

#include <QDir>
#include <QFile>
#include <QTranslator>

// Both tests run on a plain QCoreApplication, where style sheets and application fonts don't
// exist. The calls must return normally and still do the part that needs no widgets.
class tst_VADEvuzoreCore : public QObject
{
    Q_OBJECT
private slots:
    void styleAndFontLeaveTheApplicationAlone();
    void languageInstallsOnTheApplication();
};

void tst_VADEvuzoreCore::styleAndFontLeaveTheApplicationAlone()
{
    QVERIFY(QDir().mkpath(QStringLiteral("res/night/qss")));
    QVERIFY(BrennixTest::writeFile(QStringLiteral("res/night/qss/night.qss"), "QWidget { color: red; }"));
    // Group and key are written with capitals here, so the font setting is really found and not
    // skipped.
    QVERIFY(BrennixTest::writeFile(QStringLiteral("custom.ini"), "[Font]\nApp=DejaVu Sans\n"));
    VADEvuzore::setAppStyle(QStringLiteral("night"), QColor());
    // The skin name is remembered even though there is no application to style.
    QCOMPARE(VADEvuzore::instance()->GetSkinName(), QStringLiteral("night"));
    VADEvuzore::setAppFont();
    QCOMPARE(VADEvuzore::initSkin(), 0);
    // Confirms the test's own premise; with a QGuiApplication the calls above would prove nothing.
    QVERIFY(!qobject_cast<QGuiApplication*>(QCoreApplication::instance()));
}

void tst_VADEvuzoreCore::languageInstallsOnTheApplication()
{
    const QString folder = BrennixTest::applicationFolder() + QStringLiteral("/Languages");
    QVERIFY(QDir().mkpath(folder));
    // An existing target would make QFile::copy fail.
    QFile::remove(folder + QStringLiteral("/Pseudo.qm"));
    QVERIFY(QFile::copy(BrennixTest::fixtureFolder() + QStringLiteral("/Languages/Pseudo.qm"),
                        folder + QStringLiteral("/Pseudo.qm")));
    QVERIFY(VADEvuzore::initLanguage(QStringLiteral("Pseudo")));
    QCOMPARE(QCoreApplication::translate("QObject", "K9999_OnlyInPseudo"), QStringLiteral("Nur hier"));
    // The translator has to be a child of the core application, and the only one.
    QCOMPARE(QCoreApplication::instance()->findChildren<QTranslator*>().size(), 1);
}

BRENNIX_TEST_MAIN_CORE(tst_VADEvuzoreCore)
#include "tst_vadevuzorecore.moc"
