/*
 * Paints a tool-box entry entirely by hand and turns a mouse release over it into clicked(). The
 * setters for the look store a value and schedule a repaint, and paintEvent() derives everything
 * from those fields: background, selection bar, icon, then text. The entry does not select itself
 * on a click; whoever receives the signal calls Select() or Deselect().
 */
#include "framework/ToolBoxNavigator2.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace DURID {

namespace {

constexpr int kHeight = 45;
constexpr int kBarWidth = 3;
constexpr int kIconLeft = 15;
// Added to the icon's width and counted from the entry's left edge, so it includes the space
// before the icon: a 20-pixel icon covers 15 to 35 and the text starts at 38.
constexpr int kIconGap = 18;
constexpr int kItemIndent = 44;
constexpr int kHeaderIndent = 14;
// Elide once the text comes this close to the edge, down to this margin.
constexpr int kElideThreshold = 10;
constexpr int kElideMargin = 3;

} // namespace

ToolBoxNavigator2::ToolBoxNavigator2(QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(kHeight);
}

void ToolBoxNavigator2::SetText(const QString& text)
{
    m_text = text;
    update();
}

QString ToolBoxNavigator2::GetText() const
{
    return m_text;
}

void ToolBoxNavigator2::SetIcon(const QString& file)
{
    m_iconFile = file;
    // A file that cannot be loaded leaves a null pixmap: no icon is drawn and the text falls back
    // to the indent of its level.
    m_icon = QPixmap(file);
    update();
}

QString ToolBoxNavigator2::GetIconFile() const
{
    return m_iconFile;
}

void ToolBoxNavigator2::SetColorSelected(const QColor& colour)
{
    m_colorSelected = colour;
    update();
}

QColor ToolBoxNavigator2::GetColorSelected() const
{
    return m_colorSelected;
}

void ToolBoxNavigator2::SetBgColorSelected(const QColor& colour)
{
    m_bgColorSelected = colour;
    update();
}

QColor ToolBoxNavigator2::GetBgColorSelected() const
{
    return m_bgColorSelected;
}

void ToolBoxNavigator2::Select()
{
    m_selected = true;
    update();
}

void ToolBoxNavigator2::Deselect()
{
    m_selected = false;
    update();
}

bool ToolBoxNavigator2::IsSelected() const
{
    return m_selected;
}

void ToolBoxNavigator2::BindClient(QWidget* client)
{
    m_client = client;
}

QWidget* ToolBoxNavigator2::GetBindingClient() const
{
    return m_client;
}

void ToolBoxNavigator2::SetNavType(int level)
{
    m_level = level;
    update();
}

int ToolBoxNavigator2::GetNavType() const
{
    return m_level;
}

void ToolBoxNavigator2::SetTextAlignment(Qt::Alignment alignment)
{
    m_alignment = int(alignment);
    update();
}

Qt::Alignment ToolBoxNavigator2::GetTextAlignment() const
{
    return Qt::Alignment(m_alignment);
}

void ToolBoxNavigator2::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = rect();
    if (m_selected) {
        painter.fillRect(area, m_bgColorSelected);
        // Drawn after the background, which would otherwise cover it.
        painter.fillRect(QRect(0, 0, kBarWidth, area.height()), m_colorSelected);
    } else {
        painter.fillRect(area, palette().brush(QPalette::Active, QPalette::Window));
    }
    if (!m_icon.isNull())
        style()->drawItemPixmap(&painter, QRect(kIconLeft, 0, area.width() - kIconLeft, area.height()),
                                Qt::AlignLeft | Qt::AlignVCenter, m_icon);

    QRect textArea = area;
    const bool left = m_alignment == Qt::AlignLeft;
    if (left)
        textArea.setLeft(textArea.left()
                         + (!m_icon.isNull() ? m_icon.width() + kIconGap : m_level == 1 ? kItemIndent : kHeaderIndent));
    const int flags = left ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter);

    QFont font = painter.font();
    if (m_level == 0)
        font.setWeight(75);
    painter.setFont(font);
    // Measured in the font it is drawn with, bold headers included.
    const QFontMetrics metrics(font);
    QString shown = m_text;
    // In a 200-pixel text area the limit is 190: a 195-pixel text gets the tool tip but still fits
    // the 197 pixels allowed and is drawn whole, while a 210-pixel one is cut.
    if (metrics.horizontalAdvance(m_text) > textArea.width() - kElideThreshold) {
        shown = metrics.elidedText(m_text, Qt::ElideRight, textArea.width() - kElideMargin);
        if (toolTip() != m_text)
            setToolTip(m_text);
        m_elisionTip = m_text;
    } else if (!m_elisionTip.isEmpty()) {
        // Only the tip this entry set: a tool tip of the client's own stays.
        if (toolTip() == m_elisionTip)
            setToolTip(QString());
        m_elisionTip.clear();
    }
    style()->drawItemText(&painter, textArea, flags, QApplication::palette(), true, shown);
}

void ToolBoxNavigator2::mousePressEvent(QMouseEvent* event)
{
    // Stops the press here; the default handler would let it travel on to the parent.
    event->accept();
}

void ToolBoxNavigator2::mouseReleaseEvent(QMouseEvent* event)
{
    // A press dragged off the entry is no click.
    if (!rect().contains(event->pos())) {
        event->ignore();
        return;
    }
    event->accept();
    emit clicked();
}

} // namespace DURID
