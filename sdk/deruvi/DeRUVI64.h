// Base64 of the base library (the standard alphabet with "=" padding).
// Results are allocated with malloc, NUL-terminated; the caller frees them
// with DeRUVI64Free (or free).
#pragma once

#include "sdk/deruvi/DeruviExport.h"

// *out: the Base64 text; *outLength: its length without the NUL. 0 on
// success, -1 for null out/outLength or a negative length (in may be null
// when inLength is 0).
extern "C" DERUVI_EXPORT int DeRUVI64Encode(char** out, int* outLength, const char* in, int inLength);
// The bytes back from Base64 text (inLength -1: up to the NUL); white space is
// skipped. 0 on success, -1 for bad arguments, -2 for text that is not Base64
// (then *out is null).
extern "C" DERUVI_EXPORT int DeRUVI64Decode(char** out, int* outLength, const char* in, int inLength);
extern "C" DERUVI_EXPORT void DeRUVI64Free(char* buffer);
