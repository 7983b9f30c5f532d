/*
 * Draws a navigation tile from two child labels at fixed places, an icon above a caption, and
 * reports a click with the tile's id. A left release inside the tile goes through
 * OnClickedButton(), which code may also call to send the same signal. The fonts are only stored
 * and handed back; the labels never receive them.
 */
#include "widgets/NavigationButton.h"

#include "foundation/VADEvuzore.h"
#include "foundation/widgets/WidgetStyling_p.h"
#include "foundation/widgets/autoFitLabel.h"

#include <QLabel>
#include <QMouseEvent>
#include <QVariant>

NavigationButton::NavigationButton(QWidget* parent)
    : QWidget(parent)
{
    m_iconLabel = new QLabel(this);
    m_iconLabel->setObjectName(QStringLiteral("m_icon_pic"));
    // Centred in the tile: 30 + 70 + 30 makes the width of 130.
    m_iconLabel->setGeometry(30, 13, 70, 70);
    // The pixmap is stretched to the label's square, so one that is not square changes its
    // proportions.
    m_iconLabel->setScaledContents(true);
    m_textLabel = new autoFitLabel(this);
    m_textLabel->setObjectName(QStringLiteral("m_maintext"));
    m_textLabel->setGeometry(0, 85, 130, 20);
    m_textLabel->setAlignment(Qt::AlignCenter);
    // Style sheets pick a font for Persian by this property.
    const bool persian = VADEvuzore::GetAppSetting(QStringLiteral("skin/language")).toString()
                         == QLatin1String("Persian");
    m_textLabel->setProperty("Persian", persian);
}

void NavigationButton::setIcon(const QPixmap& pixmap)
{
    m_icon = pixmap;
    m_iconLabel->setPixmap(pixmap);
}

void NavigationButton::setMainText(const QString& text)
{
    m_textLabel->setText(text);
}

QString NavigationButton::getText() const
{
    return m_textLabel->text();
}

void NavigationButton::setButtonID(int id)
{
    m_id = id;
}

int NavigationButton::getButtonID() const
{
    return m_id;
}

void NavigationButton::setTitleFont(const QFont& font)
{
    m_titleFont = font;
}

QFont NavigationButton::titleFont() const
{
    return m_titleFont;
}

void NavigationButton::setTextFont(const QFont& font)
{
    m_textFont = font;
}

QFont NavigationButton::textFont() const
{
    return m_textFont;
}

int NavigationButton::titleSize() const
{
    return 0;
}

void NavigationButton::setTitleSize(int) {}

// Leaves the caption as it is; setMainText() changes it.
void NavigationButton::setText(const QString&) {}

void NavigationButton::OnClickedButton()
{
    emit clicked(m_id);
}

QSize NavigationButton::sizeHint() const
{
    // The caption sets both numbers: it is 130 wide and ends at 85 + 20 = 105.
    return QSize(130, 105);
}

void NavigationButton::mouseReleaseEvent(QMouseEvent* event)
{
    // The tile holds the mouse from the press on: letting go outside it
    // cancels the click, as with any button.
    if (event->button() == Qt::LeftButton && rect().contains(event->pos()))
        OnClickedButton();
}

void NavigationButton::paintEvent(QPaintEvent*)
{
    // Qt leaves the style-sheet background of a QWidget subclass to its paintEvent.
    Brennix::paintStyledBackground(this);
}

void NavigationButton::enterEvent(QEvent*) {}

void NavigationButton::leaveEvent(QEvent*) {}
