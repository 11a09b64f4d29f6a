#pragma once

#include <string>

#include "engine/data/asset.h"

namespace Smeltry {

// A shader, as configuration names it by path or GUID. Nothing is compiled headlessly: a shader's
// identity is its asset path.
class Shader final : public Asset {
    SMELTRY_TYPE(Shader, Asset)

  public:
    Shader() = default;

    // The id of a shader property name: the same name gives the same id for the rest of the run,
    // so callers look a name up once and keep the id.
    static int PropertyToID(const std::string& name);
};

}  // namespace Smeltry
