// Export macro of the base library deruvi. Every class and function callers
// use is exported; everything else stays hidden (-fvisibility=hidden).
#pragma once

#define DERUVI_EXPORT __attribute__((visibility("default")))

// printf-style checking for the functions that take a format.
#define DERUVI_PRINTF(fmt, args) __attribute__((format(printf, fmt, args)))
