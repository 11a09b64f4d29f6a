/*
 * Moves, scales, rotates and recolours the four vertices of one character in a mesh shared with
 * its text. Each operation first checks that the character's vertex range still lies inside the
 * mesh, because the text may have been rebuilt shorter since the record was made. Changes add up
 * on the live mesh until ResetVertices copies the starting positions back.
 */
#include "foundation/tween/text_mesh_animation_character_data.h"

#include <algorithm>
#include <cstddef>

namespace Grimhollow::Utils::Animation {

namespace {
constexpr int kVertices = 4;
}

// The whole quad must fit: a first vertex of 4 needs at least 8 vertices, so a mesh cut down to 4
// fails.
bool TextMeshAnimationCharacterData::HasVertices(const Smeltry::TextMeshInfo* mesh) const {
    const int first = CharacterInfo.VertexIndex();
    return mesh != nullptr && first >= 0 && first + kVertices <= mesh->VertexCount();
}

// Colours are a separate array, so its own size is checked instead of the vertex count.
bool TextMeshAnimationCharacterData::HasColors() const {
    const int first = CharacterInfo.VertexIndex();
    return MeshInfo && first >= 0 && first + kVertices <= static_cast<int>(MeshInfo->colors32.size());
}

// Both meshes are checked, since either may be absent or too short. Only positions are restored;
// colour and alpha stay as they are.
void TextMeshAnimationCharacterData::ResetVertices() {
    if (!HasVertices(MeshInfo.get()) || !HasVertices(OriginalMeshInfo.get())) return;
    const auto first = static_cast<std::ptrdiff_t>(CharacterInfo.VertexIndex());
    std::copy_n(OriginalMeshInfo->vertices.begin() + first, kVertices, MeshInfo->vertices.begin() + first);
}

// Averages the live corners, so the centre follows earlier moves. A character without vertices
// gives the zero vector.
glm::vec3 TextMeshAnimationCharacterData::GetCenterPoint() const {
    if (!HasVertices(MeshInfo.get())) return glm::vec3(0.0f);
    const auto first = static_cast<std::size_t>(CharacterInfo.VertexIndex());
    glm::vec3 sum(0.0f);
    for (std::size_t i = 0; i < kVertices; ++i) sum += MeshInfo->vertices[first + i];
    return sum / static_cast<float>(kVertices);
}

void TextMeshAnimationCharacterData::TranslateVertices(const glm::vec3& offset) {
    if (!HasVertices(MeshInfo.get())) return;
    const auto first = static_cast<std::size_t>(CharacterInfo.VertexIndex());
    for (std::size_t i = 0; i < kVertices; ++i) MeshInfo->vertices[first + i] += offset;
}

void TextMeshAnimationCharacterData::ScaleVertices(const glm::vec3& scale, std::optional<glm::vec3> origin) {
    if (!HasVertices(MeshInfo.get())) return;
    // The centre is fixed before the loop. Taken again inside it, it would shift as corners move
    // and distort the quad.
    const glm::vec3 o = origin ? *origin : GetCenterPoint();
    const auto first = static_cast<std::size_t>(CharacterInfo.VertexIndex());
    for (std::size_t i = 0; i < kVertices; ++i) {
        glm::vec3& p = MeshInfo->vertices[first + i];
        // Scales the distance from the origin: x = 6 about 9 with factor 2 becomes 9 + 2 × (−3) =
        // 3.
        p = o + scale * (p - o);
    }
}

void TextMeshAnimationCharacterData::RotateVertices(const glm::quat& rotation,
                                                    std::optional<glm::vec3> origin) {
    if (!HasVertices(MeshInfo.get())) return;
    // As in scaling, one origin taken before any corner moves serves the whole quad.
    const glm::vec3 o = origin ? *origin : GetCenterPoint();
    const auto first = static_cast<std::size_t>(CharacterInfo.VertexIndex());
    for (std::size_t i = 0; i < kVertices; ++i) {
        glm::vec3& p = MeshInfo->vertices[first + i];
        p = o + rotation * (p - o);
    }
}

// Overwrites the alpha as well, so an earlier SetAlpha is lost.
void TextMeshAnimationCharacterData::SetColor(const Smeltry::Color32& color) {
    if (!HasColors()) return;
    const auto first = static_cast<std::ptrdiff_t>(CharacterInfo.VertexIndex());
    std::fill_n(MeshInfo->colors32.begin() + first, kVertices, color);
}

void TextMeshAnimationCharacterData::SetAlpha(float alpha) {
    if (!HasColors()) return;
    // NaN falls to 0, so a broken easing hides the character instead of reading garbage.
    const float clamped = alpha > 0.0f ? std::min(alpha, 1.0f) : 0.0f;
    // The cast cuts off the fraction: 0.5 gives 127.5 and is stored as 127.
    const auto value = static_cast<std::uint8_t>(clamped * 255.0f);
    const auto first = static_cast<std::size_t>(CharacterInfo.VertexIndex());
    for (std::size_t i = 0; i < kVertices; ++i) MeshInfo->colors32[first + i].a = value;
}

}  // namespace Grimhollow::Utils::Animation
