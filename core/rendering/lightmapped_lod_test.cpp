/*
 * Builds a group whose level 0 has two renderers with distinct lightmap values, then checks what
 * adding the component does to the group's renderers. The component does its work as it is added,
 * so each test sets up the levels first and reads the results straight after. The log is checked
 * too, because skipped positions and unlisted renderers give different messages.
 */
#include "core/rendering/lightmapped_lod.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/lod_group.h"
#include "engine/render/renderer.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"

namespace Grimhollow::Core::Rendering {
namespace {

using Smeltry::Renderer;

// A group with two baked renderers at level 0; tests build the other levels.
class LightmappedLODTest : public Smeltry::Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        group = Smeltry::Trellin::Create("Crate")->AddComponent<Smeltry::LODGroup>();
        for (int k = 0; k < 2; ++k) {
            // The values depend on k, so a copy from the wrong position shows: the lightmap
            // indices are 3 and 4, the realtime ones 7 and 8.
            Renderer* r = Part("Baked" + std::to_string(k));
            r->SetLightProbeUsage(Smeltry::LightProbeUsage::Off);
            r->SetLightmapIndex(3 + k);
            r->SetLightmapScaleOffset({0.5f, 0.25f, 0.1f * static_cast<float>(k), 0.2f});
            r->SetRealtimeLightmapIndex(7 + k);
            r->SetRealtimeLightmapScaleOffset({0.3f, 0.3f, 0.4f, 0.5f * static_cast<float>(k)});
            baked.push_back(r);
        }
    }

    // The part is parented under the group because the component looks for its group among its
    // parents.
    Renderer* Part(const std::string& name) {
        return Smeltry::Trellin::Create(name, group->GetTransform())->AddComponent<Renderer>();
    }
    static Smeltry::LOD Level(const std::vector<Renderer*>& renderers) {
        Smeltry::LOD lod;
        for (Renderer* r : renderers) lod.renderers.emplace_back(r);
        return lod;
    }
    // Compares the five settings the component copies; a setting added to the copy needs adding
    // here too.
    static bool SameLighting(const Renderer& a, const Renderer& b) {
        return a.lightProbeUsage() == b.lightProbeUsage() && a.lightmapIndex() == b.lightmapIndex() &&
               a.lightmapScaleOffset() == b.lightmapScaleOffset() &&
               a.realtimeLightmapIndex() == b.realtimeLightmapIndex() &&
               a.realtimeLightmapScaleOffset() == b.realtimeLightmapScaleOffset();
    }

    Smeltry::LODGroup* group = nullptr;
    std::vector<Renderer*> baked;
};

TEST_F(LightmappedLODTest, ALowerLevelTakesLevelZerosLightingByPosition) {
    Renderer* low0 = Part("Low0");
    Renderer* low1 = Part("Low1");
    group->SetLODs({Level(baked), Level({low0, low1})});
    // One component on Low1 serves the whole level: Low0 gets its settings as well.
    low1->GetTrellin()->AddComponent<LightmappedLOD>();
    EXPECT_TRUE(SameLighting(*low0, *baked[0]));
    EXPECT_TRUE(SameLighting(*low1, *baked[1]));
    EXPECT_EQ(baked[0]->lightmapIndex(), 3) << "level 0 is left as baked";
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(LightmappedLODTest, OnLevelZeroItChangesNothing) {
    group->SetLODs({Level(baked), Level({Part("Low0")})});
    // The component's own level is level 0 here, so each renderer is its own source.
    baked[1]->GetTrellin()->AddComponent<LightmappedLOD>();
    EXPECT_EQ(baked[0]->lightmapIndex(), 3);
    EXPECT_EQ(baked[1]->lightmapIndex(), 4);
    EXPECT_EQ(baked[1]->realtimeLightmapScaleOffset(), glm::vec4(0.3f, 0.3f, 0.4f, 0.5f));
}

// Positions level 0 has no renderer for keep their own settings; the others are still copied.
TEST_F(LightmappedLODTest, PositionsWithoutABakedRendererAreSkipped) {
    Renderer* low0 = Part("Low0");
    Renderer* low1 = Part("Low1");
    Renderer* low2 = Part("Low2");
    Smeltry::LOD first = Level(baked);
    // Level 1 gets three positions against one usable source: position 1 is null in level 0, and
    // position 2 lies past its end.
    first.renderers[1] = nullptr;
    group->SetLODs({first, Level({low0, low1, low2})});
    low0->GetTrellin()->AddComponent<LightmappedLOD>();
    EXPECT_TRUE(SameLighting(*low0, *baked[0]));
    // A renderer whose lightmap index was not set reports -1, so -1 means nothing was copied.
    EXPECT_EQ(low1->lightmapIndex(), -1);
    EXPECT_EQ(low2->lightmapIndex(), -1);
#ifndef NDEBUG
    // There is one message for each skipped position, and both name the component's object, not
    // the skipped renderer. Builds with NDEBUG do not log them.
    EXPECT_EQ(log.Messages(Smeltry::LogType::Log),
              (std::vector<std::string>{"Lightmapped LOD : Error setting lightmap settings on Low0",
                                        "Lightmapped LOD : Error setting lightmap settings on Low0"}));
#endif
}

TEST_F(LightmappedLODTest, ARendererInNoLevelIsReportedAndLeftAlone) {
    group->SetLODs({Level(baked)});
    Renderer* stray = Part("Stray");
    stray->GetTrellin()->AddComponent<LightmappedLOD>();
    EXPECT_EQ(log.Messages(Smeltry::LogType::Log),
              (std::vector<std::string>{"Lightmapped LOD : lod index not found on Stray"}));
    EXPECT_EQ(stray->lightmapIndex(), -1);

    // Without a group, or without a renderer, there is nothing to do and nothing to say.
    log.Clear();
    // Loose has a renderer but no group above it, Bare a group but no renderer; both leave Awake
    // before the level search, so the not-found message does not appear either.
    Smeltry::Trellin::Create("Loose")->AddComponent<Renderer>()->GetTrellin()->AddComponent<LightmappedLOD>();
    Smeltry::Trellin::Create("Bare", group->GetTransform())->AddComponent<LightmappedLOD>();
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
}  // namespace Grimhollow::Core::Rendering
