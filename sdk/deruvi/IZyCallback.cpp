/*
 * Forwards each OnSignal call to a stored plain function, putting the stored context pointer in
 * front of the arguments.
 */
#include "sdk/deruvi/IZyCallback.h"

IZyCallback::IZyCallback(void* context, ZyCallbackProc procedure)
    : m_context(context)
    , m_procedure(procedure)
{
}

IZyCallback::~IZyCallback() = default;

int IZyCallback::OnSignal(CZyObject* sender, unsigned code, void* arg1, void* arg2)
{
    return m_procedure ? m_procedure(m_context, sender, code, arg1, arg2) : 0;
}
