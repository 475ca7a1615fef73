// driver.cpp -- snapshots, fresh starts and alerts for either game's driver,
// built into each game's module.
#include "tools/replay/driver.h"

#include <cstdio>
#include <cstdlib>

namespace replay {

namespace {

// One snapshot: the globals' kept bytes one after another, the platform, and
// the setup it was made under (its clock step per pass goes on after a restore).
struct Saved {
  std::vector<unsigned char> globals;
  SysHeadlessSnapshot platform;
  Setup setup;
};

}  // namespace

void Driver::Begin_Headless(const Setup& setup, const BeginOptions& options) {
  setup_ = setup;
  passes_ = 0;
  SysHeadlessOptions headless;
  headless.start_us = setup.clock.start_us;
  headless.seed = setup.seed;
  headless.us_per_clock_read = setup.clock.read_us;
  headless.us_per_pump = setup.clock.pump_us;
  headless.pictures = options.pictures;
  headless.draw = options.draw;
  SysHeadlessBegin(headless);
  for (const Global& g : Globals()) std::memset(g.at, 0, g.size);
}

void Driver::Save(Snapshot& into) const {
  auto saved = std::make_shared<Saved>();
  size_t total = 0;
  for (const Global& g : Globals()) total += g.kept;
  saved->globals.resize(total);
  unsigned char* to = saved->globals.data();
  for (const Global& g : Globals()) {
    std::memcpy(to, g.at, g.kept);
    to += g.kept;
    // What a snapshot leaves out must be the zeros it will find on restore.
    const auto* rest = static_cast<const unsigned char*>(g.at) + g.kept;
    for (size_t i = 0; i < g.size - g.kept; ++i) {
      if (rest[i] != 0) {
        std::fprintf(stderr, "replay: %s was written beyond its kept part\n", g.name);
        std::abort();
      }
    }
  }
  SysHeadlessSave(saved->platform);
  saved->setup = setup_;
  into.state = std::move(saved);
  into.passes = passes_;
}

void Driver::Restore(const Snapshot& from) {
  const auto* saved = static_cast<const Saved*>(from.state.get());
  if (saved == nullptr) {
    std::fprintf(stderr, "replay: a restore from an empty snapshot\n");
    std::abort();
  }
  const unsigned char* at = saved->globals.data();
  for (const Global& g : Globals()) {
    std::memcpy(g.at, at, g.kept);
    at += g.kept;
  }
  SysHeadlessRestore(saved->platform);
  setup_ = saved->setup;
  passes_ = from.passes;
}

std::vector<std::string> Driver::Alerts() const {
  std::vector<std::string> titles;
  for (int i = 0; i < SysHeadlessAlertCount(); ++i) titles.push_back(SysHeadlessAlert(i).title);
  return titles;
}

}  // namespace replay
