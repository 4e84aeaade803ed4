// Upper case for the names a search compares: UTF-8 in, UTF-8 out. Folds
// the Latin letters with accents (é and É), Greek and Cyrillic as well as
// ASCII, whatever the device's C locale is; any other character and any
// byte that is not well-formed UTF-8 is kept as it is, so a name of another
// script still matches itself byte for byte.
#pragma once

#include <string>

std::string UpperCaseUtf8(const std::string& text);
