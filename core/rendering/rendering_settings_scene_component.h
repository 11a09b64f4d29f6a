/*
 * Holds one scene set's rendering settings, filled by field name through Describe and readable
 * through Settings() from then on.
 */
#pragma once

#include "core/rendering/rendering_settings.h"
#include "foundation/scenes/scene_config.h"

namespace Grimhollow::Core::Rendering {

// A scene set's rendering settings, applied once the set has loaded.
class RenderingSettingsSceneComponent : public Tarsk::SceneMagic::SceneConfigComponent {
    SMELTRY_TYPE(RenderingSettingsSceneComponent, Tarsk::SceneMagic::SceneConfigComponent)
  public:
    static void Describe(Smeltry::TypeBuilder<RenderingSettingsSceneComponent>& t);

    const RenderingSettings& Settings() const { return renderingSettings; }

  protected:
    // Reading the content only fills the fields; the engine's state changes here.
    void HandleSceneLoaded() override { renderingSettings.Apply(); }

  private:
    RenderingSettings renderingSettings;
};

}  // namespace Grimhollow::Core::Rendering
