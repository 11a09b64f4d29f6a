#pragma once

#include "core/loading/scene_lifecycle.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Core::Cameras {

// Puts the headset camera on the placeholder camera beside it once its scene is initialised.
class DummyCameraAutoAttacher final : public Smeltry::Cogwork, public Loading::ISceneInitializedHandler {
    SMELTRY_TYPE(DummyCameraAutoAttacher, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<DummyCameraAutoAttacher>&) {}

    void HandleSceneInitialized() override;

  protected:
    void Awake() override;
};

}  // namespace Grimhollow::Core::Cameras
