/*
 * Checks the modal message box: the buttons a mask shows, the answer for each way of closing it,
 * titles, modality, icons, plain text and its own line wrapping. The static functions block in an
 * event loop until the box closes, so a test first arms a helper that finds the box by its object
 * name once it is shown, and only then makes the call. What the box looked like is copied into a
 * Seen before the action runs, because the box may be gone when the call returns. Icons, wrapping
 * and construction are tested on a Box that is never run.
 */
#include "support/BrennixTest.h"

#include "foundation/VADEvuzore.h"
#include "framework/FrameLessTitleBar.h"
#include "framework/MainWindowMask.h"
#include "framework/notices/MessageBox.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <functional>

using DURID::MessageBox;

namespace {

// The helpers find the box by this object name, so a box named otherwise would never be answered;
// construction() checks that the two agree.
const char kBoxName[] = "inframessagebox";

// Reaches the protected wrapping and button set-up.
class Box : public MessageBox
{
public:
    using MessageBox::LoadDefaultIcons;
    using MessageBox::resultButton;
    using MessageBox::SetButton;
    using MessageBox::SpliteText;
    QLabel* icon() const { return findChild<QLabel*>(QStringLiteral("lblicon")); }
    QLabel* body() const { return findChild<QLabel*>(QStringLiteral("lblMsgBody")); }
};

QPushButton* button(QWidget* box, const char* name)
{
    return box->findChild<QPushButton*>(QLatin1String(name));
}

// Filled while the box is up and read after the call has returned. It has to outlive the call,
// since onBox() keeps only a pointer to it.
struct Seen
{
    bool confirm = false;
    bool cancel = false;
    bool bar = false;
    QString title;
    Qt::WindowModality modality = Qt::NonModal;
    QString text;
};

// Runs action on the box as soon as a static function shows it; gives up
// (rejecting every dialog) after a few seconds.
void onBox(Seen* seen, std::function<void(QWidget*)> action)
{
    BrennixTest::whenShown(QLatin1String(kBoxName), [seen, action](QWidget* box) {
        // isHidden() tells whether the button itself was hidden, whereas isVisible() would also
        // depend on its parents being shown.
        seen->confirm = !button(box, "btnConfirm")->isHidden();
        seen->cancel = !button(box, "btnCancel")->isHidden();
        seen->bar = !box->findChild<QWidget*>(QStringLiteral("dialogbuttonbar"))->isHidden();
        // Taken from the tool tip, so the label has to carry the complete title there.
        seen->title = box->findChild<QLabel*>(QStringLiteral("titlelabel"))->toolTip();
        seen->modality = box->windowModality();
        seen->text = box->findChild<QLabel*>(QStringLiteral("lblMsgBody"))->text();
        action(box);
    });
    QTimer::singleShot(5000, qApp, []() { DURID::FrameLessDialog::RejectAllDialog(); });
}

QImage labelImage(QLabel* label)
{
    // pixmap() returns a null pointer for a label without a picture; a null image stands for that,
    // so callers can compare and test it without a check of their own.
    return label->pixmap() ? label->pixmap()->toImage() : QImage();
}

} // namespace

class tst_MessageBox : public QObject
{
    Q_OBJECT
private slots:
    void construction();
    void buttons_data();
    void buttons();
    void defaultTitlesAndModality_data();
    void defaultTitlesAndModality();
    void closedByItsObjectName();
    void parentDeletedDuringTheLoop();
    void textIsPlain();
    void resultMapping_data();
    void resultMapping();
    void icons();
    void ownIconKeptByDefaults();
    void wrapping_data();
    void wrapping();
    void wrappingNeverSplitsASurrogatePair();
    void grabInTheDarkTheme();
};

void tst_MessageBox::construction()
{
    Box box;
    QCOMPARE(box.objectName(), QString::fromLatin1(kBoxName));
    QCOMPARE(box.size(), QSize(360, 180));
    QCOMPARE(box.icon()->width(), 36);
    QCOMPARE(box.body()->text(), QStringLiteral("TextLabel"));
    // Qt's word wrap stays off because the box puts in its own line breaks, see wrapping().
    QVERIFY(!box.body()->wordWrap());
    QCOMPARE(box.GetMessageCanvas(), box.body());
    QCOMPARE(box.GetMainWidget()->objectName(), QStringLiteral("messagebox"));
    QVERIFY(!box.GetTitleBar()->findChild<QPushButton*>(QStringLiteral("closebutton"))->isHidden());
    box.SetLabelWidth(280);
    QCOMPARE(box.body()->width(), 280);
    QFont font = box.GetFont();
    font.setPixelSize(17);
    box.SetFont(font);
    QCOMPARE(box.GetFont().pixelSize(), 17);
}

