// Export macro of the client library varevover. Every class and function
// callers use is exported; everything else stays hidden.
#pragma once

#define VAREVOVER_EXPORT __attribute__((visibility("default")))
