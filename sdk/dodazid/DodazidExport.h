// Export macro of the record library dodazid. Every class and function
// callers use is exported; everything else stays hidden.
#pragma once

#define DODAZID_EXPORT __attribute__((visibility("default")))
