/*
 * Checks the per-character mesh operations on the second of two glyphs, so that a write outside
 * its own four vertices would show on the first. Setup pairs a copy of the mesh with the live one,
 * which lets ResetVertices undo each step between checks. The last test shrinks and then destroys
 * the text under a record that is still held.
 */
#include "foundation/tween/text_mesh_animation_character_data.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/math/quaternion.h"
#include "engine/testing/math_assertions.h"
#include "foundation/tween/text_animation_test_support.h"

namespace Grimhollow::Utils::Animation {
namespace {

using Smeltry::Testing::VecNear;

// The second character of "a<color=#0A141E28>b": its quad runs from (6, −2) to (12, 8).
class TextMeshAnimationCharacterDataTest : public Testing::TextAnimationFixture {
  protected:
    void SetUp() override {
        TextAnimationFixture::SetUp();
        text = MakeText("a<color=#0A141E28>b");
        const Smeltry::TextInfo& info = text->textInfo();
        mesh = info.meshInfo[Smeltry::Text::GlyphMesh];
        // The original must be a copy: if it were the live mesh, ResetVertices would have no
        // earlier positions to restore. Index 1 picks the b, as the colour tag takes up no
        // character entry.
        record = {std::make_shared<const Smeltry::TextMeshInfo>(*mesh), mesh, info.characterInfo[1], 1};
    }

    // The first glyph owns vertices 0 to 3, so the second starts at 4. Corner 0 is the lower left
    // and corner 2 the upper right.
    glm::vec3 V(int corner) const { return mesh->vertices[static_cast<std::size_t>(4 + corner)]; }

