/*
 * Edits an IPv4 address in four line edits that look and act like one. Key and focus events of the
 * fields pass through eventFilter(), which moves on at a dot, spreads a pasted address and keeps
 * the common focus state that paintEvent() draws. Typed digits come in through editTextChanged(),
 * which moves on after the third. Text is the only store of the address: setValue() and value()
 * convert through setText() and text(), so both forms follow the same rules.
 */
#include "widgets/IPEditWidget.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyleOptionFrame>

namespace DURID {

namespace {

const QString& octetPattern()
{
    // The alternatives cover 200 to 249, 250 to 255, and up to 199 with leading zeros, so "099"
    // fits and "256" does not. The brackets keep the alternatives together when the pattern is put
    // into a longer one.
    static const QString pattern = QStringLiteral("(2[0-4]\\d|25[0-5]|[01]?\\d\\d?)");
    return pattern;
}

} // namespace

IPEditWidget::IPEditWidget(QWidget* parent)
    : QWidget(parent)
{
    auto* outer = new QHBoxLayout(this);
    // Leaves room for the one-pixel frame that paintEvent() draws around all the fields.
    outer->setContentsMargins(1, 1, 1, 1);
    m_container = new QWidget(this);
    m_container->setFocusPolicy(Qt::ClickFocus);
    outer->addWidget(m_container);

    m_layout = new QHBoxLayout(m_container);
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(1, 0, 1, 0);
    for (int i = 0; i < 4; ++i) {
        m_edits[i] = new QLineEdit(m_container);
        initEdit(m_edits[i]);
        // Only the fields stretch, so they share the width equally and the dots keep their own.
        m_layout->addWidget(m_edits[i], 1);
        if (i < 3) {
            m_dots[i] = new QLabel(QStringLiteral("."), m_container);
            m_layout->addWidget(m_dots[i], 0);
        }
    }
}

void IPEditWidget::initEdit(QLineEdit* edit)
{
    edit->setFrame(false);
    edit->setAlignment(Qt::AlignCenter);
    edit->installEventFilter(this);
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QLatin1Char('^') + octetPattern() + QLatin1Char('$')), edit));
    // textEdited fires for user input only, which keeps setText() from moving the focus.
    connect(edit, &QLineEdit::textEdited, this, &IPEditWidget::editTextChanged);
}

bool IPEditWidget::isEdit(QObject* object) const
{
    for (QLineEdit* edit : m_edits) {
        if (edit == object)
            return true;
    }
    return false;
}

QLineEdit* IPEditWidget::nextEdit(QLineEdit* edit) const
{
    for (int i = 0; i < 3; ++i) {
        if (m_edits[i] == edit)
            return m_edits[i + 1];
    }
    return nullptr;
}

void IPEditWidget::editTextChanged(QString text)
{
    // One or two digits may still grow, so "25" waits for a third digit or a dot.
    if (text.size() != 3)
        return;
    if (QLineEdit* next = nextEdit(qobject_cast<QLineEdit*>(sender()))) {
        next->setFocus(Qt::OtherFocusReason);
        // Selected, so that the next digit replaces the old octet instead of being added to it.
        next->selectAll();
        m_advancedTo = next;
    }
}

bool IPEditWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (!isEdit(watched))
        return QWidget::eventFilter(watched, event);
    auto* edit = static_cast<QLineEdit*>(watched);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool justAdvanced = m_advancedTo == edit;
        // Read before it is cleared, as one key uses it up: after "192" has moved to the second
        // field, a first dot stays there, while a dot after "16" moves on.
        m_advancedTo = nullptr;
        if (key->key() == Qt::Key_Period) {
            // The field's validator then refuses the dot itself.
            if (justAdvanced)
                break;
            if (QLineEdit* next = nextEdit(edit)) {
                next->setFocus(Qt::OtherFocusReason);
                next->selectAll();
            }
        } else if (key->matches(QKeySequence::Paste)) {
            const QString pasted = QApplication::clipboard()->text();
            // Only text of four parts is handled here, and the event ends even if setText()
            // refuses it. Other text goes to the field's own paste.
            if (pasted.split(QLatin1Char('.')).size() == 4) {
                setText(pasted);
                return true;
            }
        }
        break;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // An automatic move sets its target after the focus has moved.
        m_advancedTo = nullptr;
        updateFocusState();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void IPEditWidget::SetFocused(int)
{
    // Asked of the fields, since it is they and not this widget that take the caret.
    bool focused = false;
    for (const QLineEdit* edit : m_edits)
        focused = focused || edit->hasFocus();
    m_focused = focused;
}

void IPEditWidget::updateFocusState()
{
    const bool before = m_focused;
    SetFocused(0);
    if (m_focused == before)
        return;
    // A style sheet does not follow a property by itself: unpolish and polish make it match its
    // selectors again. The early return above spares this work while the focus stays within the
    // widget.
    setProperty("vmsfocused", m_focused);
    style()->unpolish(this);
    style()->polish(this);
    update();
}

void IPEditWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    QStyleOptionFrame option;
    option.initFrom(this);
    option.rect = rect();
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (m_focused)
        option.state |= QStyle::State_HasFocus;
    // The style draws the panel of a line edit, so the frameless fields appear as one control. The
    // focus flag is added by hand because initFrom() sees only this widget's own focus.
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    QWidget::paintEvent(event);
}

QSize IPEditWidget::sizeHint() const
{
    return QWidget::sizeHint();
}

void IPEditWidget::setText(const QString& s)
{
    static const QRegularExpression address(QStringLiteral("^(%1\\.){3}%1$").arg(octetPattern()));
    // Checked as a whole before any field is touched, so a refused text leaves the old address
    // complete.
    if (!address.match(s).hasMatch())
        return;
    const QStringList parts = s.split(QLatin1Char('.'));
    for (int i = 0; i < 4; ++i)
        m_edits[i]->setText(parts.at(i));
    update();
}

QString IPEditWidget::text() const
{
    QStringList parts;
    for (const QLineEdit* edit : m_edits)
        parts << (edit->text().isEmpty() ? QStringLiteral("0") : edit->text());
    return parts.join(QLatin1Char('.'));
}

void IPEditWidget::setValue(const unsigned& v)
{
    setText(IPV4IntegerToString(v));
}

unsigned IPEditWidget::value() const
{
    return IPV4StringToInteger(text());
}

QString IPEditWidget::IPV4IntegerToString(unsigned v)
{
    return QStringLiteral("%1.%2.%3.%4").arg(v >> 24).arg((v >> 16) & 255).arg((v >> 8) & 255).arg(v & 255);
}

unsigned IPEditWidget::IPV4StringToInteger(const QString& s)
{
    const QStringList parts = s.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return 0;
    unsigned result = 0;
    for (const QString& part : parts) {
        bool ok = false;
        const qlonglong number = part.toLongLong(&ok);
        // A number that does not fit one octet would spill into its
        // neighbour: the whole address is refused instead.
        static const QRegularExpression digits(QStringLiteral("^\\s*[-+]?\\d+\\s*$"));
        // The second half catches digits too long for 64 bits, where the conversion fails just as
        // it does for letters but must not count as 0.
        if ((ok && (number < 0 || number > 255)) || (!ok && digits.match(part).hasMatch()))
            return 0;
        result = (result << 8) | unsigned(ok ? number : 0);
    }
    return result;
}

} // namespace DURID
