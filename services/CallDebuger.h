// The test mail of the client's mail settings: one fixed mail from the
// configured account's sender address to itself, through the configured
// server, security mode and port.
#pragma once

#include "foundation/BrennixExport.h"

// Starts the test mail and returns at once: 0 when it is under way, or the
// ZyCSmtp code of a mail refused before any connection (no server, no or a
// malformed sender address). The outcome is logged (never the password) and
// the sending object deletes itself once it is known. Call it on a thread
// with a running event loop.
extern "C" BRENNIX_EXPORT int CallDebuger();
