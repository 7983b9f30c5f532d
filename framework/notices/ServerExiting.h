// The server-exiting notice: a small frameless, always-on-top window with an
// icon, a title and a text. The client creates, places, shows and deletes it.
#pragma once

#include "foundation/BrennixExport.h"

#include <QFrame>
#include <QString>

#include <memory>

namespace Ui {
class ServerExiting;
}

namespace DURID {

class BRENNIX_EXPORT ServerExiting : public QFrame
{
    Q_OBJECT
public:
    // Empty arguments keep the form's own title and text.
    ServerExiting(QString title = QString(), QString text = QString());
    ~ServerExiting() override;

private:
    std::unique_ptr<Ui::ServerExiting> ui;
};

} // namespace DURID
