/*
 * Paints the index of a copied screen record in a black 300 by 300 popup. The constructor only
 * prepares a hidden widget; Run places, shows and times it, and paintEvent draws the number.
 */
#include "framework/ScreenTester.h"

#include <QPainter>
#include <QTimer>

ScreenTester::ScreenTester(VMSScreen* screen)
    : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    if (screen) {
        m_screen = *screen;
        m_hasScreen = true;
    }
    setObjectName(QStringLiteral("ScreenTester"));
    setFixedSize(300, 300);
    setAttribute(Qt::WA_DeleteOnClose);
    hide();
}

ScreenTester::~ScreenTester() = default;

void ScreenTester::Run()
{
    if (!m_hasScreen)
        return;
    // The popup's lower edge stays 100 pixels above the screen's: with a bottom() of 1079 and a
    // height of 300, y is 679.
    move(m_screen.geometry.left() + 100, m_screen.geometry.bottom() - 100 - height());
    show();
    QTimer::singleShot(2000, this, &QWidget::close);
}

void ScreenTester::paintEvent(QPaintEvent* event)
{
    if (!m_hasScreen) {
        QWidget::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    QFont font = painter.font();
    font.setPixelSize(80);
    font.setWeight(3);
    painter.setFont(font);
    // The foreground colour, unless it would vanish in the black.
    QColor pen = palette().color(foregroundRole());
    if (pen.lightness() < 128)
        pen = Qt::white;
    painter.setPen(pen);
    painter.drawText(QPoint(width() / 2 - 20, height() / 2 + 40), QString::number(m_screen.index));
}
