#pragma once

#include <string>
#include <vector>

#include "engine/data/asset.h"

namespace Smeltry {

template <class T>
class TypeBuilder;

// Which transforms of a skeleton a layer drives (the upper body, say), by their paths below the
// animated object. Playback keeps it as the layer's state; nothing is posed headlessly.
class BodyMask final : public Asset {
    SMELTRY_TYPE(BodyMask, Asset)

  public:
    BodyMask() = default;
    static void Describe(TypeBuilder<BodyMask>& t);

    const std::vector<std::string>& TransformPaths() const noexcept { return transformPaths; }
    void SetTransformPaths(std::vector<std::string> paths) { transformPaths = std::move(paths); }

  private:
    std::vector<std::string> transformPaths;
};

}  // namespace Smeltry
