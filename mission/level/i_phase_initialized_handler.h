#pragma once

namespace Grimhollow::Gameplay {

// Told when a mission phase's scenes are loaded and about to be injected.
class IPhaseInitializedHandler {
  public:
    virtual ~IPhaseInitializedHandler() = default;
    virtual void HandlePhaseInitialized() = 0;
};

}  // namespace Grimhollow::Gameplay
