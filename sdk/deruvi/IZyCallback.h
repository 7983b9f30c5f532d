// A callback object made of a context pointer and a static procedure. It is
// handed to signal and player Attach calls together with &IZyCallback::OnSignal,
// which forwards each call to the procedure with the context in front.
#pragma once

#include "sdk/deruvi/CZyObject.h"

// The static procedure: (context, sender, code, first argument, second argument).
typedef int (*ZyCallbackProc)(void* context, CZyObject* sender, unsigned code, void* arg1, void* arg2);

// Threads: constructed and destroyed by its owner; OnSignal runs on whatever
// thread fires the event (a player thread, a committing thread). The owner
// detaches the callback from everything before deleting it.
class DERUVI_EXPORT IZyCallback : public CZyObject
{
public:
    IZyCallback(void* context = nullptr, ZyCallbackProc procedure = nullptr);
    ~IZyCallback() override;

    void* GetContext() const { return m_context; }
    ZyCallbackProc GetProcedure() const { return m_procedure; }
    // Set these only while the callback is attached to nothing.
    void SetContext(void* context) { m_context = context; }
    void SetProcedure(ZyCallbackProc procedure) { m_procedure = procedure; }

    // Calls the procedure with the context; 0 when there is no procedure.
    int OnSignal(CZyObject* sender, unsigned code, void* arg1, void* arg2);

    // The procedure pointer to hand to Attach/Detach with this object.
    static ZyObjectProc SignalProc() { return ZyProc(&IZyCallback::OnSignal); }

private:
    void* m_context;
    ZyCallbackProc m_procedure;
};
