#pragma once

namespace Grimhollow::App {

// The runner's way into an arcade run: from the hub, as the hub's arcade entrance leaves it, a
// fresh run starts at the arcade's first level. The hub's session ends first and its clean-up
// (the session destroyed, then the save written) runs behind the black screen before the hub goes.
class ArcadeDoor {
  public:
    static constexpr const char* kStartingMessage = "Starting an arcade run as the hub's entrance does";

    // Starts the run once the hub stands ready (its entry point has its session and no change of
    // scene runs). False, with the reason logged, when there is no such hub or the content names no
    // first arcade level.
    static bool StartFromHub();
};

}  // namespace Grimhollow::App
