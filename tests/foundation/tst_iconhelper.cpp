// The icon font holder: the font comes from the bundle, every widget keeps
// the size it was given, and a missing font leaves the default font.
#include "support/BrennixTest.h"

#include "foundation/IconHelper.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QResource>
#include <QThread>

class tst_IconHelper : public QObject
{
    Q_OBJECT
private slots:
    void missingFontKeepsDefaultFont();
    void concurrentUseGivesOneObject();
    void everyWidgetKeepsItsOwnSize();
    void isAQtObjectOfItsOwnClass();
};

// Runs first: the singleton is made here, while the bundle is away.
void tst_IconHelper::missingFontKeepsDefaultFont()
{
    const QString bundle = BrennixTest::applicationFolder() + QStringLiteral("/vudoroz.xdll");
    QVERIFY(QFile::exists(QStringLiteral(":/res/font/fontawesome-webfont.ttf")));
    QVERIFY(QResource::unregisterResource(bundle, QString()));
    QVERIFY(!QFile::exists(QStringLiteral(":/res/font/fontawesome-webfont.ttf")));

    IconHelper* helper = IconHelper::Instance();
    QVERIFY(helper);
    QCOMPARE(helper->GetIconFont().family(), QFont().family());
    QLabel label;
    helper->SetIcon(&label, QChar(0xf015), 12);
    QCOMPARE(label.text(), QString(QChar(0xf015)));
    QCOMPARE(label.font().pointSize(), 12);

    QVERIFY(QResource::registerResource(bundle, QString()));
}

void tst_IconHelper::concurrentUseGivesOneObject()
{
    // Already made above; threads asking at once still get that one object.
    QList<QThread*> threads;
    QVector<IconHelper*> seen(8, nullptr);
    for (int i = 0; i < seen.size(); ++i)
        threads << QThread::create([&seen, i] { seen[i] = IconHelper::Instance(); });
    for (QThread* thread : threads)
        thread->start();
    for (QThread* thread : threads) {
        QVERIFY(thread->wait(5000));
        delete thread;
    }
    for (IconHelper* helper : seen)
        QCOMPARE(helper, IconHelper::Instance());
}

void tst_IconHelper::everyWidgetKeepsItsOwnSize()
{
    IconHelper* helper = IconHelper::Instance();
    QLabel label;
    QPushButton button;
    helper->SetIcon(&label, QChar(0xf013), 16);
    helper->SetIcon(&button, QChar(0xf00d), 10);
    QCOMPARE(label.font().pointSize(), 16);
    QCOMPARE(button.font().pointSize(), 10);
    QCOMPARE(helper->GetIconFont().pointSize(), 10);
    QCOMPARE(label.text(), QString(QChar(0xf013)));
    QCOMPARE(button.text(), QString(QChar(0xf00d)));
}

void tst_IconHelper::isAQtObjectOfItsOwnClass()
{
    // Its meta-object is its own, so casts and class names work on it.
    QObject* object = IconHelper::Instance();
    QCOMPARE(object->metaObject()->className(), "IconHelper");
    QCOMPARE(qobject_cast<IconHelper*>(object), IconHelper::Instance());
    QVERIFY(object->inherits("IconHelper"));
}

BRENNIX_TEST_MAIN(tst_IconHelper)
#include "tst_iconhelper.moc"
