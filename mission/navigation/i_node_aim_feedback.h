#pragma once

namespace Grimhollow::Gameplay::Sensors {

// What a node shows while the player's gaze rests on it.
class INodeAimFeedback {
  public:
    virtual ~INodeAimFeedback() = default;
    virtual void BeginFocus() = 0;
    virtual void EndFocus() = 0;
};

}  // namespace Grimhollow::Gameplay::Sensors