void tst_MessageBox::buttons_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<int>("result");

    // Two buttons stand for all answers: the confirm button for Ok or Yes, the cancel button for
    // Cancel or No. The mask decides which of the two show and which value each returns.
    const int yesNo = QMessageBox::Yes | QMessageBox::No;
    const int okCancel = QMessageBox::Ok | QMessageBox::Cancel;
    QTest::newRow("Ok, confirmed") << int(QMessageBox::Ok) << "confirm" << true << false << int(QMessageBox::Ok);
    // Closing an Ok-only box answers Cancel, which is not in the mask, so a caller can tell a
    // dismissed box from a confirmed one.
    QTest::newRow("Ok, title-bar close") << int(QMessageBox::Ok) << "close" << true << false
                                         << int(QMessageBox::Cancel);
    QTest::newRow("Ok, Escape") << int(QMessageBox::Ok) << "escape" << true << false << int(QMessageBox::Cancel);
    QTest::newRow("Yes|No, confirmed") << yesNo << "confirm" << true << true << int(QMessageBox::Yes);
    // With No in the mask, cancelling answers No instead of Cancel.
    QTest::newRow("Yes|No, cancelled") << yesNo << "cancel" << true << true << int(QMessageBox::No);
    QTest::newRow("Yes|No, Return") << yesNo << "return" << true << true << int(QMessageBox::Yes);
    QTest::newRow("Cancel, cancelled") << int(QMessageBox::Cancel) << "cancel" << false << true
                                       << int(QMessageBox::Cancel);
    QTest::newRow("Cancel, closed") << int(QMessageBox::Cancel) << "close" << false << true
                                    << int(QMessageBox::Cancel);
    // Return accepts the dialog even though the confirm button is hidden. The mask has no
    // confirming button to report, so the answer is 0 and not Cancel.
    QTest::newRow("Cancel, confirmed by Return") << int(QMessageBox::Cancel) << "return" << false << true << 0;
    QTest::newRow("Ok|Cancel, confirmed") << okCancel << "confirm" << true << true << int(QMessageBox::Ok);
    QTest::newRow("Ok|Cancel, cancelled") << okCancel << "cancel" << true << true << int(QMessageBox::Cancel);
    // An empty mask answers 0 however the box is ended, so 0 does not tell accepting from closing.
    QTest::newRow("none, Return") << 0 << "return" << false << false << 0;
    QTest::newRow("none, closed") << 0 << "close" << false << false << 0;
    // Save is not reported as itself: it shows the confirm button alone, and confirming returns
    // Ok.
    QTest::newRow("Save is an Ok") << int(QMessageBox::Save) << "confirm" << true << false << int(QMessageBox::Ok);
}

void tst_MessageBox::buttons()
{
    QFETCH(int, mask);
    QFETCH(QString, action);
    QFETCH(bool, confirm);
    QFETCH(bool, cancel);
    QFETCH(int, result);

    Seen seen;
    // The action is captured by value because the lambda is stored and runs later, inside the
    // box's loop.
    onBox(&seen, [action](QWidget* box) {
        if (action == QLatin1String("confirm"))
            button(box, "btnConfirm")->click();
        else if (action == QLatin1String("cancel"))
            button(box, "btnCancel")->click();
        else if (action == QLatin1String("close"))
            box->findChild<QPushButton*>(QStringLiteral("closebutton"))->click();
        else if (action == QLatin1String("escape"))
            QTest::keyClick(box, Qt::Key_Escape);
        else if (action == QLatin1String("return"))
            QTest::keyClick(box, Qt::Key_Return);
    });
    // Blocks until the action armed above has ended the box, so onBox() has to come first.
    const int answer = MessageBox::Information(nullptr, QStringLiteral("Title"), QStringLiteral("Body"), mask);
    QCOMPARE(answer, result);
    QCOMPARE(seen.confirm, confirm);
    QCOMPARE(seen.cancel, cancel);
    // The bar shows if at least one button does; without any it is hidden too, instead of leaving
    // an empty strip.
    QCOMPARE(seen.bar, confirm || cancel);
}