    Smeltry::Text* text = nullptr;
    std::shared_ptr<Smeltry::TextMeshInfo> mesh;
    TextMeshAnimationCharacterData record;
};

TEST_F(TextMeshAnimationCharacterDataTest, MovesOnlyItsOwnFourVerticesAndResetsThem) {
    EXPECT_TRUE(VecNear(record.GetCenterPoint(), {9.0f, 3.0f, 0.0f}));
    record.TranslateVertices({1.0f, 2.0f, 3.0f});
    EXPECT_TRUE(VecNear(V(0), {7.0f, 0.0f, 3.0f}));
    EXPECT_TRUE(VecNear(V(2), {13.0f, 10.0f, 3.0f}));
    // The neighbouring glyph must not have moved.
    EXPECT_TRUE(VecNear(mesh->vertices[0], {0.0f, -2.0f, 0.0f}));
    record.ResetVertices();
    EXPECT_TRUE(VecNear(V(0), {6.0f, -2.0f, 0.0f}));
    EXPECT_TRUE(VecNear(V(2), {12.0f, 8.0f, 0.0f}));
}

TEST_F(TextMeshAnimationCharacterDataTest, ScalesAndRotatesAboutTheCentreOrAGivenOrigin) {
    record.ScaleVertices({2.0f, 0.5f, 1.0f});
    // About the centre (9, 3), x goes from 6 to 9 + 2 × (−3) = 3 and y from −2 to 3 + 0.5 × (−5) =
    // 0.5.
    EXPECT_TRUE(VecNear(V(0), {3.0f, 0.5f, 0.0f}));
    EXPECT_TRUE(VecNear(V(2), {15.0f, 5.5f, 0.0f}));
    record.ResetVertices();
    // With its own lower left corner as origin that corner stays put, and the upper right goes to
    // 6 + 2 × 6 = 18 and −2 + 2 × 10 = 18.
    record.ScaleVertices(glm::vec3(2.0f), glm::vec3(6.0f, -2.0f, 0.0f));
    EXPECT_TRUE(VecNear(V(0), {6.0f, -2.0f, 0.0f}));
    EXPECT_TRUE(VecNear(V(2), {18.0f, 18.0f, 0.0f}));

    record.ResetVertices();
    const glm::quat quarterTurn = Smeltry::Quaternion::Euler(0.0f, 0.0f, 90.0f);
    record.RotateVertices(quarterTurn);
    // Turning about the centre leaves the centre where it was.
    EXPECT_TRUE(VecNear(record.GetCenterPoint(), {9.0f, 3.0f, 0.0f}));
    // The expected corner is its offset from the centre, (−3, −5), turned by the same quaternion,
    // so the test does not fix a turning direction itself.
    EXPECT_TRUE(
        VecNear(V(0), glm::vec3(9.0f, 3.0f, 0.0f) + quarterTurn * glm::vec3(-3.0f, -5.0f, 0.0f), 1e-4f));
    record.ResetVertices();
    record.RotateVertices(quarterTurn, glm::vec3(6.0f, -2.0f, 0.0f));
    EXPECT_TRUE(VecNear(V(0), {6.0f, -2.0f, 0.0f}));
}

TEST_F(TextMeshAnimationCharacterDataTest, SetAlphaClampsAndKeepsTheColour) {
    struct Case {
        float alpha;
        std::uint8_t expected;
    };
    // 0.999 gives 254.7 and 0.5 gives 127.5, which shows that the byte is cut off and not rounded.
    const Case cases[] = {{1.7f, 255},
                          {1.0f, 255},
                          {0.999f, 254},
                          {0.5f, 127},
                          {0.0f, 0},
                          {-1.0f, 0},
                          {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alpha);
        record.SetAlpha(c.alpha);
        for (int corner = 0; corner < 4; ++corner) {
            // Red, green and blue are the 0A, 14 and 1E of the colour tag; only the alpha changes
            // between cases.
            EXPECT_EQ(mesh->colors32[static_cast<std::size_t>(4 + corner)],
                      Smeltry::Color32(10, 20, 30, c.expected));
        }
        EXPECT_EQ(mesh->colors32[0], Smeltry::Color32(255, 255, 255, 255));
    }
    record.SetColor({1, 2, 3, 4});
    // Vertices 7 and 3 are the last corners of the two glyphs, so the fill must reach the end of
    // its own quad without touching the other.
    EXPECT_EQ(mesh->colors32[7], Smeltry::Color32(1, 2, 3, 4));
    EXPECT_EQ(mesh->colors32[3], Smeltry::Color32(255, 255, 255, 255));
}

// A record outlives a rebuild to a shorter text, or the text itself: it then leaves the mesh alone.
TEST_F(TextMeshAnimationCharacterDataTest, RecordWhoseVerticesAreGoneDoesNothing) {
    // The shorter text leaves 4 vertices, while the record still points at 4 to 7, so the calls
    // below must return without writing.
    text->SetText("a");
    text->ForceMeshUpdate();
    record.TranslateVertices(glm::vec3(1.0f));
    record.ScaleVertices(glm::vec3(2.0f));
    record.RotateVertices(Smeltry::Quaternion::Euler(0.0f, 0.0f, 90.0f));
    record.SetAlpha(0.0f);
    record.SetColor({});
    record.ResetVertices();
    // The rebuild changed the same mesh object that the record shares.
    EXPECT_EQ(mesh->VertexCount(), 4);
    EXPECT_TRUE(VecNear(mesh->vertices[0], {0.0f, -2.0f, 0.0f}));
    EXPECT_EQ(mesh->colors32[0], Smeltry::Color32(255, 255, 255, 255));
    // Without vertices the centre falls back to zero.
    EXPECT_TRUE(VecNear(record.GetCenterPoint(), glm::vec3(0.0f)));

    Smeltry::Object::DestroyImmediate(text->GetTrellin());
    text = MakeText("ab");
    record.TranslateVertices(glm::vec3(1.0f));  // still the old text's mesh, kept alive by the record
    EXPECT_TRUE(VecNear(DrawnVertex(*text, 1), {6.0f, -2.0f, 0.0f}));
}

}  // namespace
}  // namespace Grimhollow::Utils::Animation
