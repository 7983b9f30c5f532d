// Base64 of the base library (the standard alphabet with "=" padding).
// Results are allocated with malloc, NUL-terminated; the caller frees them
// with DeRUVI64Free (or free).
#pragma once

#include "sdk/deruvi/DeruviExport.h"

// *out: the Base64 text; *outLength: its length without the NUL. 0 on
// success, -1 for null out/outLength, a negative length or one whose text
// would not fit an int (more than DeRUVI64MaxEncodeLength bytes; in may be
// null when inLength is 0).
#define DeRUVI64MaxEncodeLength 1610612733 // ceil(n / 3) * 4 <= INT_MAX
extern "C" DERUVI_EXPORT int DeRUVI64Encode(char** out, int* outLength, const char* in, int inLength);
// The bytes back from Base64 text (inLength -1: up to the NUL); white space is
// skipped. 0 on success, -1 for bad arguments (a text past INT_MAX bytes
// among them), -2 for text that is not Base64 (then *out is null).
extern "C" DERUVI_EXPORT int DeRUVI64Decode(char** out, int* outLength, const char* in, int inLength);
extern "C" DERUVI_EXPORT void DeRUVI64Free(char* buffer);
