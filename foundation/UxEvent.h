// An event carrying one opaque pointer that it does not own.
#pragma once

#include "foundation/BrennixExport.h"

#include <QEvent>

class BRENNIX_EXPORT UxEvent : public QEvent
{
public:
    explicit UxEvent(int type);
    UxEvent(int type, void* data);
    UxEvent(const UxEvent& other);
    UxEvent& operator=(const UxEvent& other);
    ~UxEvent() override;

    void* GetData() const;
    void SetData(void* data);

private:
    void* m_data = nullptr;
};
