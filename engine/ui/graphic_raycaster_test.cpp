#include "engine/ui/graphic_raycaster.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/testing/allocation_counter.h"
#include "engine/testing/engine_fixture.h"
#include "engine/testing/ui_rig.h"
#include "engine/ui/canvas_group.h"

namespace Smeltry {
namespace {

class GraphicRaycasterTest : public Testing::EngineFixture {
  protected:
    std::vector<std::string> HitNames(const glm::vec3& target) {
        rig->AimAt(target);
        PointerEventData data(rig->eventSystem);
        data.position = {rig->camera->pixelWidth() * 0.5f, rig->camera->pixelHeight() * 0.5f};
        std::vector<RaycastResult> results;
        rig->eventSystem->RaycastAll(data, results);
        std::vector<std::string> names;
        for (const auto& r : results) names.push_back(r.gameObject->Name());
        return names;
    }

    void SetUp() override {
        EngineFixture::SetUp();
        rig.emplace();
    }
    void TearDown() override {
        rig.reset();
        EngineFixture::TearDown();
    }

    std::optional<Testing::UiRig> rig;
};

// Hits are ordered by distance over every canvas: a canvas's sorting order does not let a farther
// graphic win over a nearer one. On one plane the graphic drawn later (the child) comes first.
TEST_F(GraphicRaycasterTest, HitsComeNearestFirstAcrossCanvases) {
    Canvas* far = rig->MakeCanvas("Far", 5.0f, 10);
    Canvas* near = rig->MakeCanvas("Near", 3.0f, 0);
    Testing::UiRig::MakeImage("FarImage", far->GetTransform(), {}, {3.0f, 3.0f});
    Image* panel = Testing::UiRig::MakeImage("Panel", near->GetTransform(), {}, {2.0f, 2.0f});
    Testing::UiRig::MakeImage("Button", panel->GetTransform(), {}, {1.0f, 1.0f});

    EXPECT_EQ(HitNames({0.0f, 0.0f, 1.0f}), (std::vector<std::string>{"Button", "Panel", "FarImage"}));
    // Outside the button, inside the panels.
    EXPECT_EQ(HitNames({0.7f, 0.0f, 3.0f}), (std::vector<std::string>{"Panel", "FarImage"}));
    // Past every rectangle.
    EXPECT_TRUE(HitNames({2.0f, 0.0f, 3.0f}).empty());
}

// What cannot be hit lets the ray through to the graphic behind it.
TEST_F(GraphicRaycasterTest, GraphicsThatCannotBeHitPassTheRayThrough) {
    struct Case {
        const char* name;
        std::function<void(Canvas*, Image*)> change;
    };
    const Case cases[] = {
        {"not a raycast target", [](Canvas*, Image* front) { front->SetRaycastTarget(false); }},
        {"group lets rays through",
         [](Canvas* canvas, Image*) {
             canvas->GetTrellin()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
         }},
        {"page faded out by a group of its own",
         [](Canvas*, Image* front) { front->GetTrellin()->AddComponent<CanvasGroup>()->SetAlpha(0.0f); }},
        {"graphic disabled", [](Canvas*, Image* front) { front->SetEnabled(false); }},
        {"object inactive", [](Canvas*, Image* front) { front->GetTrellin()->SetActive(false); }},
        {"canvas disabled", [](Canvas* canvas, Image*) { canvas->SetEnabled(false); }},
        {"raycaster disabled",
         [](Canvas* canvas, Image*) { canvas->GetComponent<GraphicRaycaster>()->SetEnabled(false); }},
        {"no rectangle",
         [](Canvas*, Image* front) { Object::DestroyImmediate(front->GetComponent<RectTransform>()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas* back = rig->MakeCanvas("BackCanvas", 6.0f);
        Testing::UiRig::MakeImage("Back", back->GetTransform(), {}, {2.0f, 2.0f});
        Canvas* front = rig->MakeCanvas("FrontCanvas", 3.0f);
        Image* frontImage = Testing::UiRig::MakeImage("Front", front->GetTransform(), {}, {2.0f, 2.0f});
        ASSERT_EQ(HitNames({0.0f, 0.0f, 1.0f}), (std::vector<std::string>{"Front", "Back"}));

        c.change(front, frontImage);
        EXPECT_EQ(HitNames({0.0f, 0.0f, 1.0f}), std::vector<std::string>{"Back"});

        Object::DestroyImmediate(back->GetTrellin());
        Object::DestroyImmediate(front->GetTrellin());
    }
}

// A page still fading keeps the ray for as long as any of it shows.
TEST_F(GraphicRaycasterTest, APageFadingOutTakesTheRayUntilItsAlphaReachesZero) {
    Canvas* canvas = rig->MakeCanvas("Canvas", 3.0f);
    Image* behind = Testing::UiRig::MakeImage("Behind", canvas->GetTransform(), {}, {2.0f, 2.0f});
    Image* page = Testing::UiRig::MakeImage("Page", canvas->GetTransform(), {}, {2.0f, 2.0f});
    auto* group = page->GetTrellin()->AddComponent<CanvasGroup>();
    for (const float alpha : {1.0f, 0.01f}) {
        group->SetAlpha(alpha);
        EXPECT_EQ(HitNames({0.0f, 0.0f, 1.0f}), (std::vector<std::string>{"Page", "Behind"})) << alpha;
    }
    group->SetAlpha(0.0f);
    EXPECT_EQ(HitNames({0.0f, 0.0f, 1.0f}), std::vector<std::string>{behind->GetTrellin()->Name()});
}

// A turned, scaled canvas is hit where its rectangle really is.
TEST_F(GraphicRaycasterTest, FollowsTheCanvasPose) {
    Canvas* canvas = rig->MakeCanvas("Turned", 0.0f);
    Transform* t = canvas->GetTransform();
    t->SetLocalPosition({2.0f, 0.0f, 2.0f});
    t->SetLocalRotation(Quaternion::Euler(0.0f, 45.0f, 0.0f));
    t->SetLocalScale({0.5f, 0.5f, 0.5f});
    Testing::UiRig::MakeImage("Wide", t, {}, {4.0f, 1.0f});  // 2 m wide, 0.5 m high in the world

    EXPECT_EQ(HitNames({2.0f, 0.0f, 2.0f}), std::vector<std::string>{"Wide"});
    EXPECT_EQ(HitNames({2.0f, 0.2f, 2.0f}), std::vector<std::string>{"Wide"});
    EXPECT_TRUE(HitNames({2.0f, 0.3f, 2.0f}).empty());
    // 0.9 m along the canvas's right from its centre is still inside; 1.1 m is not.
    const glm::vec3 right = t->Right();
    EXPECT_EQ(HitNames(glm::vec3(2.0f, 0.0f, 2.0f) + right * 0.9f), std::vector<std::string>{"Wide"});
    EXPECT_TRUE(HitNames(glm::vec3(2.0f, 0.0f, 2.0f) + right * 1.1f).empty());
}

// A pointer over a menu casts every frame: once a cast like it has been made, casting again over
// every canvas allocates nothing, and still finds the same graphics.
TEST_F(GraphicRaycasterTest, ACastMadeAgainAllocatesNothing) {
    Canvas* menu = rig->MakeCanvas("Menu", 3.0f);
    Canvas* behind = rig->MakeCanvas("Behind", 5.0f);
    Image* panel = Testing::UiRig::MakeImage("Panel", menu->GetTransform(), {}, {2.0f, 2.0f});
    for (const char* name : {"Button", "Label", "Icon"})
        Testing::UiRig::MakeImage(name, panel->GetTransform());
    Testing::UiRig::MakeImage("Wall", behind->GetTransform(), {}, {3.0f, 3.0f});
    rig->AimAt({0.0f, 0.0f, 1.0f});
    PointerEventData data(rig->eventSystem);
    data.position = {rig->camera->pixelWidth() * 0.5f, rig->camera->pixelHeight() * 0.5f};
    std::vector<RaycastResult> results;
    rig->eventSystem->RaycastAll(data, results);
    const std::size_t hits = results.size();
    ASSERT_EQ(hits, 5u);

    Testing::AllocationCounter counter;
    rig->eventSystem->RaycastAll(data, results);
    EXPECT_EQ(counter.Allocations(), 0u);
    EXPECT_EQ(results.size(), hits);
}

}  // namespace
}  // namespace Smeltry
