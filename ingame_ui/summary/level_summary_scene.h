#pragma once

#include <functional>

#include "engine/async/shared_task.h"

namespace Grimhollow::Gameplay::UI {

// The change of scene into the level summary (the arcade one while an arcade run is on).
class LevelSummaryScene {
  public:
    static Smeltry::SharedTask<> LoadAsync(std::function<void()> cleanupHandler);
};

}  // namespace Grimhollow::Gameplay::UI
