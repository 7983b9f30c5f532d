/*
 * Pairs an event type, cast unchecked from int, with an untyped pointer; copies share the pointer
 * and nothing here frees it.
 */
#include "foundation/UxEvent.h"

UxEvent::UxEvent(int type)
    : QEvent(QEvent::Type(type))
{
}

UxEvent::UxEvent(int type, void* data)
    : QEvent(QEvent::Type(type))
    , m_data(data)
{
}

UxEvent::UxEvent(const UxEvent& other) = default;

UxEvent& UxEvent::operator=(const UxEvent& other) = default;

UxEvent::~UxEvent() = default;

void* UxEvent::GetData() const
{
    return m_data;
}

void UxEvent::SetData(void* data)
{
    m_data = data;
}
