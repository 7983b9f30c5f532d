// The drag that exchanges two cells of a video panel. It carries a MIME type
// of the library's own, so that no other widget or program takes it for
// text, and a panel takes a drop for an exchange only when it carries the
// data of the exchange drag running now in this process: a drop forged with
// the same type, or one from another program, is no exchange.
#pragma once

#include "foundation/BrennixExport.h"

#include <qnamespace.h>

#include <functional>

class QDrag;
class QMimeData;

namespace DURID {

class VideoPanelGrid;

namespace CellExchange {

BRENNIX_EXPORT extern const char MimeType[];

// Runs the exchange drag of source (blocking, as QDrag::exec does) and keeps
// it known while it runs.
void run(VideoPanelGrid* source);
// The cell whose running exchange drag carries data; null for any other data.
VideoPanelGrid* runningSource(const QMimeData* data);
bool isExchangeData(const QMimeData* data);

// Tests replace how the drag runs (the offscreen platform drops nothing):
// the runner gets the drag, ready to execute, and returns its result. An
// empty runner restores QDrag::exec.
using Runner = std::function<Qt::DropAction(QDrag*)>;
BRENNIX_EXPORT void setRunner(Runner runner);

} // namespace CellExchange
} // namespace DURID
