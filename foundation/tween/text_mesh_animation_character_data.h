#pragma once

#include <memory>
#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/math/color32.h"
#include "engine/ui/text.h"

namespace Grimhollow::Utils::Animation {

// One visible character of a text mesh, with operations on its four live vertices. The mesh data
// are shared with the text, so a record stays safe to use after the text is gone or rebuilt; a
// character whose vertices are no longer in its mesh is left alone.
struct TextMeshAnimationCharacterData {
    // The character's mesh as it was when its animation started: a copy when the animation pushes
    // positions, else the live mesh itself.
    std::shared_ptr<const Smeltry::TextMeshInfo> OriginalMeshInfo;
    std::shared_ptr<Smeltry::TextMeshInfo> MeshInfo;
    Smeltry::TextCharacterInfo CharacterInfo;
    int CharacterIndex = 0;

    // Puts the 4 positions back where they were at the start.
    void ResetVertices();
    glm::vec3 GetCenterPoint() const;
    void TranslateVertices(const glm::vec3& offset);
    // About the given origin, else about the centre point.
    void ScaleVertices(const glm::vec3& scale, std::optional<glm::vec3> origin = std::nullopt);
    void RotateVertices(const glm::quat& rotation, std::optional<glm::vec3> origin = std::nullopt);
    void SetColor(const Smeltry::Color32& color);
    // Red, green and blue kept; the alpha byte is the integer part of Clamp01(alpha) × 255.
    void SetAlpha(float alpha);

  private:
    bool HasVertices(const Smeltry::TextMeshInfo* mesh) const;
    bool HasColors() const;
};

}  // namespace Grimhollow::Utils::Animation
