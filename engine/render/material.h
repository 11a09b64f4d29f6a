#pragma once

#include <map>
#include <string>

#include "engine/math/color.h"

namespace Smeltry {

// A material's shader property values, by property id (see Shader::PropertyToID). A plain record:
// renderers share one through a shared pointer until one of them asks for its own copy.
class Material {
  public:
    Material() = default;
    explicit Material(std::string name) : name(std::move(name)) {}

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    bool HasFloat(int id) const { return floats.count(id) != 0; }
    // 0 for a property never set.
    float GetFloat(int id) const;
    float GetFloat(const std::string& propertyName) const;
    void SetFloat(int id, float value) { floats[id] = value; }
    void SetFloat(const std::string& propertyName, float value);

    bool HasColor(int id) const { return colors.count(id) != 0; }
    // Transparent black for a property never set.
    Color GetColor(int id) const;
    Color GetColor(const std::string& propertyName) const;
    void SetColor(int id, const Color& value) { colors[id] = value; }
    void SetColor(const std::string& propertyName, const Color& value);

  private:
    std::string name;
    std::map<int, float> floats;
    std::map<int, Color> colors;
};

}  // namespace Smeltry
