// The about dialog: what "copyrights.txt" of the working folder gives each
// label (defaults, empty values, UTF-8, markup kept as text), the logo in its
// 64 x 64 frame, and the setters against later shows.

#include "support/BrennixTest.h"

#include "dialogs/CopyRightDlg.h"

#include <QLabel>
#include <QTextEdit>

namespace {

QString copyrightsPath()
{
    return QDir::currentPath() + QStringLiteral("/copyrights.txt");
}

struct Shown
{
    explicit Shown(QWidget* parent)
        : dialog(parent)
    {
    }
    ~Shown() { dialog.hide(); }

    QLabel* label(const char* name) { return dialog.findChild<QLabel*>(QLatin1String(name)); }
    QTextEdit* declaration() { return dialog.findChild<QTextEdit*>(QStringLiteral("txtdeclare")); }
    QWidget* declareArea() { return dialog.findChild<QWidget*>(QStringLiteral("wgtdeclare")); }
    // The label's text when it is shown, "(hidden)" otherwise.
    QString shown(const char* name)
    {
        QLabel* found = label(name);
        return found->isHidden() ? QStringLiteral("(hidden)") : found->text();
    }
    void show()
    {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    }

    DURID::CopyRightDlg dialog;
};

} // namespace

class tst_CopyRightDlg : public QObject
{
    Q_OBJECT

private slots:
    void readsTheFile_data();
    void readsTheFile();
    void logo_data();
    void logo();
    void settersTakeEffectAtTheNextShow();
    void valuesArrivingLaterAreShown();
    void looks();
};

void tst_CopyRightDlg::readsTheFile_data()
{
    QTest::addColumn<QByteArray>("file");   // null: no file at all
    QTest::addColumn<QString>("app");
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("declaration");
    QTest::addColumn<bool>("declareArea");

    const QString hidden = QStringLiteral("(hidden)");
    QTest::newRow("no file") << QByteArray() << "Strandel" << "Tarnwick" << hidden << "????-????" << "????"
                             << "K0214_Warn" << hidden << true;
    QTest::newRow("every key") << QByteArray("[version]\napp=Vigil\nver=1.2\nrev=345\nbuildtime=2026-01-05\n"
                                             "[company]\nname=Acme\nurl=https://acme.example\n"
                                             "[copy]\nwarn=Keep out\ntext=All rights reserved.\n")
                               << "Vigil" << "Acme" << "https://acme.example" << "1.2-345" << "2026-01-05"
                               << "Keep out" << "All rights reserved." << true;
    QTest::newRow("empty warning and no declaration")
        << QByteArray("[copy]\nwarn=\n") << "Strandel" << "Tarnwick" << hidden << "????-????" << "????" << hidden
        << hidden << false;
    QTest::newRow("declaration without warning")
        << QByteArray("[copy]\nwarn=\ntext=Licensed to the site.\n") << "Strandel" << "Tarnwick" << hidden
        << "????-????" << "????" << hidden << "Licensed to the site." << true;
    QTest::newRow("empty application name takes the default")
        << QByteArray("[version]\napp=\n") << "Strandel" << "Tarnwick" << hidden << "????-????" << "????"
        << "K0214_Warn" << hidden << true;
    QTest::newRow("empty company name hides it")
        << QByteArray("[company]\nname=\n") << "Strandel" << hidden << hidden << "????-????" << "????"
        << "K0214_Warn" << hidden << true;
    QTest::newRow("UTF-8 and keys in another case")
        << QByteArray("[Version]\nApp=Überwachung 監視\nVer=2.0\n[Company]\nName=Ölfeld AG\n") << "Überwachung 監視"
        << "Ölfeld AG" << hidden << "2.0-????" << "????" << "K0214_Warn" << hidden << true;
    QTest::newRow("markup stays text")
        << QByteArray("[company]\nname=<b>Acme</b>\nurl=<a href='file:///etc/passwd'>site</a>\n"
                      "[copy]\ntext=<h1>Big</h1>\n")
        << "Strandel" << "<b>Acme</b>" << "<a href='file:///etc/passwd'>site</a>" << "????-????" << "????"
        << "K0214_Warn" << "<h1>Big</h1>" << true;
}

void tst_CopyRightDlg::readsTheFile()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, app);
    QFETCH(QString, company);
    QFETCH(QString, link);
    QFETCH(QString, version);
    QFETCH(QString, time);
    QFETCH(QString, warning);
    QFETCH(QString, declaration);
    QFETCH(bool, declareArea);

    if (file.isNull())
        QFile::remove(copyrightsPath());
    else
        QVERIFY(BrennixTest::writeFile(copyrightsPath(), file));

    Shown about(nullptr);
    about.show();
    QCOMPARE(about.shown("lblapp"), app);
    QCOMPARE(about.shown("lblcompany"), company);
    QCOMPARE(about.shown("lbllink"), link);
    QCOMPARE(about.shown("lblvernum"), version);
    QCOMPARE(about.shown("lbltimeno"), time);
    QCOMPARE(about.shown("lbldeclare"), warning);
    QCOMPARE(about.declaration()->isHidden() ? QStringLiteral("(hidden)") : about.declaration()->toPlainText(),
             declaration);
    QCOMPARE(!about.declareArea()->isHidden(), declareArea);
    QVERIFY(about.declaration()->isReadOnly());
    for (const char* name : {"lblapp", "lblcompany", "lbllink", "lblvernum", "lbltimeno", "lbldeclare"})
        QCOMPARE(about.label(name)->textFormat(), Qt::PlainText);
    QCOMPARE(about.dialog.width(), 400);
}

