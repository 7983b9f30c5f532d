/*
 * Shows an icon and a text in a dialog and turns the dialog's result into a QMessageBox button.
 * SetButton() reduces the requested mask to a few supported sets and stores it; after the loop,
 * resultButton() strips the buttons that the result rules out. The static calls go through run(),
 * which builds, runs and deletes its own box, while a box made by a caller goes through exec().
 * Pictures are loaded from the style folder on demand and kept, scaled, per box; SpliteText()
 * wraps by the body label's font and width.
 */
#include "framework/notices/MessageBox.h"

#include "framework/notices/ui_MessageBox.h"

#include "foundation/VADEvuzore.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPointer>

namespace DURID {

namespace {

// Buttons that a confirm cannot have chosen, and those a cancel cannot have.
constexpr int kNegativeButtons = 0xF70000;
constexpr int kPositiveButtons = 0x8C400;

// Returns the mask used later for mapping and writes to shown the value for SetDefaultButton().
// The two can differ: Ok alone falls to the default case, gets 1 as shown and still has Cancel in
// its mask, so closing such a box returns Cancel rather than Ok.
int normalisedMask(int mask, int* shown)
{
    switch (mask) {
    case 0:
        *shown = 0;
        return 0;
    case QMessageBox::Yes | QMessageBox::No:
        *shown = 3;
        return mask;
    case QMessageBox::Cancel:
        *shown = 2;
        return mask;
    case QMessageBox::Ok | QMessageBox::Cancel:
        *shown = 3;
        return mask;
    default:
        *shown = 1;
        return QMessageBox::Ok | QMessageBox::Cancel;
    }
}

} // namespace

MessageBox::MessageBox(QWidget* parent)
    : FrameLessDialog(parent, Qt::WindowCloseButtonHint)
    , m_ui(new Ui::messagebox)
{
    m_ui->setupUi(GetMainWidget());
    resize(360, 180);
    // This width counts twice: loadScaled() fits pictures to the label, and SpliteText() subtracts
    // it from the room for text.
    m_ui->lblicon->setFixedWidth(36);
    setObjectName(QStringLiteral("inframessagebox"));
}

// Defined here, where Ui::messagebox is complete, as unique_ptr needs for deleting it.
MessageBox::~MessageBox() = default;

void MessageBox::SetText(const QString& text)
{
    m_ui->lblMsgBody->setText(text);
}

void MessageBox::SetFont(const QFont& font)
{
    m_ui->lblMsgBody->setFont(font);
}

QFont MessageBox::GetFont() const
{
    return m_ui->lblMsgBody->font();
}

// Also moves the point where GetWrapText() breaks lines, so set it before wrapping.
void MessageBox::SetLabelWidth(int width)
{
    m_ui->lblMsgBody->setFixedWidth(width);
}

QWidget* MessageBox::GetMessageCanvas() const
{
    return m_ui->lblMsgBody;
}

void MessageBox::SetIcon(QMessageBox::Icon icon)
{
    LoadDefaultIcons();
    const QPixmap* pixmap = &m_infoPixmap;
    if (icon == QMessageBox::Warning || icon == QMessageBox::Critical)
        pixmap = &m_warningPixmap;
    else if (icon == QMessageBox::Question)
        pixmap = &m_questionPixmap;
    // A picture that failed to load leaves the current one in place.
    if (!pixmap->isNull())
        m_ui->lblicon->setPixmap(*pixmap);
}

QPixmap MessageBox::loadScaled(const QString& path) const
{
    QPixmap pixmap(path);
    if (pixmap.isNull())
        return pixmap;
    return pixmap.scaled(m_ui->lblicon->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void MessageBox::SetInfoIcon(const QString& path)
{
    m_infoPixmap = loadScaled(path);
    m_ui->lblicon->setPixmap(m_infoPixmap);
}

void MessageBox::SetQuestionIcon(const QString& path)
{
    m_questionPixmap = loadScaled(path);
    m_ui->lblicon->setPixmap(m_questionPixmap);
}

void MessageBox::SetWarningIcon(const QString& path)
{
    m_warningPixmap = loadScaled(path);
    m_ui->lblicon->setPixmap(m_warningPixmap);
}

// Fills just the null pixmaps, so pictures set by path survive; one whose path failed to load is
// null and gets the default on the next call.
void MessageBox::LoadDefaultIcons()
{
    const QString folder = VADEvuzore::GetStyleFolder();
    if (m_infoPixmap.isNull())
        m_infoPixmap = loadScaled(folder + QStringLiteral("image/common/infobig.png"));
    if (m_warningPixmap.isNull())
        m_warningPixmap = loadScaled(folder + QStringLiteral("image/common/error.png"));
    if (m_questionPixmap.isNull())
        m_questionPixmap = loadScaled(folder + QStringLiteral("image/common/question.png"));
}

QString MessageBox::GetWrapText(QString text)
{
    return SpliteText(text);
}

// Every line takes at least one whole character, so the wrapping ends for
// any width, and a surrogate pair is never split.
QString MessageBox::SpliteText(const QString& text)
{
    const QFontMetrics metrics(m_ui->lblMsgBody->font());
    // A body 280 pixels wide and an icon of 36 leave 214 for text.
    const int available = m_ui->lblMsgBody->width() - m_ui->lblicon->width() - 30;
    QStringList lines;
    QString rest = text;
    const auto characterLength = [](const QString& string, int at) {
        return string.at(at).isHighSurrogate() && at + 1 < string.size() ? 2 : 1;
    };
    while (metrics.horizontalAdvance(rest) > available) {
        // The character (counted in whole characters) at which the sum of
        // widths reaches the available width.
        int sum = 0;
        // With 214 available and characters 10 wide, the sum reaches 220 at index 21, so the line
        // takes 20 characters. With no width available, index 0 is reached at once and the line
        // takes one character.
        int reached = -1;
        for (int i = 0, index = 0; i < rest.size(); ++index) {
            const int length = characterLength(rest, i);
            sum += metrics.horizontalAdvance(rest.mid(i, length));
            if (sum >= available) {
                reached = index;
                break;
            }
            i += length;
        }
        // The character widths fit although the whole text does not: last line.
        if (reached < 0)
            break;
        // One character fewer than fit, but never none.
        const int characters = qMax(reached - 1, 1);
        int cut = 0;
        for (int n = 0; n < characters && cut < rest.size(); ++n)
            cut += characterLength(rest, cut);
        if (cut >= rest.size())
            break;
        lines.append(rest.left(cut));
        rest = rest.mid(cut);
    }
    lines.append(rest);
    return lines.join(QLatin1Char('\n'));
}

void MessageBox::SetButton(int mask)
{
    int shown = 0;
    m_buttons = normalisedMask(mask, &shown);
    SetDefaultButton(shown);
}

// Yes|No is 0x14000: a result of 1 removes 0x10000 and leaves Yes (0x4000), another result removes
// 0x4000 and leaves No (0x10000). A zero mask gives 0, which is NoButton, either way.
int MessageBox::resultButton(int buttons, int dialogResult)
{
    return dialogResult == 1 ? (buttons & ~kNegativeButtons) : (buttons & ~kPositiveButtons);
}

int MessageBox::exec(ShowModal mode)
{
    // The box may be deleted inside its loop; map with the mask it had.
    const int buttons = m_buttons;
    return resultButton(buttons, FrameLessDialog::exec(mode));
}

QMessageBox::StandardButton MessageBox::run(Kind kind, QWidget* parent, const QString& title, const QString& text,
                                            int buttons)
{
    // On the heap: a parent deleted during the loop takes the box with it,
    // and the pointer tells.
    QPointer<MessageBox> box = new MessageBox(parent);
    QString fallback;
    ShowModal modality = ShowWindowModal;
    switch (kind) {
    case Kind::Information:
        fallback = QCoreApplication::translate("QObject", "K4603_LbInfo");
        modality = ShowApplicationModal;
        break;
    case Kind::Question:
    case Kind::Warning:
        fallback = QCoreApplication::translate("QObject", "K4604_LbWarning");
        break;
    }
    box->SetTitle(title.isEmpty() ? fallback : title);
    box->LoadDefaultIcons();
    const QPixmap& pixmap = kind == Kind::Information ? box->m_infoPixmap
                            : kind == Kind::Question  ? box->m_questionPixmap
                                                      : box->m_warningPixmap;
    if (!pixmap.isNull())
        box->m_ui->lblicon->setPixmap(pixmap);
    box->SetText(text);
    box->SetButton(buttons);
    const int mask = box->m_buttons;
    // Names the base exec() to get the raw result; the override would map it already, and
    // resultButton() would then see a button instead of 1.
    const int result = box->FrameLessDialog::exec(modality);
    // Null when the parent has already deleted the box, and deleting null does nothing.
    delete box.data();
    return static_cast<QMessageBox::StandardButton>(resultButton(mask, result));
}

QMessageBox::StandardButton MessageBox::Information(QWidget* parent, const QString& title, const QString& text,
                                                    int buttons)
{
    return run(Kind::Information, parent, title, text, buttons);
}

QMessageBox::StandardButton MessageBox::Question(QWidget* parent, const QString& title, const QString& text,
                                                 int buttons)
{
    return run(Kind::Question, parent, title, text, buttons);
}

QMessageBox::StandardButton MessageBox::Warning(QWidget* parent, const QString& title, const QString& text,
                                                int buttons)
{
    return run(Kind::Warning, parent, title, text, buttons);
}

} // namespace DURID
