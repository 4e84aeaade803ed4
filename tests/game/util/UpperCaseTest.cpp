#include "util/UpperCase.h"

#include <gtest/gtest.h>

#include <string>

// Each pair written out from the Unicode charts, not from the code.
TEST(UpperCase, FoldsLettersBeyondAsciiAndKeepsEverythingElse) {
    struct Case {
        const char* text;
        const char* upper;
    };
    const Case cases[] = {
        {"anna", "ANNA"},
        {"élodie", "ÉLODIE"},  // U+00E9 -> U+00C9
        {"Ève", "ÈVE"},
        {"jürgen øster", "JÜRGEN ØSTER"},
        {"ÿ", "Ÿ"},              // U+00FF -> U+0178
        {"÷ß", "÷ß"},            // no single capital
        {"ąčęł", "ĄČĘŁ"},        // U+0105 U+010D U+0119 U+0142
        {"ıſ", "IS"},            // dotless i, long s
        {"źżž", "ŹŻŽ"},          // U+017A U+017C U+017E
        {"ŋő", "ŊŐ"},            // U+014B U+0151
        {"σοφία ς", "ΣΟΦΊΑ Σ"},  // Greek, the accented iota, final sigma
        {"ёжик", "ЁЖИК"},        // Cyrillic
        {"花子 山田", "花子 山田"},
        {"ÉÈ ABC", "ÉÈ ABC"},
        {"a\xFFz", "A\xFFZ"},  // a stray byte is kept
        {"\xC3", "\xC3"},      // a cut sequence too
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UpperCaseUtf8(c.text), c.upper) << c.text;
    }
}
