// shown_test.cpp -- text from outside as a message shows it: every character
// a terminal or a log would act on, or that would end the line, becomes '?';
// printable text, in any language, stays as it is; and a long text is cut
// after whole characters.
#include "platform/shown.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
  const char* name;
  std::string value;
  std::string shown;
  size_t longest = 60;
};

const Case kCases[] = {
    {"printable ASCII", " !azAZ09~/._-", " !azAZ09~/._-"},
    {"line ends and tabs", "a\nb\r\nc\td", "a?b??c?d"},
    {"an escape sequence", "\x1b[2J\x1b]0;title\x07", "?[2J?]0;title?"},
    {"a NUL inside", std::string("a\0b", 3), "a?b"},
    {"DEL", "a\x7f", "a?"},
    {"letters beyond ASCII", "\u00dcber \u03bb \u65e5 \U0001f30b",
     "\u00dcber \u03bb \u65e5 \U0001f30b"},
    {"C1 controls written in UTF-8: CSI, NEL", "\u009b31m\u0085", "?31m?"},
    {"the first character past the C1 controls", "\u00a0", "\u00a0"},
    {"line and paragraph separators", "a\u2028b\u2029", "a?b?"},
    {"marks that turn the text around", "\u202e\u2066\u200f\u061c", "????"},
    {"bytes that start nothing", "\x80\xbf\xff\xfe", "????"},
    {"a character cut short, then ASCII", "\xe6\x97 a", "?? a"},
    {"a character cut short at the end", "a\xf0\x9f\x8c", "a???"},
    {"a newline written long", "\xc0\x8a", "??"},
    {"a slash written long in three bytes", "\xe0\x80\xaf", "???"},
    {"a surrogate", "\xed\xa0\x80", "???"},
    {"past the last code point", "\xf4\x90\x80\x80", "????"},
    {"the last code point", "\U0010ffff", "\U0010ffff"},
    {"cut after `longest` characters", "abcdef", "abc...", 3},
    {"exactly `longest` characters", "abc", "abc", 3},
    {"cut after whole characters", "\u00e9\u00e9\u00e9\u00e9", "\u00e9\u00e9...", 2},
    {"a replaced byte counts as one", "\n\n\n\n", "??...", 2},
    {"nothing", "", ""},
};

TEST(ShownTest, OutsideTextIsOneLineOfPrintableCharacters) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(sys::Shown(c.value, c.longest), c.shown);
  }
}

TEST(ShownTest, APathIsShownWholeUpToItsLongest) {
  const std::string path = "/" + std::string(sys::kLongestShownPath - 1, 'p');
  EXPECT_EQ(sys::ShownPath(path), path);
  EXPECT_EQ(sys::ShownPath(path + "q"), path + "...");
  EXPECT_EQ(sys::ShownPath("/home/\u00e9t\u00e9\n/1.png"), "/home/\u00e9t\u00e9?/1.png");
}

}  // namespace
