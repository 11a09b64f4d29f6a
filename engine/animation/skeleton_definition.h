#pragma once

#include <string>
#include <vector>

#include "engine/data/asset.h"

namespace Smeltry {

template <class T>
class TypeBuilder;

// The bones an animation player's clips are authored for, by their paths below the animated
// object, root first. Kept by the player as its state.
class SkeletonDefinition final : public Asset {
    SMELTRY_TYPE(SkeletonDefinition, Asset)

  public:
    SkeletonDefinition() = default;
    static void Describe(TypeBuilder<SkeletonDefinition>& t);

    const std::vector<std::string>& Bones() const noexcept { return bones; }
    void SetBones(std::vector<std::string> value) { bones = std::move(value); }

  private:
    std::vector<std::string> bones;
};

}  // namespace Smeltry