void tst_MessageBox::defaultTitlesAndModality_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shownTitle");
    QTest::addColumn<int>("modality");

    // The expected titles are looked up under the same keys, so the test holds in any language.
    // Without a translation, translate() returns the key itself.
    const QString info = QCoreApplication::translate("QObject", "K4603_LbInfo");
    const QString warning = QCoreApplication::translate("QObject", "K4604_LbWarning");
    // Information blocks the whole application, while Question and Warning block only the windows
    // above them in the parent chain.
    QTest::newRow("Information") << 0 << QString() << info << int(Qt::ApplicationModal);
    QTest::newRow("Question") << 1 << QString() << warning << int(Qt::WindowModal);
    QTest::newRow("Warning") << 2 << QString() << warning << int(Qt::WindowModal);
    QTest::newRow("given title") << 1 << QStringLiteral("Delete?") << QStringLiteral("Delete?")
                                 << int(Qt::WindowModal);
}

void tst_MessageBox::defaultTitlesAndModality()
{
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(QString, shownTitle);
    QFETCH(int, modality);

    QWidget owner;
    Seen seen;
    onBox(&seen, [](QWidget* box) { button(box, "btnConfirm")->click(); });
    const int buttons = QMessageBox::Yes | QMessageBox::No;
    int answer = 0;
    if (kind == 0)
        answer = MessageBox::Information(&owner, title, QStringLiteral("text"), buttons);
    else if (kind == 1)
        answer = MessageBox::Question(&owner, title, QStringLiteral("text"), buttons);
    else
        answer = MessageBox::Warning(&owner, title, QStringLiteral("text"), buttons);
    // The three functions differ in default title and modality but map the buttons alike.
    QCOMPARE(answer, int(QMessageBox::Yes));
    QCOMPARE(seen.title, shownTitle);
    QCOMPARE(int(seen.modality), modality);
    QCOMPARE(seen.text, QStringLiteral("text"));
    QVERIFY(seen.confirm && seen.cancel);
}

void tst_MessageBox::closedByItsObjectName()
{
    // close() on the box found by name ends its loop as a close does.
    BrennixTest::closeWhenShown(QLatin1String(kBoxName));
    // Only if the close does not end it: then the case fails.
    bool fallback = false;
    QTimer::singleShot(60000, qApp, [&fallback]() {
        fallback = true;
        DURID::FrameLessDialog::RejectAllDialog();
    });
    // Called without a mask of its own; a close still has to answer Cancel.
    QCOMPARE(MessageBox::Warning(nullptr, QString(), QStringLiteral("disk full")), QMessageBox::Cancel);
    QVERIFY(!fallback);
}

void tst_MessageBox::parentDeletedDuringTheLoop()
{
    // On the heap, because it is deleted from inside the box's own loop.
    auto* owner = new QWidget;
    new DURID::MainWindowMask(owner);
    owner->show();
    QPointer<QWidget> seenBox;
    Seen seen;
    onBox(&seen, [owner, &seenBox](QWidget* box) {
        seenBox = box;
        // Takes the box along while the static function is still waiting in its loop, so that
        // function must not use the box once the loop ends.
        delete owner;
    });
    bool fallback = false;
    QTimer::singleShot(60000, qApp, [&fallback]() {
        fallback = true;
        DURID::FrameLessDialog::RejectAllDialog();
    });
    const int answer = MessageBox::Question(owner, QString(), QStringLiteral("gone"),
                                            QMessageBox::Yes | QMessageBox::No);
    QVERIFY(!fallback); // the owner's going ended the loop
    // An owner that goes away counts as a cancelled box, which for Yes|No means No.
    QCOMPARE(answer, int(QMessageBox::No));
    QVERIFY(seenBox.isNull());
}

void tst_MessageBox::textIsPlain()
{
    Seen seen;
    onBox(&seen, [](QWidget* box) {
        // A failed compare returns from this lambda before the click; the timer set in onBox()
        // then ends the loop, so the test fails instead of hanging.
        QCOMPARE(box->findChild<QLabel*>(QStringLiteral("lblMsgBody"))->textFormat(), Qt::PlainText);
        button(box, "btnConfirm")->click();
    });
    MessageBox::Information(nullptr, QStringLiteral("<b>server</b>"), QStringLiteral("<img src=x>camera 1"));
    // The tags have to arrive as typed: text from outside, such as a camera's name, must not be
    // read as markup.
    QCOMPARE(seen.text, QStringLiteral("<img src=x>camera 1"));
    QCOMPARE(seen.title, QStringLiteral("<b>server</b>"));
}

