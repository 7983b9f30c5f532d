// The queue of corner notices: results that need no answer ("Operation
// succeeded", a missing permission) shown one at a time (or a few, stacked)
// at the bottom-right of the primary screen. Pages, dialogs and the client
// call notify(); identical pending notices are dropped.
#pragma once

#include "foundation/BrennixExport.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

namespace DURID {

class Notifier;

// 0 information or success; any other value is a failure.
enum NotifyType : int {
    NotifyInformation = 0,
    NotifyFailure = 1,
};

// A queued notice.
struct NotifyItem
{
    QString title;
    QString message;
    int type = NotifyInformation;
    QString link;

    bool operator==(const NotifyItem& other) const
    {
        return title == other.title && message == other.message && type == other.type && link == other.link;
    }
};

// Threads: the manager lives on the GUI thread and is a child of the
// application object, whichever thread first asks for it; notify() may be
// called from any thread and is queued to the GUI thread. The other members
// are for the GUI thread only.
class BRENNIX_EXPORT NotifierManager : public QObject
{
    Q_OBJECT
public:
    static NotifierManager* instance();
    ~NotifierManager() override;

    // The link is kept on the notice and takes part in the duplicate test.
    void notify(const QString& title, const QString& message, DURID::NotifyType type, const QString& link);
    // For notices created from now on.
    void setDisplayTime(int ms);
    // Notices on screen at once; values below 1 count as 1. Raising it shows
    // pending notices at once.
    void setMaxCount(int n);

protected:
    NotifierManager();

private slots:
    void disappeared();
    void rearrange();
    void showNext();

private:
    void noticeDestroyed();
    QPoint slotPosition(int index) const;

    int m_maxCount = 1;
    int m_displayTime = 1500;
    QList<NotifyItem> m_pending;
    // Guarded: a notice closed or deleted by code leaves no dangling entry.
    QList<QPointer<Notifier>> m_shown;
};

} // namespace DURID
