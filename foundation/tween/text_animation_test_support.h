/*
 * Gives text animation tests a label with known glyph positions and access to the mesh that is
 * drawn.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/scene/trellin.h"
#include "engine/ui/text.h"
#include "foundation/tween/abstract_cascading_text_animation.h"
#include "foundation/tween/tween_test_support.h"

namespace Grimhollow::Utils::Animation::Testing {

// Tests compare against fixed coordinates, so they depend on the font size set in MakeText.
class TextAnimationFixture : public VORN::Tween::Testing::TweenFixture {
  protected:
    // Font size 10: glyph i spans x 6i..6i+6 and y −2..8.
    Smeltry::Text* MakeText(const std::string& value) {
        auto* text = Smeltry::Trellin::Create("Label")->AddComponent<Smeltry::Text>();
        text->SetFontSize(10.0f);
        text->SetText(value);
        // Builds the mesh at once, so a test can read vertices without running a frame first.
        text->ForceMeshUpdate();
        return text;
    }

    // Each glyph has four consecutive vertices: character 1, corner 2 is vertex 6. The reference
    // points into the mesh, so read it before the text is rebuilt.
    static const glm::vec3& DrawnVertex(const Smeltry::Text& text, int character, int corner = 0) {
        return text.DrawnMesh(Smeltry::Text::GlyphMesh)
            .vertices[static_cast<std::size_t>(4 * character + corner)];
    }
    static const Smeltry::Color32& DrawnColor(const Smeltry::Text& text, int character, int corner = 0) {
        return text.DrawnMesh(Smeltry::Text::GlyphMesh)
            .colors32[static_cast<std::size_t>(4 * character + corner)];
    }
};

}  // namespace Grimhollow::Utils::Animation::Testing
