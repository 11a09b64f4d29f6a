/*
 * Binds the private settings block to the "renderingSettings" key, so a component entry in content
 * can fill it by name.
 */
#include "core/rendering/rendering_settings_scene_component.h"

#include "engine/reflect/type_registry.h"

namespace Grimhollow::Core::Rendering {

void RenderingSettingsSceneComponent::Describe(Smeltry::TypeBuilder<RenderingSettingsSceneComponent>& t) {
    t.Field("renderingSettings", &RenderingSettingsSceneComponent::renderingSettings);
}

}  // namespace Grimhollow::Core::Rendering
