#pragma once

#include "core/cameras/post_effect_attributes.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Core::Cameras {

class DummyCamera;

// Hands a placeholder camera's colour-grading look to the post-effect controls on its own object.
class PostProcessSettingsHandler final : public Smeltry::Cogwork {
    SMELTRY_TYPE(PostProcessSettingsHandler, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<PostProcessSettingsHandler>&) {}

    // Swaps in the placeholder's lookup texture when it has colour-grading attributes.
    void InitializeCameraAttributes(DummyCamera* dummyCamera);

  protected:
    void Awake() override;

  private:
    Smeltry::Ref<IColorGradingControls> colorGradingControls;
};

}  // namespace Grimhollow::Core::Cameras
