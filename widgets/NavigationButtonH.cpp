/*
 * Draws a flat navigation tile from two child labels at fixed places and reports a left click with
 * the tile's id. The caption is fitted when it is set, not when it is painted, so a font changed
 * later does not elide it anew. The stored fonts take no part in the measuring or in the labels.
 */
#include "widgets/NavigationButtonH.h"

#include "foundation/VADEvuzore.h"
#include "foundation/widgets/WidgetStyling_p.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QVariant>

namespace {
const int kCaptionWidth = 160;
// Three pixels less than the label, so an elided caption stays clear of its right edge.
const int kElidedWidth = 157;
} // namespace

NavigationButtonH::NavigationButtonH(QWidget* parent)
    : QWidget(parent)
{
    m_iconLabel = new QLabel(this);
    m_iconLabel->setObjectName(QStringLiteral("m_icon_pic"));
    m_iconLabel->setGeometry(10, 10, 30, 30);
    // Stretches the pixmap to the 30 x 30 label whatever its proportions.
    m_iconLabel->setScaledContents(true);
    m_textLabel = new QLabel(this);
    m_textLabel->setObjectName(QStringLiteral("m_maintext"));
    m_textLabel->setGeometry(55, 15, kCaptionWidth, 20);
    m_textLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Read once, so an existing tile keeps the value it was built with.
    const bool persian = VADEvuzore::GetAppSetting(QStringLiteral("skin/language")).toString()
                         == QLatin1String("Persian");
    m_textLabel->setProperty("Persian", persian);
}

void NavigationButtonH::setIcon(const QPixmap& pixmap)
{
    m_icon = pixmap;
    m_iconLabel->setPixmap(pixmap);
}

void NavigationButtonH::setMainText(const QString& text)
{
    const QFontMetrics metrics(font());
    // The test is strict: a caption of 159 pixels is shown whole, one of exactly 160 is already
    // elided.
    if (metrics.horizontalAdvance(text) < kCaptionWidth) {
        // A tip left from an earlier long caption would contradict this one.
        setToolTip(QString());
        m_textLabel->setText(text);
        return;
    }
    // The tip takes the full text, as the label keeps only the shortened one.
    setToolTip(text);
    m_textLabel->setText(metrics.elidedText(text, Qt::ElideRight, kElidedWidth));
}

void NavigationButtonH::setButtonID(int id)
{
    m_id = id;
}

int NavigationButtonH::getButtonID() const
{
    return m_id;
}

void NavigationButtonH::setTitleFont(const QFont& font)
{
    m_titleFont = font;
}

QFont NavigationButtonH::titleFont() const
{
    return m_titleFont;
}

void NavigationButtonH::setTextFont(const QFont& font)
{
    m_textFont = font;
}

QFont NavigationButtonH::textFont() const
{
    return m_textFont;
}

int NavigationButtonH::titleSize() const
{
    return 0;
}

void NavigationButtonH::setTitleSize(int) {}

void NavigationButtonH::setText(const QString&) {}

void NavigationButtonH::onClickedBtn()
{
    // The id is -1 until setButtonID() is called, and a click before that sends -1.
    emit clicked(m_id);
}

QSize NavigationButtonH::sizeHint() const
{
    // The caption starts at 55, which gives 215 in width; the icon with 10 pixels above and below
    // gives the height of 50.
    return QSize(55 + kCaptionWidth, 50);
}

void NavigationButtonH::mouseReleaseEvent(QMouseEvent* event)
{
    // Letting go outside the tile cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->pos()))
        onClickedBtn();
}

void NavigationButtonH::paintEvent(QPaintEvent*)
{
    // A QWidget subclass has to draw its style-sheet background itself.
    Brennix::paintStyledBackground(this);
}

void NavigationButtonH::enterEvent(QEvent*) {}

void NavigationButtonH::leaveEvent(QEvent*) {}
