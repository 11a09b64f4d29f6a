#pragma once

namespace Tarsk::Utils {

// Receives the scene broadcaster's scene-initialised broadcast, sent once a scene has loaded and
// its initialisation handlers have run.
class ISceneInitializedHandler {
  public:
    virtual ~ISceneInitializedHandler() = default;
    virtual void HandleSceneInitialized() = 0;
};

}  // namespace Tarsk::Utils
