#pragma once

#include "core/rendering/ffr_level.h"
#include "engine/render/quality_settings.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Core::Rendering {

// Foveation, eye-texture resolution scale and skin weights per headset model, for one scene set.
// A set that overrides nothing for the running headset puts back what start-up chose.
class RenderingSettings {
  public:
    static void Describe(Smeltry::TypeBuilder<RenderingSettings>& t);

    // Keeps the state start-up chose for this headset, for sets without overrides. Called by the
    // platform layer once it has set the quality level.
    static void CaptureDefaultState();
    // Applies the settings for the running headset.
    void Apply() const;

    static FFRLevel DefaultFfr() { return defaultFfr; }
    static float DefaultRenderScale() { return defaultRenderScale; }
    static Smeltry::SkinWeights DefaultSkinWeights() { return defaultSkinWeights; }

    bool quest1OverrideSettings = false;
    bool quest2OverrideSettings = false;
    FFRLevel quest1FoveationLevel = FFRLevel::Max;
    FFRLevel quest2FoveationLevel = FFRLevel::High;
    float quest1RenderScale = 1.0f;
    float quest2RenderScale = 1.0f;
    Smeltry::SkinWeights quest1SkinWeights = Smeltry::SkinWeights::TwoBones;
    Smeltry::SkinWeights quest2SkinWeights = Smeltry::SkinWeights::TwoBones;

  private:
    static void ApplyValues(FFRLevel foveation, float renderScale, Smeltry::SkinWeights skinWeights);

    static inline FFRLevel defaultFfr = FFRLevel::Max;
    static inline float defaultRenderScale = 1.0f;
    static inline Smeltry::SkinWeights defaultSkinWeights = Smeltry::SkinWeights::TwoBones;
};

}  // namespace Grimhollow::Core::Rendering
