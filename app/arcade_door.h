#pragma once

namespace Grimhollow::App {

// The runner's way into an arcade run without the arcade's landing page, for the scenarios that
// play a run on its own.
class ArcadeDoor {
  public:
    static constexpr const char* kStartingMessage = "Starting an arcade run as the hub's entrance does";

    // From the hub, as the hub's arcade entrance leaves it, a fresh run starts at the arcade's
    // first level. The hub's session ends first and its clean-up (the session destroyed, then the
    // save written) runs behind the black screen before the hub goes. With `tutorialFirst` the run
    // starts at the arcade's tutorial level instead, as a yes to the tutorial question does. False,
    // with the reason logged, when there is no such hub or the content names no such level.
    static bool StartFromHub(bool tutorialFirst = false);
};

}  // namespace Grimhollow::App
