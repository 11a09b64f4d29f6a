#pragma once

#include <functional>

#include "engine/async/shared_task.h"
#include "engine/async/task.h"

namespace Grimhollow::LevelSummary {

// The change of scene into the level summary (its arcade variant while an arcade run is on), behind
// the black screen. Like every change it runs on by itself; the caller may await the handle.
class LevelSummaryScene {
  public:
    static Smeltry::SharedTask<> LoadAsync(std::function<void()> cleanupHandler);
    // Prepares the loaded scene; the loader awaits an arcade summary's own set-up.
    static Smeltry::Task<> InitializeAsync();

  private:
    static Smeltry::Task<> Run(std::function<void()> cleanupHandler);
};

}  // namespace Grimhollow::LevelSummary
