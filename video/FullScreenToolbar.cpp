/*
 * Shows a plain bar with a centred exit button and reports the click and the pointer's leaving as
 * signals; it changes no window state itself.
 */
#include "video/FullScreenToolbar.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>

namespace {

const QColor kBarBackground(240, 240, 240, 255);
const int kButtonWidth = 200;
const int kButtonHeight = 40;

} // namespace

FullScreenToolbar::FullScreenToolbar(QWidget* parent)
    : QWidget(parent)
    , m_btnExit(new QPushButton(QCoreApplication::translate("QObject", "K0000_Exit_FullScreen"), this))
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kBarBackground);
    setPalette(palette);
    // A child widget does not paint its palette's Window colour unless auto fill is on.
    setAutoFillBackground(true);
    m_btnExit->setObjectName(QStringLiteral("m_btnExit"));
    connect(m_btnExit, &QPushButton::clicked, this, &FullScreenToolbar::on_btnExit_clicked);
}

FullScreenToolbar::~FullScreenToolbar() = default;

void FullScreenToolbar::on_btnExit_clicked()
{
    emit btnClicked(0, true);
}

void FullScreenToolbar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // No layout manages the button, so it is centred again on each resize: in an 800 x 60 bar it
    // sits at (300, 10).
    m_btnExit->setGeometry((width() - kButtonWidth) / 2, (height() - kButtonHeight) / 2, kButtonWidth, kButtonHeight);
}

void FullScreenToolbar::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    emit mouseLeave();
}

void FullScreenToolbar::paintEvent(QPaintEvent*)
{
    // A QWidget subclass has to draw PE_Widget itself for a style sheet's background and border to
    // show.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
