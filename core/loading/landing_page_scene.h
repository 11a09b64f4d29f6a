#pragma once

#include <functional>

#include "engine/async/shared_task.h"
#include "engine/async/task.h"

namespace Grimhollow::Core::Loading {

// The change of scene into the landing page (the arcade one while an arcade run is on). Like every
// change, it starts at once and runs as the scene loader's own flow; the caller awaits the handle.
class LandingPageScene {
  public:
    static Smeltry::SharedTask<> LoadAsync(std::function<void()> cleanupHandler = {});
    // The fall-back of a failed scene change, started and left to run; quits when there is no
    // landing page to go to.
    static void LoadAsRecovery();

  private:
    static Smeltry::Task<> Run(std::function<void()> cleanupHandler, bool recovery);
};

// The change of scene into the hub. Its clean-up always saves the game.
class HubScene {
  public:
    static Smeltry::SharedTask<> LoadAsync(std::function<void()> cleanupHandler = {});
    // Finds the hub's entry point among the loaded objects and prepares it.
    static Smeltry::Task<> Initialize();

  private:
    static Smeltry::Task<> Run(std::function<void()> cleanupHandler);
};

}  // namespace Grimhollow::Core::Loading
