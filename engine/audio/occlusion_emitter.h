#pragma once

#include <cstdint>

#include "engine/reflect/type_registry.h"
#include "engine/runtime/cogwork.h"

namespace Smeltry {

// The sound engine's obstruction and occlusion of what its object plays: which physics layers
// block the sound, how fast a change fades in, how far away it is still worked out (-1: no limit)
// and how often it is looked at again. State only: headlessly nothing is ray-cast or muffled.
class OcclusionEmitter : public Cogwork {
    SMELTRY_TYPE(OcclusionEmitter, Cogwork)

  public:
    static void Describe(TypeBuilder<OcclusionEmitter>& t) {
        t.Field("layerMask", &OcclusionEmitter::layerMask);
        t.Field("fadeTime", &OcclusionEmitter::fadeTime);
        t.Field("maxDistance", &OcclusionEmitter::maxDistance);
        t.Field("refreshInterval", &OcclusionEmitter::refreshInterval);
    }

    std::int32_t layerMask = -1;
    float fadeTime = 0.5f;
    float maxDistance = -1.0f;
    float refreshInterval = 1.0f;
};

}  // namespace Smeltry
