#pragma once

namespace Grimhollow::Core::Rendering {

// The game's bridge to the headset vendor's runtime for foveation. Levels are FFRLevel values as
// integers.
class OculusXr {
  public:
    static int GetFoveationLevel();
    static void SetFoveationLevel(int level);
};

}  // namespace Grimhollow::Core::Rendering
