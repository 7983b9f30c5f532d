// Export macro of libbrennix. Every class a client uses or derives from is
// exported whole; everything else stays hidden (-fvisibility=hidden).
#pragma once

#define BRENNIX_EXPORT __attribute__((visibility("default")))

// C entry points keep their plain names for clients that look them up.
#define BRENNIX_EXTERN_C extern "C" BRENNIX_EXPORT
