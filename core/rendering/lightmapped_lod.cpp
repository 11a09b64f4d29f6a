/*
 * Finds which level of the parent group holds this object's renderer, then copies lightmap
 * settings from level 0 to the renderers of that level, paired by position. It works once, in
 * Awake, so the group's levels must be filled before then; later changes to them are not followed.
 */
#include "core/rendering/lightmapped_lod.h"

#include <string>

#include "engine/object/debug.h"
#include "engine/render/lod_group.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Core::Rendering {

void LightmappedLOD::Awake() {
    currentRenderer = Smeltry::Ref<Smeltry::Renderer>(GetComponent<Smeltry::Renderer>());
    auto* group = GetComponentInParent<Smeltry::LODGroup>();
    if (group == nullptr || !currentRenderer) return;

    const std::vector<Smeltry::LOD>& lods = group->GetLODs();
    int level = -1;
    // The search does not stop at the first match, so a renderer listed in levels 1 and 2 counts
    // as level 2.
    for (std::size_t i = 0; i < lods.size(); ++i) {
        for (const auto& renderer : lods[i].renderers) {
            if (renderer.Get() == currentRenderer.Get()) level = static_cast<int>(i);
        }
    }
    if (level < 0) {
        Smeltry::Debug::Log("Lightmapped LOD : lod index not found on " + Name());
        return;
    }

    const std::vector<Smeltry::Ref<Smeltry::Renderer>>& baked = lods.front().renderers;
    const std::vector<Smeltry::Ref<Smeltry::Renderer>>& targets =
        lods[static_cast<std::size_t>(level)].renderers;
    for (std::size_t k = 0; k < targets.size(); ++k) {
        Smeltry::Renderer* target = targets[k].Get();
        if (target == nullptr) continue;
        // Levels may differ in length: with two baked renderers, k = 2 has no source and must not
        // index the list.
        Smeltry::Renderer* source = k < baked.size() ? baked[k].Get() : nullptr;
        if (source == nullptr) {
            // Level 0 has no renderer at this position: this one keeps its own settings.
#ifndef NDEBUG
            Smeltry::Debug::Log("Lightmapped LOD : Error setting lightmap settings on " + Name());
#endif
            continue;
        }
        // On level 0 source and target are the same renderer, so the copy changes nothing.
        target->SetLightProbeUsage(source->lightProbeUsage());
        target->SetLightmapIndex(source->lightmapIndex());
        target->SetLightmapScaleOffset(source->lightmapScaleOffset());
        target->SetRealtimeLightmapIndex(source->realtimeLightmapIndex());
        target->SetRealtimeLightmapScaleOffset(source->realtimeLightmapScaleOffset());
    }
}

}  // namespace Grimhollow::Core::Rendering
