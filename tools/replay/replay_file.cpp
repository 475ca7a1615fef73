// replay_file.cpp -- the replay's text: writing it, and reading it back with
// an error that names the line.
#include <algorithm>
#include <charconv>
#include <sstream>

#include "tools/files.h"
#include "tools/replay/replay.h"

namespace replay {

namespace {

// Brightvein's key names, in the order a name lists them.
struct KeyName {
  Input bit;
  const char* name;
};
// Input_Name walks this table in order, so a name of several keys always lists them in this order,
// such as "ctrl+left" and never "left+ctrl". Parse_Input accepts the parts in any order and ORs
// their bits together.
constexpr KeyName kKeyNames[] = {
    // bit                  name
    {kKeyBitShift, "shift"},    {kKeyBitControl, "ctrl"},
    {kKeyBitLeft, "left"},      {kKeyBitRight, "right"},
    {kKeyBitUp, "up"},          {kKeyBitDown, "down"},
    {kKeyBitPause, "p"},        {kKeyBitRestart, "r"},
    {kKeyBitNextLevel, "next"}, {kKeyBitPreviousLevel, "previous"},
    {kKeyBitJoker, "j"},        {kKeyBitEsc, "esc"},
    {kKeyBitRate, "f"},
};

// Rubblerun's characters with names of their own; any other printable
// character stands for itself.
struct CharName {
  Input ch;
  const char* name;
};
// Input_Name and Parse_Input both look here before the printable-character rule, so 32 is always
// written "space". It is never written as a bare character, which Split would take for a gap
// between words.
constexpr CharName kCharNames[] = {
    // char  name
    {28, "left"},  {29, "right"},  {30, "up"},  {31, "down"},
    {32, "space"}, {13, "return"}, {27, "esc"},
};

// Splits at every `by` and drops the empty pieces, so runs of separators and leading or trailing
// ones vanish. For example, "a  b " gives {"a", "b"}, and an empty line gives no parts. The loop
// runs while start <= size so that the last piece, which has no separator after it, is still
// taken. The views point into line, which must outlive them.
std::vector<std::string_view> Split(std::string_view line, char by) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (start <= line.size()) {
    size_t end = line.find(by, start);
    if (end == std::string_view::npos) end = line.size();
    if (end > start) parts.push_back(line.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// Every line, blank ones included, so that line numbers count them.
std::vector<std::string_view> Lines(std::string_view text) {
  // Unlike Split, empty lines are kept, but a final newline adds no empty line after it:
  // "a\n\nb\n" gives {"a", "", "b"}. A '\r' before a newline stays in its line; Parse_Replay
  // strips it.
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// True only when from_chars reads the whole text as a T. An empty text, a leading space or '+', a
// sign T does not allow, trailing characters, or a value outside T's range all fail. A partial
// read can still write out: "12x" sets out to 12 and returns false.
template <typename T>
bool Number(std::string_view text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// out is set only for a known name and is left as it was on failure.
bool Parse_Game(std::string_view name, GameKind& out) {
  if (name == "brightvein") {
    out = GameKind::kBrightvein;
  } else if (name == "rubblerun") {
    out = GameKind::kRubblerun;
  } else {
    return false;
  }
  return true;
}

// "start N pass N read N pump N", any of them, into clock.
bool Parse_Clock(const std::vector<std::string_view>& words, size_t from, ClockModel& clock) {
  // Words from `from` on are taken as name-value pairs, so an odd count fails at once. With no
  // pairs at all ("clock" alone), nothing changes and true is returned. A name given twice keeps
  // its last value. Fields may already be written when a later pair fails, so on false clock may
  // be partly changed.
  if ((words.size() - from) % 2 != 0) return false;
  for (size_t i = from; i < words.size(); i += 2) {
    uint64_t value = 0;
    if (!Number(words[i + 1], value)) return false;
    if (words[i] == "start") {
      clock.start_us = value;
    } else if (words[i] == "pass") {
      clock.pass_us = value;
    } else if (words[i] == "read") {
      clock.read_us = value;
    } else if (words[i] == "pump") {
      clock.pump_us = value;
    } else {
      return false;
    }
  }
  return true;
}

// "seed N" and clock words, applied to a copy of the main setup.
bool Parse_Also(const std::vector<std::string_view>& words, Setup& setup) {
  // words[0] is "also", so the pairs start at index 1. Each clock pair is handed to Parse_Clock as
  // a two-word list. A bare "also" with no pairs returns false through the final size check, since
  // the loop never runs.
  for (size_t i = 1; i < words.size(); i += 2) {
    if (i + 1 >= words.size()) return false;
    if (words[i] == "seed") {
      if (!Number(words[i + 1], setup.seed)) return false;
    } else if (!Parse_Clock({words[i], words[i + 1]}, 0, setup.clock)) {
      return false;
    }
  }
  return words.size() > 1;
}

// All four fields are written, not only those that differ from Default_Clock, so reading the text
// back sets every field whatever the defaults are.
std::string Clock_Text(const ClockModel& c) {
  return "start " + std::to_string(c.start_us) + " pass " + std::to_string(c.pass_us) + " read " +
         std::to_string(c.read_us) + " pump " + std::to_string(c.pump_us);
}

}  // namespace

const char* Game_Name(GameKind game) {
  // Any value other than kBrightvein is named rubblerun.
  return game == GameKind::kBrightvein ? "brightvein" : "rubblerun";
}

int Level_Count(GameKind game) {
  // The highest level number of each game; Parse_Replay and the tools accept levels from 1 up to
  // this.
  return game == GameKind::kBrightvein ? 13 : 10;
}

ClockModel Default_Clock(GameKind game) {
  // Only pass_us and read_us are set; start_us and pump_us keep ClockModel's own initial values.
  // Parse_Replay calls this on the "game" line, so a hand-written "clock" line can give just the
  // fields it changes.
  ClockModel clock;
  if (game == GameKind::kBrightvein) {
    clock.pass_us = 5000;
    clock.read_us = 1;
  } else {
    clock.pass_us = 1000;
    clock.read_us = 1;
  }
  return clock;
}

uint64_t Pass_Count(const std::vector<InputRun>& input) {
  // The sum is kept in uint64_t because many runs of up to kMaxRun passes each can go past 32
  // bits.
  uint64_t n = 0;
  for (const InputRun& run : input) n += run.count;
  return n;
}

void Append_Pass(std::vector<InputRun>& input, Input pass_input, uint32_t count) {
  // Runs of the same input are merged, but no run grows past kMaxRun; the surplus starts a new
  // run. Example: the last run has the same input with kMaxRun - 3 passes and count is 10, so 3
  // are joined and a new run of 7 is pushed. A zero count adds nothing. The subtraction relies on
  // last.count never exceeding kMaxRun.
  if (count == 0) return;
  if (!input.empty() && input.back().input == pass_input) {
    InputRun& last = input.back();
    const uint32_t joined = std::min(count, kMaxRun - last.count);
    last.count += joined;
    count -= joined;
    if (count == 0) return;
  }
  input.push_back({count, pass_input});
}

std::string Input_Name(GameKind game, Input input) {
  if (input == kNoInput) return "-";
  if (game == GameKind::kBrightvein) {
    std::string name;
    for (const KeyName& key : kKeyNames) {
      // Bits with no entry in kKeyNames are skipped and never named.
      if ((input & key.bit) == 0) continue;
      if (!name.empty()) name += '+';
      name += key.name;
    }
    return name;
  }
  // For Rubblerun, the table names come first, then printable 33 to 126 as themselves, then
  // anything else as '#' and its number. For example, 7 becomes "#7", which Parse_Input reads
  // back.
  for (const CharName& c : kCharNames) {
    if (c.ch == input) return c.name;
  }
  if (input > 32 && input < 127) return std::string(1, static_cast<char>(input));
  return "#" + std::to_string(input);
}

bool Parse_Input(GameKind game, std::string_view name, Input& out) {
  // "-" is tried before either game's names.
  if (name == "-") {
    out = kNoInput;
    return true;
  }
  if (game == GameKind::kBrightvein) {
    // These checks refuse the empty pieces that Split would otherwise drop without a word. Without
    // them, "left++up" or "+left" would read as "left+up" and "left".
    if (name.empty() || name.front() == '+' || name.back() == '+' ||
        name.find("++") != std::string_view::npos)
      return false;
    Input keys = 0;
    for (std::string_view part : Split(name, '+')) {
      bool known = false;
      for (const KeyName& key : kKeyNames) {
        if (part == key.name) {
          keys = static_cast<Input>(keys | key.bit);
          known = true;
        }
      }
      if (!known) return false;
    }
    out = keys;
    return keys != 0;
  }
  for (const CharName& c : kCharNames) {
    if (name == c.name) {
      out = c.ch;
      return true;
    }
  }
  // A single printable character other than space stands for itself, matching Input_Name.
  if (name.size() == 1 && name[0] > 32 && name[0] < 127) {
    out = static_cast<Input>(name[0]);
    return true;
  }
  // "#N" takes 1 to 255; "#0", "#256" and a '#' followed by non-digits all fail.
  if (name.size() > 1 && name[0] == '#') {
    unsigned value = 0;
    if (!Number(name.substr(1), value) || value == 0 || value > 255) return false;
    out = static_cast<Input>(value);
    return true;
  }
  return false;
}

std::string Describe_Difference(const Setup& main, const Setup& other) {
  std::string text;
  // Only the fields that differ are listed, each with other's value, in the order seed, start,
  // pass, read, pump; equal setups give an empty string. Example: other differs only in seed 2 and
  // pass 2000, which gives "seed 2 pass 2000". This is the word list that Parse_Also applies back
  // onto the main setup.
  auto add = [&](const char* word, uint64_t a, uint64_t b) {
    if (a != b) text += std::string(text.empty() ? "" : " ") + word + " " + std::to_string(b);
  };
  add("seed", main.seed, other.seed);
  add("start", main.clock.start_us, other.clock.start_us);
  add("pass", main.clock.pass_us, other.clock.pass_us);
  add("read", main.clock.read_us, other.clock.read_us);
  add("pump", main.clock.pump_us, other.clock.pump_us);
  return text;
}

std::string Format_Replay(const Replay& replay) {
  std::ostringstream out;
  // Comments come first because Parse_Replay keeps '#' lines only until the "game" line.
  for (const std::string& comment : replay.comments) out << "# " << comment << "\n";
  const Setup& s = replay.setup;
  out << "game " << Game_Name(s.game) << "\n";
  out << "level " << s.level << "\n";
  out << "seed " << s.seed << "\n";
  out << "clock " << Clock_Text(s.clock) << "\n";
  out << "lives-lost " << replay.lives_lost << "\n";
  // Each "also" line is written as its difference from the main setup.
  for (const Setup& also : replay.also) out << "also " << Describe_Difference(s, also) << "\n";
  out << "input\n";
  for (const InputRun& run : replay.input)
    out << run.count << " " << Input_Name(s.game, run.input) << "\n";
  out << "end\n";
  return out.str();
}

bool Parse_Replay(std::string_view text, Replay& out, std::string& error) {
  // Everything is built in r and moved into out only at the end, so out is untouched when parsing
  // fails.
  Replay r;
  bool have_game = false;
  bool in_input = false;
  bool ended = false;
  // "also" lines are read only after the whole file, and their line numbers are kept so that an
  // error in one still names its own line.
  std::vector<std::pair<int, std::vector<std::string_view>>> alsos;  // with their line numbers
  int line_number = 0;
  // Every message starts with the number of the line being read; line_number counts blank and
  // comment lines too.
  auto fail = [&](const std::string& what) {
    error = "line " + std::to_string(line_number) + ": " + what;
    return false;
  };

  for (std::string_view line : Lines(text)) {
    ++line_number;
    // Strips the '\r' of CRLF line ends so that it does not stick to the last word.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::vector<std::string_view> words = Split(line, ' ');
    if (words.empty()) continue;
    // Split drops empty words, so words[0] has at least one character. Comment lines may come
    // anywhere, even after "end", but only those before "game" are kept.
    if (words[0][0] == '#') {
      if (!have_game) {
        std::string_view comment = line.substr(1);
        if (!comment.empty() && comment[0] == ' ') comment.remove_prefix(1);
        r.comments.emplace_back(comment);
      }
      continue;
    }
    // Any line after "end" that is not blank or a comment is an error.
    if (ended) return fail("text after \"end\"");
    if (in_input) {
      // Inside the input block only "end" or "COUNT INPUT" lines are allowed, so header keys there
      // are refused.
      if (words[0] == "end" && words.size() == 1) {
        ended = true;
        continue;
      }
      uint32_t count = 0;
      Input input = kNoInput;
      if (words.size() != 2 || !Number(words[0], count) || count == 0)
        return fail("an input line is a number of passes and an input");
      if (!Parse_Input(r.setup.game, words[1], input))
        return fail("unknown input \"" + sys::Shown(words[1]) + "\"");
      // A run that would merge with the one before it past kMaxRun is refused here rather than
      // split by Append_Pass.
      if (!r.input.empty() && r.input.back().input == input &&
          count > kMaxRun - r.input.back().count)
        return fail("the passes of \"" + std::string(words[1]) +
                    "\" in a row add up to more than " + std::to_string(kMaxRun));
      Append_Pass(r.input, input, count);
      continue;
    }
    const std::string_view key = words[0];
    if (key == "game") {
      if (words.size() != 2 || !Parse_Game(words[1], r.setup.game))
        return fail("\"game\" takes brightvein or rubblerun");
      // Resets the clock to this game's defaults; a "clock" line, which can only come after
      // "game", then overrides fields.
      r.setup.clock = Default_Clock(r.setup.game);
      have_game = true;
    } else if (!have_game) {
      return fail("the replay starts with \"game\"");
    } else if (key == "level") {
      // The level range depends on the game, which the earlier "game" line has set.
      if (words.size() != 2 || !Number(words[1], r.setup.level) || r.setup.level < 1 ||
          r.setup.level > Level_Count(r.setup.game))
        return fail("bad \"level\"");
    } else if (key == "seed") {
      if (words.size() != 2 || !Number(words[1], r.setup.seed)) return fail("bad \"seed\"");
    } else if (key == "clock") {
      if (!Parse_Clock(words, 1, r.setup.clock)) return fail("bad \"clock\"");
    } else if (key == "lives-lost") {
      if (words.size() != 2 || !Number(words[1], r.lives_lost) || r.lives_lost < 0)
        return fail("bad \"lives-lost\"");
    } else if (key == "also") {
      alsos.emplace_back(line_number, words);
    } else if (key == "input" && words.size() == 1) {
      // "input" takes no words after it, and from here on lines are read as passes.
      in_input = true;
    } else {
      return fail("unknown line \"" + sys::Shown(key) + "\"");
    }
  }
  if (!have_game) return fail("no \"game\" line");
  if (!in_input) return fail("no \"input\" line");
  if (!ended) return fail("no \"end\" line");
  // The "also" lines vary the main setup, whatever order the lines came in.
  for (const auto& [also_line, words] : alsos) {
    // Each "also" starts from the final main setup, so it varies whatever seed and clock the
    // header gave, even those on lines after it.
    Setup also = r.setup;
    if (!Parse_Also(words, also)) {
      line_number = also_line;
      return fail("bad \"also\" line");
    }
    r.also.push_back(also);
  }
  out = std::move(r);
  return true;
}

bool Load_Replay(const std::string& path, Replay& out, std::string& error) {
  std::string text;
  if (!Read_Input(path, text, error)) return false;
  if (!Parse_Replay(text, out, error)) {
    // Puts the path in front, so the message reads as the path and then "line N: ...".
    error = sys::ShownPath(path) + ": " + error;
    return false;
  }
  return true;
}

bool Save_Replay(const std::string& path, const Replay& replay, std::string& error) {
  return Write_Output(path, Format_Replay(replay), error);
}

}  // namespace replay
