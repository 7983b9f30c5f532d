// One corner notice: a message box without buttons that fades in, stays for
// its display time, fades out and reports disappeared(). NotifierManager
// makes, places and deletes them; clients call NotifierManager::notify.
#pragma once

#include "foundation/BrennixExport.h"
#include "framework/notices/MessageBox.h"

#include <QPointer>
#include <QString>

class QPropertyAnimation;

namespace DURID {

class BRENNIX_EXPORT Notifier : public MessageBox
{
    Q_OBJECT
public:
    // displayTime: milliseconds fully visible, fixed for the notice's life.
    explicit Notifier(int displayTime, QWidget* parent = nullptr);

    // Stores the message and shows it wrapped to the body; lines beyond the
    // notice's height are cut with an ellipsis and the whole text becomes the
    // tool tip.
    void SetMessage(const QString& message);
    QString GetMessage() const;
    void SetLinkUrl(const QString& link);
    QString GetLinkUrl() const;

    // Shows the notice (not modal) and fades it in.
    void ShowGriant();

signals:
    void disappeared();

protected:
    // The title bar's close button: gone at once, without fading.
    void OnClose() override;

private slots:
    void hideGriant();
    void showGriantChanged();
    void hideGriantChanged();

private:
    void showFittedMessage();

    int m_displayTime;
    QString m_message;
    QString m_link;
    QPointer<QPropertyAnimation> m_fade;
};

} // namespace DURID
