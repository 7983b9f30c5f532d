// A line edit that takes no drops, for fields whose text must be typed (a
// dragged channel or file name must not land in a password or port field).
#pragma once

#include "foundation/BrennixExport.h"

#include <QLineEdit>

class BRENNIX_EXPORT LineEditIgnoreDrop : public QLineEdit
{
    Q_OBJECT
public:
    explicit LineEditIgnoreDrop(QWidget* parent = nullptr);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
};
