/*
 * Static entry point for requesting a cutscene load, with one count of requests shared by the
 * whole process and not reset here.
 */
#pragma once

#include <functional>

#include "core/config/content_library.h"
#include "engine/async/task.h"

namespace Grimhollow::Cutscenes {

class CutsceneScene {
  public:
    static Smeltry::Task<> LoadAsync(Config::CutsceneId cutsceneId, std::function<void()> cleanupHandler);
    static int LoadRequests() { return loadRequests; }

  private:
    static inline int loadRequests = 0;
};

}  // namespace Grimhollow::Cutscenes
