/*
 * Picks one set of foveation, render scale and skin weights for the running headset and writes it
 * to the vendor runtime, the XR settings and the quality settings. CaptureDefaultState must run
 * before the first Apply: it reads the live scale and weights into class-wide defaults, which
 * Apply puts back when a set has no override. Captured later, an earlier set's override would pass
 * for the default.
 */
#include "core/rendering/rendering_settings.h"

#include "core/platform/platform_utility.h"
#include "core/rendering/oculus_xr.h"
#include "engine/reflect/type_registry.h"
#include "engine/xr/xr_management.h"

namespace Grimhollow::Core::Rendering {

using Platform::PlatformUtility;

void RenderingSettings::Describe(Smeltry::TypeBuilder<RenderingSettings>& t) {
    t.Field("quest1OverrideSettings", &RenderingSettings::quest1OverrideSettings).Public();
    t.Field("quest2OverrideSettings", &RenderingSettings::quest2OverrideSettings).Public();
    t.Field("quest1FoveationLevel", &RenderingSettings::quest1FoveationLevel).Public();
    t.Field("quest2FoveationLevel", &RenderingSettings::quest2FoveationLevel).Public();
    t.Field("quest1RenderScale", &RenderingSettings::quest1RenderScale).Public();
    t.Field("quest2RenderScale", &RenderingSettings::quest2RenderScale).Public();
    t.Field("quest1SkinWeights", &RenderingSettings::quest1SkinWeights).Public();
    t.Field("quest2SkinWeights", &RenderingSettings::quest2SkinWeights).Public();
}

void RenderingSettings::CaptureDefaultState() {
    // The foveation default is chosen by model, not read from the runtime; on other devices
    // defaultFfr keeps the value it had.
    if (PlatformUtility::IsOculusQuest1()) {
        defaultFfr = FFRLevel::Max;
    } else if (PlatformUtility::IsOculusQuest2()) {
        defaultFfr = FFRLevel::High;
    }
    defaultRenderScale = Smeltry::XRSettings::eyeTextureResolutionScale();
    defaultSkinWeights = Smeltry::QualitySettings::skinWeights();
}

void RenderingSettings::Apply() const {
    // The model and its own flag must both match: a Quest 2 with only quest1OverrideSettings on
    // falls through to the defaults.
    if (PlatformUtility::IsOculusQuest1() && quest1OverrideSettings) {
        ApplyValues(quest1FoveationLevel, quest1RenderScale, quest1SkinWeights);
        return;
    }
    if (PlatformUtility::IsOculusQuest2() && quest2OverrideSettings) {
        ApplyValues(quest2FoveationLevel, quest2RenderScale, quest2SkinWeights);
        return;
    }
    // Off a Quest the foveation level is left alone, while scale and weights are still restored.
    if (PlatformUtility::IsAnyOculusQuest()) OculusXr::SetFoveationLevel(static_cast<int>(defaultFfr));
    Smeltry::XRSettings::SetEyeTextureResolutionScale(defaultRenderScale);
    Smeltry::QualitySettings::SetSkinWeights(defaultSkinWeights);
}

void RenderingSettings::ApplyValues(FFRLevel foveation, float renderScale, Smeltry::SkinWeights skinWeights) {
    OculusXr::SetFoveationLevel(static_cast<int>(foveation));
    Smeltry::XRSettings::SetEyeTextureResolutionScale(renderScale);
    Smeltry::QualitySettings::SetSkinWeights(skinWeights);
}

}  // namespace Grimhollow::Core::Rendering
