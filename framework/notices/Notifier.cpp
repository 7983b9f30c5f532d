/*
 * Takes a notice through its life by signals and a timer: ShowGriant() shows it and fades it in,
 * showGriantChanged() waits for the display time, hideGriant() fades it out, and
 * hideGriantChanged() hides it and emits disappeared(). With two fades of 200 ms and a display
 * time of 1500 ms, that takes about 1900 ms. These steps don't delete the notice; NotifierManager
 * does so in answer to the signal.
 */
#include "framework/notices/Notifier.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPropertyAnimation>
#include <QTimer>

namespace DURID {

Notifier::Notifier(int displayTime, QWidget* parent)
    : MessageBox(parent)
    , m_displayTime(displayTime)
{
    SetIcon(QMessageBox::Information);
    SetButton(0);
    QFont body = GetFont();
    body.setPixelSize(12);
    SetFont(body);
    SetLabelWidth(280);
    setWindowFlags(Qt::Tool | Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // After the flags: Qt clears quit-on-close when a window becomes a tool.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose);
}

void Notifier::SetMessage(const QString& message)
{
    m_message = message;
    showFittedMessage();
}

QString Notifier::GetMessage() const
{
    return m_message;
}

void Notifier::SetLinkUrl(const QString& link)
{
    m_link = link;
}

QString Notifier::GetLinkUrl() const
{
    return m_link;
}

void Notifier::ShowGriant()
{
    // Shown before the message is fitted again, because showFittedMessage() cuts lines only on a
    // visible notice.
    FrameLessDialog::exec(ShowNonModal);
    // Laid out now: the body has its real height.
    showFittedMessage();
    auto* fade = new QPropertyAnimation(this, "windowOpacity", this);
    fade->setDuration(200);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    connect(fade, &QPropertyAnimation::finished, this, &Notifier::showGriantChanged);
    m_fade = fade;
    fade->start();
}

void Notifier::showGriantChanged()
{
    if (m_fade)
        m_fade->deleteLater();
    // With this as the context object, the call is dropped if the notice is deleted first.
    QTimer::singleShot(m_displayTime, this, &Notifier::hideGriant);
}

void Notifier::hideGriant()
{
    auto* fade = new QPropertyAnimation(this, "windowOpacity", this);
    fade->setDuration(200);
    fade->setStartValue(windowOpacity());
    fade->setEndValue(0.0);
    connect(fade, &QPropertyAnimation::finished, this, &Notifier::hideGriantChanged);
    m_fade = fade;
    fade->start();
}

void Notifier::hideGriantChanged()
{
    hide();
    if (m_fade)
        m_fade->deleteLater();
    emit disappeared();
}

void Notifier::OnClose()
{
    // hide() does not set off WA_DeleteOnClose, so the notice still exists for the slot that
    // handles the signal.
    hide();
    emit disappeared();
}

void Notifier::showFittedMessage()
{
    auto* body = qobject_cast<QLabel*>(GetMessageCanvas());
    if (!body)
        return;
    QStringList lines = GetWrapText(m_message).split(QLatin1Char('\n'));
    const QFontMetrics metrics(body->font());
    // A height of 50 with a spacing of 16 gives room for 3 lines. Of 5 lines, the first two then
    // stay, and the other three are joined and elided into the third. The inner qMax prevents a
    // division by zero; the outer one keeps room - 1 a valid index.
    const int room = qMax(1, body->contentsRect().height() / qMax(1, metrics.lineSpacing()));
    if (lines.size() <= room || !isVisible()) {
        body->setText(lines.join(QLatin1Char('\n')));
        body->setToolTip(QString());
        return;
    }
    // The last line that fits carries the rest, cut with an ellipsis.
    QString last = lines.at(room - 1);
    for (int i = room; i < lines.size(); ++i)
        last += lines.at(i);
    lines = lines.mid(0, room - 1);
    // The width the wrapping used: the body less the icon and 30 pixels.
    const QLabel* icon = findChild<QLabel*>(QStringLiteral("lblicon"));
    const int width = body->width() - (icon ? icon->width() : 0) - 30;
    lines << metrics.elidedText(last, Qt::ElideRight, qMax(width, 1));
    body->setText(lines.join(QLatin1Char('\n')));
    body->setToolTip(m_message);
}

} // namespace DURID
