#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>
#include "engine/reflect/type_registry.h"

#include "combat/animation/animation_group.h"
#include "engine/data/asset.h"
#include "engine/object/ref.h"

namespace Grimhollow::Gameplay::Animation {

struct AnimationMapData {
    SMELTRY_TYPE(AnimationMapData, void)

  public:
    static void Describe(Smeltry::TypeBuilder<AnimationMapData>& t);

    std::uint32_t animationType = 0;
    Smeltry::Ref<AnimationGroup> animationGroup;
};

// Which group a zombie model plays for each animation id, so variants share code and differ in
// clips. Shared by every zombie that uses it: the look-up is built once, on first use.
class AnimationMap final : public Smeltry::Asset {
    SMELTRY_TYPE(AnimationMap, Smeltry::Asset)

  public:
    static void Describe(Smeltry::TypeBuilder<AnimationMap>& t);

    const std::vector<AnimationMapData>& MapData() const { return mapData; }
    const std::unordered_map<std::uint32_t, Smeltry::Ref<AnimationGroup>>& GroupLookUp() const {
        return lookUp;
    }
    // Files every entry in list order; a repeated id throws ArgumentException.
    void UpdateLookUp();

    std::vector<AnimationMapData> mapData;

  private:
    std::unordered_map<std::uint32_t, Smeltry::Ref<AnimationGroup>> lookUp;
};

}  // namespace Grimhollow::Gameplay::Animation
