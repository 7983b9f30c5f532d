/*
 * Lays out the icon, the title and three window buttons in one row, and turns button clicks into
 * signals without acting on the window itself. The owning form passes its window flags to
 * SetTitleButtons() to choose the visible buttons, and reports its state through UpdateStatus() so
 * that the skin can change the maximise image. AddButton() finds its places by counting layout
 * items, so it depends on the order in which the constructor adds them.
 */
#include "framework/FrameLessTitleBar.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QToolTip>

namespace DURID {

namespace {

constexpr int kToolTipMs = 10000;
// The skin draws the buttons' images, selected by object name and
// "MaximizeState"; the tool tip says what the image does.
QPushButton* makeButton(QWidget* parent, const QString& name, const char* tip)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setToolTip(QCoreApplication::translate("QObject", tip));
    button->setFixedSize(16, 16);
    button->setProperty("uitype", QStringLiteral("TitleBarButton"));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// A style sheet matches property selectors when a widget is polished, so a changed dynamic
// property shows only after this.
void repolish(QWidget* widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

} // namespace

FrameLessTitleBar::FrameLessTitleBar(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("fltitlebar"));
    setFixedHeight(24);
    setProperty("uitype", QStringLiteral("TitleBar"));

    m_layout = new QHBoxLayout(this);
    m_layout->setSpacing(9);
    m_layout->setContentsMargins(3, 0, 9, 0);

    m_iconLabel = new QLabel(this);
    m_iconLabel->setObjectName(QStringLiteral("iconlabel"));
    m_iconLabel->setFixedSize(20, 20);
    m_iconLabel->hide();

    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("titlelabel"));
    // The Ignored policy drops the text's width from the size hint: the label takes the space left
    // over, and a long title cannot widen the window.
    m_titleLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_titleLabel->setScaledContents(true);
    // Titles may come from outside (device and user names): never markup.
    m_titleLabel->setTextFormat(Qt::PlainText);

    m_minimizeButton = makeButton(this, QStringLiteral("minimizebutton"), "K0072_Str_MinWindow");
    m_maximizeButton = makeButton(this, QStringLiteral("maximizebutton"), "K0071_strMaximize");
    m_closeButton = makeButton(this, QStringLiteral("closebutton"), "K0070_Close");
    m_closeButton->setFocusPolicy(Qt::NoFocus);

    // AddButton() relies on this order: icon at index 0, title at 1, and the three window buttons
    // last.
    m_layout->addWidget(m_iconLabel);
    m_layout->addWidget(m_titleLabel);
    m_layout->addWidget(m_minimizeButton);
    m_layout->addWidget(m_maximizeButton);
    m_layout->addWidget(m_closeButton);

    connect(m_closeButton, &QPushButton::clicked, this, &FrameLessTitleBar::SignalOnClose);
    connect(m_minimizeButton, &QPushButton::clicked, this, &FrameLessTitleBar::SignalOnMinimize);
    connect(m_maximizeButton, &QPushButton::clicked, this, &FrameLessTitleBar::SingalOnMaximized);

    SetTitleButtons(CloseBit);
}

FrameLessTitleBar::~FrameLessTitleBar() = default;

void FrameLessTitleBar::AddButton(QWidget* widget, Qt::Alignment alignment)
{
    if (!widget)
        return;
    widget->setParent(this);
    if (alignment == Qt::AlignRight) {
        // Hidden buttons still count as layout items. At first count() is 5, so the widget goes to
        // index 2, before the minimise button; the next one goes to index 3, so right-aligned
        // widgets keep the order of the calls.
        m_layout->insertWidget(m_layout->count() - 3, widget);
    } else {
        // Index 1 lies between icon and title, so a later widget lands to the left of an earlier
        // one. The icon stays hidden until SetIcon() is called with a non-null icon.
        m_iconLabel->hide();
        m_layout->insertWidget(1, widget);
    }
    adjustSize();
}

void FrameLessTitleBar::SetIcon(const QIcon& icon)
{
    m_icon = icon;
    if (!icon.isNull())
        m_iconLabel->setPixmap(icon.pixmap(20, 20, QIcon::Normal, QIcon::Off));
    m_iconLabel->setVisible(!icon.isNull());
}

void FrameLessTitleBar::SetTitleText(const QString& text)
{
    m_titleLabel->setText(text);
}

void FrameLessTitleBar::SetTitleHint(const QString& text)
{
    // The tool tip palette is static in Qt, so this applies beyond the title label.
    QToolTip::setPalette(QPalette(QColor(Qt::black)));
    m_titleLabel->setToolTip(text);
    m_titleLabel->setToolTipDuration(kToolTipMs);
    qDebug("%s", qUtf8Printable(QStringLiteral("~~framelesstitle::tooltip==>%1 %2").arg(text).arg(kToolTipMs)));
}

// Returns the last mask unchanged, including bits that stand for no button here.
int FrameLessTitleBar::GetTitleButtons() const
{
    return m_buttons;
}

void FrameLessTitleBar::Ajust()
{
}

// Takes window flags as they are: 0x0800C000 shows all three buttons, 0x4000 the minimise button
// alone. Other bits have no effect on the buttons.
void FrameLessTitleBar::SetTitleButtons(int mask)
{
    m_buttons = mask;
    m_minimizeButton->setVisible(mask & MinimizeBit);
    m_maximizeButton->setVisible(mask & MaximizeBit);
    m_closeButton->setVisible(mask & CloseBit);
}

void FrameLessTitleBar::UpdateStatus(bool maximised)
{
    // The property is the inverse of the argument: it tells whether the button would maximise, so
    // true goes with a normal window.
    m_maximizeButton->setProperty("MaximizeState", !maximised);
    repolish(m_maximizeButton);
}

} // namespace DURID
