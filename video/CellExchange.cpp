#include "video/CellExchange_p.h"

#include "video/VideoPanelGrid.h"

#include <QCoreApplication>
#include <QDrag>
#include <QMimeData>
#include <QPointer>

namespace DURID {
namespace CellExchange {

const char MimeType[] = "application/x-brennix-cell-exchange";

namespace {

// At most one drag runs at a time in a process (QDrag::exec is modal).
struct Running
{
    QPointer<VideoPanelGrid> source;
    QPointer<QMimeData> data;
};

Running& running()
{
    static Running drag;
    return drag;
}

Runner& runner()
{
    static Runner hook;
    return hook;
}

} // namespace

void run(VideoPanelGrid* source)
{
    if (!source || running().data)
        return;
    auto* drag = new QDrag(source);
    auto* data = new QMimeData;
    // The payload only names the cell for whoever looks; what makes the
    // exchange is the identity of this data object.
    data->setData(QLatin1String(MimeType),
                  QByteArray::number(QCoreApplication::applicationPid()) + ':' + QByteArray::number(source->Index()));
    drag->setMimeData(data);
    running().source = source;
    running().data = data;
    if (runner()) {
        runner()(drag);
        drag->deleteLater();
    } else {
        // Qt deletes the drag once it has run.
        drag->exec(Qt::CopyAction | Qt::MoveAction);
    }
    running() = Running();
}

VideoPanelGrid* runningSource(const QMimeData* data)
{
    return data && data == running().data ? running().source.data() : nullptr;
}

bool isExchangeData(const QMimeData* data)
{
    return data && data->hasFormat(QLatin1String(MimeType));
}

void setRunner(Runner hook)
{
    runner() = std::move(hook);
}

} // namespace CellExchange
} // namespace DURID
