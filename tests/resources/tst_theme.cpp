// The default skin's style sheets: they parse, every image they name is in
// the bundle, and the rules on dynamic properties change what is drawn.
#include "support/BrennixTest.h"

#include "foundation/VADEvuzore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QTreeView>

// The style sheet is set on the application and so is shared by all tests. Those that set it clear
// it again before their final checks, because a failing check returns at once and would leave the
// sheet behind for the next test.
class tst_Theme : public QObject {
    Q_OBJECT

private slots:
    void imagesInBundle_data();
    void imagesInBundle();
    void parses();
    void propertyRules_data();
    void propertyRules();
};

namespace {

// Read as the library reads them, from the working folder's skin folder.
QString sheet(const QString& name)
{
    return VADEvuzore::GetAppStylebyQssFile(name);
}

// A Qt message handler is a plain function without a context pointer, so the messages are gathered
// in a global.
QStringList g_warnings;

// While installed, this replaces the normal output: warnings and critical messages are kept, debug
// and info messages are dropped.
void collectWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg)
        g_warnings.append(message);
}

// Selectors on dynamic properties are evaluated when a widget is polished, and setProperty alone
// does not repeat that. Without the unpolish and polish pair the picture could still show the old
// rule. grab draws the widget without showing it.
QImage drawn(QWidget* widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    return widget->grab().toImage();
}

} // namespace

void tst_Theme::imagesInBundle_data()
{
    QTest::addColumn<QString>("url");
    // Captures everything up to the next closing bracket, so "url(:/a/b.png)" yields ":/a/b.png".
    // Quotes inside the brackets would stay part of the path.
    const QRegularExpression url(QStringLiteral("url\\(([^)]*)\\)"));
    for (const QString& name : {QStringLiteral("default"), QStringLiteral("picture")}) {
        const QString text = sheet(name);
        // An empty sheet would add no rows, and its images would go unchecked without any failure.
        QVERIFY2(!text.isEmpty(), qPrintable(name));
        for (auto it = url.globalMatch(text); it.hasNext();) {
            const QString path = it.next().captured(1).trimmed();
            QTest::newRow(qPrintable(name + QLatin1Char(' ') + path)) << path;
        }
    }
}

void tst_Theme::imagesInBundle()
{
    QFETCH(QString, url);
    QVERIFY2(!QPixmap(url).isNull(), qPrintable(url));
}

void tst_Theme::parses()
{
    g_warnings.clear();
    // Installed before the sheet is set, since complaints can come both when it is applied and
    // later when widgets are polished and drawn.
    const QtMessageHandler previous = qInstallMessageHandler(collectWarnings);
    // The sheets are joined into one, so for selectors of equal weight the rules of "picture" win
    // over those of "default".
    qApp->setStyleSheet(sheet(QStringLiteral("default")) + sheet(QStringLiteral("picture")));

    QWidget window;
    // Name and property are set before the first polish, so selectors on them apply without a
    // repolish.
    window.setObjectName(QStringLiteral("framelessformbase"));
    window.setProperty("uitype", QStringLiteral("PopupWidget"));
    // The layout gives the widgets added to it to the window as children, and they are deleted
    // with it.
    auto* layout = new QHBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Label")));
    layout->addWidget(new QPushButton(QStringLiteral("Button")));
    layout->addWidget(new QLineEdit(QStringLiteral("Edit")));
    auto* combo = new QComboBox;
    combo->addItem(QStringLiteral("Item"));
    layout->addWidget(combo);
    layout->addWidget(new QCheckBox(QStringLiteral("Check")));
    layout->addWidget(new QSlider(Qt::Horizontal));
    layout->addWidget(new QProgressBar);
    auto* tabs = new QTabBar;
    tabs->addTab(QStringLiteral("Tab"));
    layout->addWidget(tabs);
    layout->addWidget(new QTreeView);
    layout->addWidget(new QTableView);
    window.resize(900, 120);
    // Grabbing polishes and paints every child while the handler still collects. The picture is
    // kept because the colour check runs after the sheet is gone.
    const QImage picture = window.grab().toImage();
    BrennixTest::grabToPng(&window, QStringLiteral("theme"));

    // The handler and the sheet are put back before the first check that can return early.
    qInstallMessageHandler(previous);
    qApp->setStyleSheet(QString());
    QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join(QLatin1Char('\n'))));
    // The dark canvas shows where no widget covers it.
    QCOMPARE(QColor(picture.pixel(picture.width() - 2, picture.height() / 2)).name(), QStringLiteral("#1e2329"));
}

// A widget drawn with the property one way and then the other looks different.
void tst_Theme::propertyRules_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("before");
    QTest::addColumn<QVariant>("after");

    QTest::newRow("frameless form restored / maximised")
        << "maximizebutton" << QByteArray("MaximizeState") << QVariant(true) << QVariant(false);
    QTest::newRow("main window restored / maximised")
        << "btnMaximize" << QByteArray("MaximizeState") << QVariant(false) << QVariant(true);
    // An invalid QVariant leaves the property unset, so this row and the next compare the plain
    // button with the marked one.
    QTest::newRow("cancel button")
        << "" << QByteArray("uitype") << QVariant() << QVariant(QStringLiteral("NagaitveButton"));
    QTest::newRow("link button")
        << "" << QByteArray("uitype") << QVariant() << QVariant(QStringLiteral("LinkButton"));
    QTest::newRow("disabled state")
        << "" << QByteArray("State") << QVariant(QStringLiteral("Enabled")) << QVariant(QStringLiteral("Disabled"));
    QTest::newRow("field with focus")
        << "" << QByteArray("vmsfocused") << QVariant(false) << QVariant(true);
}

void tst_Theme::propertyRules()
{
    QFETCH(QString, objectName);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, before);
    QFETCH(QVariant, after);

    qApp->setStyleSheet(sheet(QStringLiteral("default")) + sheet(QStringLiteral("picture")));
    // Rows with an object name stand for small picture buttons: 16x16 and without text. The others
    // get a caption, so that changes of text colour show as well.
    QPushButton button(objectName.isEmpty() ? QStringLiteral("Text") : QString());
    button.setObjectName(objectName);
    button.resize(objectName.isEmpty() ? QSize(80, 26) : QSize(16, 16));
    button.setProperty(property.constData(), before);
    const QImage first = drawn(&button);
    button.setProperty(property.constData(), after);
    const QImage second = drawn(&button);
    qApp->setStyleSheet(QString());
    // The images are compared by content, so any differing pixel is enough; which of the two looks
    // is the right one is not checked.
    QVERIFY(first != second);
}

BRENNIX_TEST_MAIN_QAPP(tst_Theme)

#include "tst_theme.moc"
