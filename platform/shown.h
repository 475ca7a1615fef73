// shown.h -- text from outside the program (a path, an argument, an
// environment value, a library's words) as a message may show it: on one
// line, with no character that moves the cursor, clears the screen or turns
// the text around, however the text was made. The games and the tools alike
// show outside text through it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace sys {

// Printable ASCII is kept, and so is every other character written whole in
// UTF-8 (a folder named in any language reads as it is named), but for the
// controls, the line and paragraph separators and the marks that turn the
// direction of text. Anything else, and every byte that is no part of a whole
// UTF-8 character, becomes '?'. At most `longest` characters, then "...".
inline std::string Shown(std::string_view value, size_t longest = 60) {
  std::string shown;
  size_t characters = 0;
  for (size_t at = 0; at < value.size();) {
    if (characters == longest) return shown + "...";
    ++characters;
    const auto lead = static_cast<uint8_t>(value[at]);
    if (lead < 0x80) {
      shown += lead >= ' ' && lead <= '~' ? static_cast<char>(lead) : '?';
      ++at;
      continue;
    }
    // The length of the character this byte starts, and the smallest code
    // point a character of that length may carry (a smaller one is a
    // character written long to slip past a check like this one).
    const size_t length = lead >= 0xC0 && lead < 0xE0   ? 2
                          : lead >= 0xE0 && lead < 0xF0 ? 3
                          : lead >= 0xF0 && lead < 0xF8 ? 4
                                                        : 0;
    constexpr uint32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    uint32_t code = length == 0 ? 0 : lead & (0x7Fu >> length);
    bool whole = length != 0 && value.size() - at >= length;
    for (size_t i = 1; whole && i < length; ++i) {
      const auto next = static_cast<uint8_t>(value[at + i]);
      whole = (next & 0xC0) == 0x80;
      code = code << 6 | (next & 0x3F);
    }
    whole =
        whole && code >= kSmallest[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    if (!whole) {
      shown += '?';
      ++at;
      continue;
    }
    // Characters kept out though written whole, from and to.
    static constexpr uint32_t kHidden[][2] = {
        {0x0080, 0x009F},  // the C1 controls
        {0x061C, 0x061C},  // the Arabic letter mark
        {0x200E, 0x200F},  // the left-to-right and right-to-left marks
        {0x2028, 0x2029},  // the line and paragraph separators
        {0x202A, 0x202E},  // direction embeddings and overrides
        {0x2066, 0x2069},  // direction isolates
    };
    bool hidden = false;
    for (const auto& range : kHidden) hidden |= code >= range[0] && code <= range[1];
    if (hidden) {
      shown += '?';
    } else {
      shown.append(value.substr(at, length));
    }
    at += length;
  }
  return shown;
}

// The longest path a message shows whole: beyond any a person types or
// reads, so that only a path made to flood the message is cut.
inline constexpr size_t kLongestShownPath = 1000;

// A path as a message shows it: whole but for its control characters.
inline std::string ShownPath(std::string_view path) {
  return Shown(path, kLongestShownPath);
}

}  // namespace sys
