#pragma once

#include "foundation/scenes/scene_config.h"
#include "foundation/utils/ranged_value.h"

namespace Grimhollow::Core::Rendering {

// A scene set's slow-motion contrast range, handed to the cool-shot effect once the set has
// loaded.
class CssVisualSettingsSceneComponent : public Tarsk::SceneMagic::SceneConfigComponent {
    SMELTRY_TYPE(CssVisualSettingsSceneComponent, Tarsk::SceneMagic::SceneConfigComponent)
  public:
    static void Describe(Smeltry::TypeBuilder<CssVisualSettingsSceneComponent>& t);

    const Tarsk::Utils::RangedValue& ContrastRange() const { return contrastRange; }

  protected:
    void HandleSceneLoaded() override;

  private:
    Tarsk::Utils::RangedValue contrastRange{0.0f, 1.0f};
};

}  // namespace Grimhollow::Core::Rendering
