#include "core/rendering/css_visual_settings_scene_component.h"

#include "core/rendering/cool_shot_service_visualiser.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Core::Rendering {

void CssVisualSettingsSceneComponent::Describe(Smeltry::TypeBuilder<CssVisualSettingsSceneComponent>& t) {
    t.Field("contrastRange", &CssVisualSettingsSceneComponent::contrastRange);
}

void CssVisualSettingsSceneComponent::HandleSceneLoaded() {
    CoolShotServiceVisualiser::contrastRange = contrastRange;
    CoolShotServiceVisualiser::ResetShader();
}

}  // namespace Grimhollow::Core::Rendering