void tst_MessageBox::resultMapping_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("dialogResult");
    QTest::addColumn<int>("button");

    const int yesNo = QMessageBox::Yes | QMessageBox::No;
    const int okCancel = QMessageBox::Ok | QMessageBox::Cancel;
    // 1 and 0 are the accepted and rejected results of a QDialog.
    QTest::newRow("Yes|No, 1") << yesNo << 1 << int(QMessageBox::Yes);
    QTest::newRow("Yes|No, 0") << yesNo << 0 << int(QMessageBox::No);
    // -1 is neither accepted nor rejected; it must fall to the cancelling side and never read as a
    // confirmation.
    QTest::newRow("Ok|Cancel, non-modal run") << okCancel << -1 << int(QMessageBox::Cancel);
    QTest::newRow("Cancel, 1") << int(QMessageBox::Cancel) << 1 << 0;
    QTest::newRow("none, 1") << 0 << 1 << 0;
}

void tst_MessageBox::resultMapping()
{
    QFETCH(int, mask);
    QFETCH(int, dialogResult);
    QFETCH(int, button);
    // The mapping is a static function, so it is tested without a box or an event loop.
    QCOMPARE(Box::resultButton(mask, dialogResult), button);
}

void tst_MessageBox::icons()
{
    Box box;
    box.SetIcon(QMessageBox::Warning);
    const QImage warning = labelImage(box.icon());
    QVERIFY(!warning.isNull());
    box.SetIcon(QMessageBox::Information);
    const QImage information = labelImage(box.icon());
    QVERIFY(information != warning);
    box.SetIcon(QMessageBox::Critical);
    // Critical has no picture of its own and shares the one for Warning.
    QCOMPARE(labelImage(box.icon()), warning);
    box.SetIcon(QMessageBox::Question);
    QVERIFY(labelImage(box.icon()) != warning && labelImage(box.icon()) != information);
    box.SetIcon(QMessageBox::NoIcon);
    // NoIcon does not clear the label; it falls back to the Information picture.
    QCOMPARE(labelImage(box.icon()), information);
}

void tst_MessageBox::ownIconKeptByDefaults()
{
    const QString path = BrennixTest::workingFolder() + QStringLiteral("/own-warning.png");
    QImage own(24, 24, QImage::Format_ARGB32);
    // One flat colour, so the check of the centre pixel holds whatever size the box scales the
    // picture to.
    own.fill(QColor(0, 200, 0));
    QVERIFY(own.save(path));

    Box box;
    box.SetWarningIcon(path);
    const QImage shown = labelImage(box.icon());
    QVERIFY(!shown.isNull());
    QCOMPARE(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(0, 200, 0));
    // Switching away and back is the point: the second SetIcon(Warning) must bring back the own
    // picture and not load the default over it.
    box.SetIcon(QMessageBox::Information);
    box.SetIcon(QMessageBox::Warning);
    QCOMPARE(labelImage(box.icon()), shown);

    // A missing file leaves the pixmap empty; SetIcon then loads the default.
    Box other;
    other.SetInfoIcon(QStringLiteral("/nonexistent/icon.png"));
    QVERIFY(labelImage(other.icon()).isNull());
    other.SetIcon(QMessageBox::Information);
    QVERIFY(!labelImage(other.icon()).isNull());
}

void tst_MessageBox::wrapping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("widthInCharacters");
    QTest::addColumn<QString>("wrapped");

    const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    QTest::newRow("fits") << QStringLiteral("short") << 10.5 << QStringLiteral("short");
    QTest::newRow("empty") << QString() << 10.5 << QString();
    // Ten characters fit below 10.5 widths; each line keeps one fewer.
    QTest::newRow("26 letters") << letters << 10.5 << QStringLiteral("abcdefghi\njklmnopqr\nstuvwxyz");
    // A text as wide as the space does not count as fitting. Ten letters measure exactly ten
    // widths, so nine fit and the line keeps eight, a to h; the remaining four follow.
    QTest::newRow("exactly ten widths") << letters.left(12) << 10.0 << QStringLiteral("abcdefgh\nijkl");
    // Narrower than one character: one per line, and the wrapping ends.
    QTest::newRow("narrower than a character") << QStringLiteral("abc") << 0.5 << QStringLiteral("a\nb\nc");
    QTest::newRow("no room at all") << QStringLiteral("xyz") << -40.0 << QStringLiteral("x\ny\nz");
    // Keeping one fewer than the one that fits would give empty lines without end, so a line takes
    // at least one character.
    QTest::newRow("room for one") << QStringLiteral("abcd") << 1.5 << QStringLiteral("a\nb\nc\nd");
}

