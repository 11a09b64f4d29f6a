#pragma once

#include <cstdint>

#include "engine/physics/layer_mask.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {

// Asks the sound engine to muffle what its object emits when geometry stands between it and the
// listeners. Only the settings are kept: the stand-in sound engine does not trace rays.
class AudioOcclusionEmitter : public Cogwork {
    SMELTRY_TYPE(AudioOcclusionEmitter, Cogwork)

  public:
    static void Describe(TypeBuilder<AudioOcclusionEmitter>& t) {
        t.Field("layerMask", &AudioOcclusionEmitter::layerMask_);
        t.Field("fadeTime", &AudioOcclusionEmitter::fadeTime_);
        t.Field("maxDistance", &AudioOcclusionEmitter::maxDistance_);
        t.Field("refreshInterval", &AudioOcclusionEmitter::refreshInterval_);
    }

    // The layers whose colliders block sound.
    LayerMask layerMask() const { return LayerMask(layerMask_); }
    void SetLayerMask(LayerMask mask) { layerMask_ = mask.value; }
    // Seconds over which a change of occlusion is faded in.
    float fadeTime() const { return fadeTime_; }
    void SetFadeTime(float seconds) { fadeTime_ = seconds; }
    // Listeners farther than this are not traced to; a negative distance has no limit.
    float maxDistance() const { return maxDistance_; }
    void SetMaxDistance(float metres) { maxDistance_ = metres; }
    // Seconds between two traces.
    float refreshInterval() const { return refreshInterval_; }
    void SetRefreshInterval(float seconds) { refreshInterval_ = seconds; }

  private:
    std::uint32_t layerMask_ = 0xffffffffu;
    float fadeTime_ = 0.5f;
    float maxDistance_ = -1.0f;
    float refreshInterval_ = 1.0f;
};

}  // namespace Smeltry
