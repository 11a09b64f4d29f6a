/*
 * Looks up shader property values by id. The overloads taking a name turn it into an id and call
 * the id versions, so both reach the same entry.
 */
#include "engine/render/material.h"

#include "engine/render/shader.h"

namespace Smeltry {

float Material::GetFloat(int id) const {
    // Uses find because operator[] would insert an entry: reading an unset property must not make
    // HasFloat true.
    const auto it = floats.find(id);
    return it == floats.end() ? 0.0f : it->second;
}

float Material::GetFloat(const std::string& propertyName) const {
    return GetFloat(Shader::PropertyToID(propertyName));
}

void Material::SetFloat(const std::string& propertyName, float value) {
    SetFloat(Shader::PropertyToID(propertyName), value);
}

Color Material::GetColor(int id) const {
    const auto it = colors.find(id);
    return it == colors.end() ? Color() : it->second;
}

Color Material::GetColor(const std::string& propertyName) const {
    return GetColor(Shader::PropertyToID(propertyName));
}

void Material::SetColor(const std::string& propertyName, const Color& value) {
    SetColor(Shader::PropertyToID(propertyName), value);
}

}  // namespace Smeltry
