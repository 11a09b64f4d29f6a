#pragma once

#include "engine/async/task.h"

namespace Grimhollow::Core::Loading {

// The moments of a scene change that scene components can hear. Receivers register with the scene
// broadcaster (and so must be engine objects); the scene loader and the stand-alone boot announce
// them in this order: initialised, then loading screen hidden.

// Sent once a scene set is loaded and its initialisers have run.
class ISceneInitializedHandler {
  public:
    virtual ~ISceneInitializedHandler() = default;
    virtual void HandleSceneInitialized() = 0;
};

// Sent once the loading screen has faded back in after a scene change.
class ILoadingScreenHiddenHandler {
  public:
    virtual ~ILoadingScreenHiddenHandler() = default;
    virtual void HandleLoadingScreenHidden() = 0;
};

// A scene's entry point that prepares the scene before it is shown.
class ISceneInitializerAsync {
  public:
    virtual ~ISceneInitializerAsync() = default;
    virtual Smeltry::Task<> InitializeSceneAsync() = 0;
};

class ISceneInitializer {
  public:
    virtual ~ISceneInitializer() = default;
    virtual void InitializeScene() = 0;
};

// What hides a scene change. Show fades to black and Hide fades back; the forms without a
// duration use the screen's own default.
class ILoadingScreen {
  public:
    virtual ~ILoadingScreen() = default;
    virtual Smeltry::Task<> Show() = 0;
    virtual Smeltry::Task<> Hide() = 0;
    virtual Smeltry::Task<> Show(float duration) = 0;
    virtual Smeltry::Task<> Hide(float duration) = 0;
};

}  // namespace Grimhollow::Core::Loading
