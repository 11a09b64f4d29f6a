#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "engine/data/asset.h"
#include "engine/math/color.h"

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

    // Values every material reads, by property id, for the whole process (no application run
    // resets them). A value never set reads 0, a zero vector or transparent black. Each kind is
    // kept apart: a float and an int of the same id are two values. After its first write an id
    // is written without allocating.
    static void SetGlobalFloat(int id, float value);
    static float GetGlobalFloat(int id);
    static void SetGlobalInt(int id, int value);
    static int GetGlobalInt(int id);
    static void SetGlobalVector(int id, const glm::vec4& value);
    static glm::vec4 GetGlobalVector(int id);
    static void SetGlobalColor(int id, const Color& value);
    static Color GetGlobalColor(int id);
};

}  // namespace Smeltry
