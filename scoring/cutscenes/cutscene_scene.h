#pragma once

#include <functional>

#include "core/config/content_library.h"
#include "engine/async/shared_task.h"

namespace Grimhollow::Cutscenes {

// The change of scene into a cutscene; its clean-up runs the caller's handler and then saves.
class CutsceneScene {
  public:
    static Smeltry::SharedTask<> LoadAsync(Config::CutsceneId cutsceneId,
                                           std::function<void()> cleanupHandler);
    // The cutscene most recently asked for.
    static Config::CutsceneId LastRequested() { return lastRequested; }

  private:
    static inline Config::CutsceneId lastRequested{};
};

}  // namespace Grimhollow::Cutscenes