void tst_MessageBox::wrapping()
{
    QFETCH(QString, text);
    QFETCH(double, widthInCharacters);
    QFETCH(QString, wrapped);

    Box box;
    // Every letter of a fixed-width font is equally wide, so the widths can be given in characters
    // and the breaks worked out by hand.
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setFamily(QStringLiteral("DejaVu Sans Mono"));
    mono.setPixelSize(20);
    box.SetFont(mono);
    const int character = QFontMetrics(mono).horizontalAdvance(QLatin1Char('a'));
    // The expected breaks hold only if ten letters are exactly ten times as wide as one, without
    // kerning or rounding.
    QCOMPARE(QFontMetrics(mono).horizontalAdvance(QStringLiteral("abcdefghij")), 10 * character);
    // Available width = body width - icon width (36) - 30.
    const int available = qRound(widthInCharacters * character);
    // With 12-pixel characters, 10.5 widths are 126: the body gets 126 + 66 = 192 and the icon 192
    // - 126 - 30 = 36. For -40 widths, -480 pixels, the body stops at 0 and the icon becomes 0 +
    // 480 - 30 = 450, which again leaves -480.
    box.SetLabelWidth(qMax(0, available + 66));
    // Computed from the width the body really has, so it has to follow SetLabelWidth().
    box.icon()->setFixedWidth(box.body()->width() - available - 30);
    QCOMPARE(box.GetWrapText(text), wrapped);
}

void tst_MessageBox::wrappingNeverSplitsASurrogatePair()
{
    Box box;
    // Leaves 40 - 36 - 30 = -26 pixels, so each character gets a line of its own and a break falls
    // next to each pair.
    box.SetLabelWidth(40);
    const QString faces = QString::fromUcs4(U"\U0001F600\U0001F601a\U0001F602");
    QCOMPARE(faces.size(), 7); // three pairs and a letter
    const QStringList lines = box.GetWrapText(faces).split(QLatin1Char('\n'));
    // Taking the breaks out must give the text back, so nothing was lost or doubled.
    QCOMPARE(lines.join(QString()), faces);
    for (const QString& line : lines) {
        QVERIFY(!line.isEmpty());
        // A line that begins with a low surrogate or ends with a high one would hold half a
        // character.
        QVERIFY(!line.at(0).isLowSurrogate());
        QVERIFY(!line.at(line.size() - 1).isHighSurrogate());
    }
}

void tst_MessageBox::grabInTheDarkTheme()
{
    // The theme applies to the whole application, so the style sheet is cleared at the end of the
    // test.
    VADEvuzore::setAppStyle(QStringLiteral("default"), QColor());
    VADEvuzore::initLanguage(QStringLiteral("English"));
    QWidget main;
    new DURID::MainWindowMask(&main);
    main.setGeometry(0, 0, 640, 400);
    main.show();
    // Noted while the box is up and verified after the call: a check failing inside the lambda
    // would skip the click that closes the box.
    bool dark = false;
    bool textShown = false;
    BrennixTest::whenShown(QLatin1String(kBoxName), [&](QWidget* box) {
        BrennixTest::grabToPng(box, QStringLiteral("messagebox"));
        const QImage picture = box->grab().toImage();
        dark = BrennixTest::isDark(BrennixTest::groundColour(picture, picture.rect()));
        textShown = BrennixTest::drawsIn(picture, BrennixTest::areaOf(box, box->findChild<QLabel*>(QStringLiteral("lblMsgBody"))));
        button(box, "btnCancel")->click();
    });
    // This test arms whenShown() directly and not through onBox(), so it needs a way out of its
    // own.
    QTimer::singleShot(5000, qApp, []() { DURID::FrameLessDialog::RejectAllDialog(); });
    MessageBox::Question(&main, QString(), QStringLiteral("Delete the selected camera group?"),
                         QMessageBox::Yes | QMessageBox::No);
    QVERIFY(dark);
    QVERIFY(textShown);
    qApp->setStyleSheet(QString());
}

BRENNIX_TEST_MAIN(tst_MessageBox)
#include "tst_messagebox.moc"
