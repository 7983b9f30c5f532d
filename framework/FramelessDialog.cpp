/*
 * Draws a QDialog without a system frame and supplies the title bar, the dragging and the client
 * rectangle itself. relocate() is the central step: the constructor, each resize and each show
 * call it to place the bar, choose the visible buttons from the window flags and compute the
 * rectangle GetClientRect() returns. The mouse handlers share the grip offset and the drag flag,
 * and hand a drag to the window system where that works. The title bar buttons call virtual slots,
 * so subclasses can change what they do.
 */
#include "framework/FramelessDialog.h"

#include "foundation/VADEvuzore.h"
#include "platform/WindowHitTest.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QWindow>

FramelessDialog::FramelessDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags | Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("framelessdialogbase"));
    // The top margin makes room for the title bar: it starts at 9 and is 20 high, so it ends at
    // 29, and a layout's content begins 5 pixels below it at 34.
    setContentsMargins(9, 34, 9, 9);

    m_titleBar = new QFrame(this);
    m_titleBar->setObjectName(QStringLiteral("WgtTitleBar"));
    m_titleBar->setFixedHeight(20);
    m_titleBar->setContentsMargins(0, 0, 0, 0);
    m_iconLabel = new QLabel(m_titleBar);
    m_iconLabel->setObjectName(QStringLiteral("lblIcon"));
    m_iconLabel->setFixedSize(20, 20);
    m_iconLabel->hide();
    m_title = new QLabel(m_titleBar);
    m_title->setObjectName(QStringLiteral("LblTitle"));
    m_minimizeButton = new QPushButton(m_titleBar);
    m_minimizeButton->setObjectName(QStringLiteral("BtnMinimize"));
    m_minimizeButton->setFixedSize(16, 16);
    m_minimizeButton->setFocusPolicy(Qt::NoFocus);
    m_minimizeButton->hide();
    m_closeButton = new QPushButton(m_titleBar);
    m_closeButton->setObjectName(QStringLiteral("BtnClose"));
    m_closeButton->setFixedSize(16, 16);
    m_closeButton->setFocusPolicy(Qt::NoFocus);
    m_closeButton->hide();

    auto* layout = new QHBoxLayout(m_titleBar);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_iconLabel);
    layout->addWidget(m_title);
    layout->addWidget(m_minimizeButton);
    layout->addWidget(m_closeButton);

    connect(m_minimizeButton, &QPushButton::clicked, this, [this]() { OnMinimize(); });
    connect(m_closeButton, &QPushButton::clicked, this, [this]() { OnClose(); });
    VADEvuzore::setAppStyle(this);
    relocate();
}

// Sets the label only; the window title stays as it is.
void FramelessDialog::SetTitle(const QString& title)
{
    m_title->setText(title);
}

void FramelessDialog::SetIcon(const QIcon& icon)
{
    m_icon = icon;
    if (icon.isNull()) {
        m_iconLabel->clear();
        m_iconLabel->hide();
        return;
    }
    m_iconLabel->setPixmap(icon.pixmap(20, 20, QIcon::Normal, QIcon::Off));
}

const QRect& FramelessDialog::GetClientRect() const
{
    return m_clientRect;
}

// close() sends a close event, so a closeEvent() override can still refuse.
void FramelessDialog::OnClose()
{
    close();
}

void FramelessDialog::OnMinimize()
{
    if (parent())
        hide();
    else
        showMinimized();
}

void FramelessDialog::SetMergedStyle(const QString& style)
{
    const QString merged = style.isEmpty() ? VADEvuzore::GetAppStylebyQssFile(objectName()) : style;
    // The existing rules come last and so win over the merged ones at equal specificity. Each call
    // adds to the sheet and replaces nothing.
    setStyleSheet(merged + styleSheet());
    // The parameter hides QWidget::style(), hence the explicit this.
    this->style()->unpolish(this);
    this->style()->polish(this);
    update();
}

// Any button arms the drag, but mouseMoveEvent() moves the dialog only while the left button alone
// is held. Presses that a child widget accepts do not arrive here.
void FramelessDialog::mousePressEvent(QMouseEvent* event)
{
    m_pressOffset = event->globalPos() - pos();
    m_dragging = true;
    m_systemMoveTried = false;
}

void FramelessDialog::mouseReleaseEvent(QMouseEvent*)
{
    m_dragging = false;
}

void FramelessDialog::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging || event->buttons() != Qt::LeftButton)
        return;
    // The window manager moves the window more smoothly; it takes the pointer
    // until the button is released.
    if (!m_systemMoveTried) {
        m_systemMoveTried = true;
        if (Platform::startSystemMove(windowHandle())) {
            // The release may go to the window manager and never reach mouseReleaseEvent(), so the
            // drag ends here.
            m_dragging = false;
            return;
        }
    }
    move(event->globalPos() - m_pressOffset);
}

void FramelessDialog::paintEvent(QPaintEvent*) {}

void FramelessDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    relocate();
}

void FramelessDialog::showEvent(QShowEvent* event)
{
    // The base places a dialog over its parent the first time it shows.
    QDialog::showEvent(event);
    // Window flags can change while the dialog is hidden, so the buttons are chosen afresh on each
    // show.
    relocate();
}

void FramelessDialog::relocate()
{
    // SetIcon() only fills the label; it becomes visible here.
    if (!m_icon.isNull())
        m_iconLabel->show();
    m_minimizeButton->setVisible(windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    m_closeButton->setVisible(windowFlags().testFlag(Qt::WindowCloseButtonHint));

    const QMargins margins = contentsMargins();
    // The left margin serves as the top offset too, because the top margin already includes the
    // bar's height.
    m_titleBar->move(margins.left(), margins.left());
    m_titleBar->setFixedWidth(width() - margins.right() - margins.left());
    // With 9-pixel side margins and a dialog of 400 x 300, the bar is 382 wide and covers rows 9
    // to 28, so the client area runs from (9, 29) to (391, 291).
    m_clientRect = QRect(QPoint(margins.left(), m_titleBar->geometry().bottom() + 1),
                         QPoint(width() - margins.right(), height() - margins.bottom()));
    m_titleBar->show();
}
