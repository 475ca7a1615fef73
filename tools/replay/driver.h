// driver.h -- what both games' drivers share inside their modules: the
// headless platform started from a setup, snapshots of every global and of
// the platform, the alert log, and the module's one entry point.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "tools/replay/game.h"

namespace replay {

class Driver : public Game {
 public:
  void Save(Snapshot& into) const override;
  void Restore(const Snapshot& from) override;
  uint64_t Passes() const override { return passes_; }
  std::vector<std::string> Alerts() const override;

 protected:
  // The headless platform for the setup, and every global zeroed.
  void Begin_Headless(const Setup& setup, const BeginOptions& options);
  uint64_t passes_ = 0;
  Setup setup_;
};

// The columns of a board layer that a level reaches (x 0..40, and rules look
// two cells past the interior); the rest stays 0 for the whole run.
constexpr size_t kLayerColumnsKept = 44;

}  // namespace replay

// The module's entry point: a new driver of its game.
extern "C" replay::Game* Replay_Make_Game();
