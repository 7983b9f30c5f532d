// Strength of a password under the library's rule (VADEvuzore::
// checkPasswordFormat): the number of character classes present minus one.
#pragma once

enum PASSWORD_LEVEL : int {
    PASSWORD_LEVEL_WEAK = 0, // also for a password of invalid length
    PASSWORD_LEVEL_MEDIUM = 1,
    PASSWORD_LEVEL_STRONG = 2,
    PASSWORD_LEVEL_STRONGEST = 3,
};
