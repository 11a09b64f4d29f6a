/*
 * Hands the scene set's contrast range to the cool-shot visualiser's class-wide value once the
 * scene has loaded, then resets the effect, so the reset happens with the new range already in
 * place.
 */
#include "core/rendering/css_visual_settings_scene_component.h"

#include "engine/reflect/type_registry.h"
#include "scoring/coolshots/cool_shot_service_visualiser.h"

namespace Grimhollow::Core::Rendering {

void CssVisualSettingsSceneComponent::Describe(Smeltry::TypeBuilder<CssVisualSettingsSceneComponent>& t) {
    t.Field("contrastRange", &CssVisualSettingsSceneComponent::contrastRange);
}

void CssVisualSettingsSceneComponent::HandleSceneLoaded() {
    Gameplay::CoolShots::CoolShotServiceVisualiser::contrastRange = contrastRange;
    Gameplay::CoolShots::CoolShotServiceVisualiser::ResetShader();
}

}  // namespace Grimhollow::Core::Rendering
