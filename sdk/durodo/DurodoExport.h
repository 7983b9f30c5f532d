// Export macro of the player library durodo; everything not marked stays
// hidden (-fvisibility=hidden).
#pragma once

#define DURODO_EXPORT __attribute__((visibility("default")))
