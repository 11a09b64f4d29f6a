#pragma once

#include <functional>

#include "core/config/content_library.h"
#include "engine/async/task.h"

namespace Grimhollow::Cutscene {

// The change of scene into a cutscene; its clean-up saves the game after the caller's.
class CutsceneScene {
  public:
    static constexpr const char* kNoEntryPointMessage = "The cutscene scene has no CutsceneEntryPoint";

    static Smeltry::Task<> LoadAsync(Config::CutsceneId cutsceneId, std::function<void()> cleanupHandler);
    // The loader's initialisation step: prepares the loaded scene's entry point.
    static void Initialize();
    // The cutscene most recently asked for.
    static Config::CutsceneId LastRequested() { return lastRequested; }
    // How many changes into a cutscene were asked for since the start.
    static int LoadRequests() { return loadRequests; }

  private:
    static inline Config::CutsceneId lastRequested{};
    static inline int loadRequests = 0;
};

}  // namespace Grimhollow::Cutscene