void tst_CopyRightDlg::logo_data()
{
    QTest::addColumn<QString>("name");     // empty: no "company/logo" value
    QTest::addColumn<QSize>("picture");    // written under that name; 0 x 0 a text file, -1 x -1 none
    QTest::addColumn<QSize>("shown");      // invalid: no logo

    QTest::newRow("PNG larger than the frame") << "logo.png" << QSize(200, 100) << QSize(64, 32);
    QTest::newRow("tall PNG") << "logo.png" << QSize(50, 150) << QSize(21, 64);
    QTest::newRow("PNG under a double suffix") << "logo.v2.png" << QSize(128, 128) << QSize(64, 64);
    QTest::newRow("ICO at its own size") << "logo.ico" << QSize(32, 32) << QSize(32, 32);
    QTest::newRow("not a picture") << "logo.png" << QSize(0, 0) << QSize();
    QTest::newRow("missing file") << "absent.png" << QSize(-1, -1) << QSize();
    QTest::newRow("empty value: the bundle's logo") << "" << QSize(-1, -1) << QSize(64, 64);
}

void tst_CopyRightDlg::logo()
{
    QFETCH(QString, name);
    QFETCH(QSize, picture);
    QFETCH(QSize, shown);

    const QString path = QDir::currentPath() + QStringLiteral("/") + name;
    if (picture.width() < 0) {
        QFile::remove(path);
    } else if (picture.isEmpty()) {
        QVERIFY(BrennixTest::writeFile(path, "not a picture"));
    } else {
        QImage image(picture, QImage::Format_ARGB32);
        image.fill(Qt::darkCyan);
        QVERIFY(image.save(path));
    }
    QVERIFY(BrennixTest::writeFile(copyrightsPath(), "[company]\nlogo=" + name.toUtf8() + "\n"));

    Shown about(nullptr);
    about.show();
    QLabel* icon = about.label("lblicon");
    QCOMPARE(icon->size(), QSize(64, 64));
    const QPixmap* pixmap = icon->pixmap();
    if (!shown.isValid()) {
        QVERIFY(!pixmap || pixmap->isNull());
    } else {
        QVERIFY(pixmap && !pixmap->isNull());
        QCOMPARE(pixmap->size(), shown);
    }
}

void tst_CopyRightDlg::settersTakeEffectAtTheNextShow()
{
    QFile::remove(copyrightsPath());
    Shown about(nullptr);
    QString empty;
    about.dialog.SetComanyInfo(QPixmap(), empty, QStringLiteral("https://acme.example"), QString());
    about.dialog.SetVersionInfo(QStringLiteral("Vigil"), QStringLiteral("3.1-7"), QStringLiteral("build"),
                                QStringLiteral("2026-02-01"));
    QCOMPARE(about.label("lblapp")->text(), QStringLiteral("TextLabel"));
    about.show();
    QCOMPARE(about.shown("lblcompany"), QStringLiteral("(hidden)"));
    QCOMPARE(about.shown("lbllink"), QStringLiteral("https://acme.example"));
    QCOMPARE(about.shown("lblapp"), QStringLiteral("Vigil"));
    QCOMPARE(about.shown("lblvernum"), QStringLiteral("3.1-7"));
    QCOMPARE(about.shown("lbltimeno"), QStringLiteral("2026-02-01"));

    about.dialog.SetDeclareInfo(QString(), QString());
    QCOMPARE(about.shown("lbldeclare"), QStringLiteral("K0214_Warn"));
    about.dialog.hide();
    about.show();
    QVERIFY(about.declareArea()->isHidden());
}

void tst_CopyRightDlg::valuesArrivingLaterAreShown()
{
    QVERIFY(BrennixTest::writeFile(copyrightsPath(), "[company]\nname=\n[copy]\nwarn=\n"));
    Shown about(nullptr);
    about.show();
    QCOMPARE(about.shown("lblcompany"), QStringLiteral("(hidden)"));
    QVERIFY(about.declareArea()->isHidden());
    about.dialog.hide();

    QString name = QStringLiteral("Acme");
    about.dialog.SetComanyInfo(QPixmap(), name, QString(), QString());
    about.dialog.SetDeclareInfo(QString(), QStringLiteral("Licensed to the site."));
    about.show();
    QCOMPARE(about.shown("lblcompany"), QStringLiteral("Acme"));
    QVERIFY(!about.declareArea()->isHidden());
    QCOMPARE(about.shown("lbldeclare"), QStringLiteral("(hidden)"));
    QVERIFY(!about.declaration()->isHidden());
}

void tst_CopyRightDlg::looks()
{
    QVERIFY(BrennixTest::writeFile(copyrightsPath(),
                                   "[version]\napp=Brennix Demo\nver=1.0\nrev=23\nbuildtime=2026-03-01\n"
                                   "[company]\nname=Tarnwick\nurl=https://brennix.example\n"
                                   "[copy]\ntext=Licensed to the demo site.\n"));
    Shown about(nullptr);
    about.show();
    QVERIFY(!BrennixTest::grabToPng(&about.dialog, QStringLiteral("copyrightdlg")).isEmpty());
}

BRENNIX_TEST_MAIN(tst_CopyRightDlg)
#include "tst_copyrightdlg.moc"
