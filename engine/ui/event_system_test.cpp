/*
 * Tests the event system at three levels: selection and its events, the choice of which system and
 * module run each frame, and a complete menu loaded from a scene file and worked by a pointer.
 * Selection handlers write to a shared journal, so that the order of events can be compared as one
 * list, and a counting module shows how often Process() was called. The menu test goes through
 * raycasting, hover, press, click and drag together.
 */
#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/testing/allocation_counter.h"
#include "engine/testing/content_root_fixture.h"
#include "engine/testing/engine_fixture.h"
#include "engine/testing/test_pointer_input_module.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"

namespace Smeltry {
namespace {

// Shared by the recorders in a test, so events on different objects end up in one sequence. It
// outlives a test, which is why SetUp clears it.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class SelectionRecorder : public Cogwork, public ISelectHandler, public IDeselectHandler {
  public:
    // When set, OnSelect tries to select this object from inside the select event, which is the
    // nested call the event system refuses.
    Trellin* selectOnSelect = nullptr;
    void OnSelect(BaseEventData& data) override {
        Journal().push_back("select " + GetTrellin()->Name());
        if (selectOnSelect != nullptr) data.eventSystem()->SetSelectedGameObject(selectOnSelect);
    }
    void OnDeselect(BaseEventData&) override { Journal().push_back("deselect " + GetTrellin()->Name()); }
};

// Counts the calls it gets from the event system, and does no input work.
class CountingModule : public BaseInputModule {
  public:
    int processed = 0;
    void Process() override { ++processed; }
};

class EventSystemTest : public Testing::ContentRootFixture {
  protected:
    void SetUp() override {
        ContentRootFixture::SetUp();
        Journal().clear();
    }
};

// Selecting sends deselect to the old selection and select to the new, once each; selecting from
// inside those handlers is refused.
TEST_F(EventSystemTest, SelectionMovesWithItsEvents) {
    auto* system = Trellin::Create("EventSystem")->AddComponent<EventSystem>();
    Trellin* a = Trellin::Create("A");
    Trellin* b = Trellin::Create("B");
    a->AddComponent<SelectionRecorder>();
    auto* bRecorder = b->AddComponent<SelectionRecorder>();
    EXPECT_EQ(EventSystem::current(), system);

    system->SetSelectedGameObject(a);
    // Selecting the object that is already selected sends nothing, so the journal holds a single
    // "select A".
    system->SetSelectedGameObject(a);
    system->SetSelectedGameObject(b);
    system->SetSelectedGameObject(nullptr);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"select A", "deselect A", "select B", "deselect B"}));

    Journal().clear();
    bRecorder->selectOnSelect = a;
    system->SetSelectedGameObject(b);
    // B was recorded as the selection before its handler ran, so refusing the nested call leaves B
    // selected. A gets no event at all.
    EXPECT_EQ(system->currentSelectedGameObject(), b);
    EXPECT_EQ(Journal(), std::vector<std::string>{"select B"});
    EXPECT_EQ(log.Errors(),
              std::vector<std::string>{"Attempting to select while already selecting an object."});

    Object::DestroyImmediate(b);
    // The selection is held as a Ref, which reads as null once its object is destroyed.
    EXPECT_EQ(system->currentSelectedGameObject(), nullptr);
}

// Only the current event system runs its input module, once a frame; when it goes, the one
// enabled before it takes over.
TEST_F(EventSystemTest, CurrentSystemRunsItsModuleEachFrame) {
    Trellin* first = Trellin::Create("First");
    auto* firstSystem = first->AddComponent<EventSystem>();
    auto* firstModule = first->AddComponent<CountingModule>();
    Trellin* second = Trellin::Create("Second");
    auto* secondSystem = second->AddComponent<EventSystem>();
    // Added before secondModule, so the look-up comes to it first and has to pass over it because
    // it is disabled.
    auto* disabledModule = second->AddComponent<CountingModule>();
    auto* secondModule = second->AddComponent<CountingModule>();
    disabledModule->SetEnabled(false);

    EXPECT_EQ(EventSystem::current(), secondSystem);
    EXPECT_EQ(secondSystem->currentInputModule(), secondModule);
    RunFrames(3);
    EXPECT_EQ(secondModule->processed, 3);
    // The first system is enabled too and has a module of its own, but it is not the current one,
    // so its Update() does nothing.
    EXPECT_EQ(firstModule->processed, 0);

    secondSystem->SetEnabled(false);
    EXPECT_EQ(EventSystem::current(), firstSystem);
    RunFrames(2);
    // The counts carry on from the first run: two frames for the first module, and the second
    // stays at the three it had.
    EXPECT_EQ(firstModule->processed, 2);
    EXPECT_EQ(secondModule->processed, 3);
}

// The current system looks its module up on every frame of every menu: the look-up allocates
// nothing, whichever of the object's modules is the enabled one.
TEST_F(EventSystemTest, FindingTheCurrentModuleAllocatesNothing) {
    Trellin* object = Trellin::Create("EventSystem");
    auto* system = object->AddComponent<EventSystem>();
    auto* disabledModule = object->AddComponent<CountingModule>();
    auto* module = object->AddComponent<CountingModule>();
    disabledModule->SetEnabled(false);

    // Created after the objects and components, so their allocations are not counted.
    Testing::AllocationCounter counter;
    EXPECT_EQ(system->currentInputModule(), module);
    EXPECT_EQ(counter.Allocations(), 0u);
}

// A menu built from a scene file: a world-space canvas with its event camera, a button drawn by
// an image with a sprite, and a slider; a laser pointer clicks the one and drags the other.
TEST_F(EventSystemTest, SceneFileBuildsAMenuThePointerOperates) {
    // Written before the scene is loaded, because the image in the scene refers to this sprite by
    // path.
    Write("Game/UI/Panel.asset.json", R"({"type": "Sprite", "fields": {}})");
    // The canvas lies at z = 2 with Play 1 above its centre and Volume 1 below, which gives the
    // points aimed at further down. The camera is tied to the canvas by its id "eye", and the
    // image to the button by "playImage". The fillAmount of 1.5 is out of range on purpose.
    Write("Game/Scenes/Menu.smeltry", R"({"objects": [
      {"name": "Pointer", "components": [
        {"type": "Camera", "id": "eye", "fields": {"pixelWidth": 1000, "pixelHeight": 1000}}]},
      {"name": "EventSystem", "components": [{"type": "EventSystem", "fields": {"pixelDragThreshold": 5}}]},
      {"name": "Menu", "transform": {"position": [0, 0, 2]}, "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [4, 4], "pivot": [0.5, 0.5]}},
        {"type": "Canvas", "fields": {"renderMode": "WorldSpace", "worldCamera": {"ref": "eye"}, "sortingOrder": 2}},
        {"type": "GraphicRaycaster"}],
       "children": [
        {"name": "Play", "transform": {"position": [0, 1, 0]}, "components": [
          {"type": "RectTransform", "fields": {"sizeDelta": [2, 0.5]}},
          {"type": "Image", "id": "playImage", "fields": {"color": [1, 0.5, 0, 1], "raycastTarget": true,
            "sprite": {"path": "Game/UI/Panel.asset.json"}, "type": "Filled", "fillAmount": 1.5}},
          {"type": "Button", "fields": {"interactable": true, "transition": "ColorTint",
            "targetGraphic": {"ref": "playImage"},
            "colors": {"normalColor": [1, 1, 1, 1], "highlightedColor": [0, 1, 0, 1], "pressedColor": [0, 0, 1, 1],
                       "selectedColor": [1, 1, 0, 1], "disabledColor": [0.5, 0.5, 0.5, 0.5],
                       "colorMultiplier": 1, "fadeDuration": 0.2}}}]},
        {"name": "Volume", "transform": {"position": [0, -1, 0]}, "components": [
          {"type": "RectTransform", "fields": {"sizeDelta": [2, 0.5], "pivot": [0, 0.5]}},
          {"type": "Image", "fields": {"raycastTarget": true}},
          {"type": "Slider", "fields": {"minValue": 0, "maxValue": 10, "wholeNumbers": true, "value": 3}}]}]}]})");
    // The path is given without its extension.
    const Scene scene = SceneManager::LoadScene("Game/Scenes/Menu");
    ASSERT_TRUE(scene.IsValid()) << ::testing::PrintToString(log.Errors());

    auto* camera = Trellin::Find("Pointer")->GetComponent<Camera>();
    auto* system = Trellin::Find("EventSystem")->GetComponent<EventSystem>();
    // The value from the file has replaced the default of 10.
    EXPECT_EQ(system->pixelDragThreshold(), 5);
    // The scene has no input module. It must go on the event system's own object, as that is the
    // only place currentInputModule() looks.
    auto* pointer = system->GetTrellin()->AddComponent<Testing::TestPointerInputModule>();
    pointer->SetCamera(camera);
    Trellin* play = Trellin::Find("Menu")->GetTransform()->Find("Play")->GetTrellin();
    auto* button = play->GetComponent<Button>();
    auto* image = play->GetComponent<Image>();
    auto* slider =
        Trellin::Find("Menu")->GetTransform()->Find("Volume")->GetTrellin()->GetComponent<Slider>();
    ASSERT_NE(image->sprite(), nullptr);
    EXPECT_EQ(image->type(), ImageType::Filled);
    // The 1.5 in the file has been brought down to 1.
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
    EXPECT_EQ(button->targetGraphic(), image);
    EXPECT_EQ(slider->value(), 3.0f);
    int clicks = 0;
    auto subscription = button->onClick.Add([&clicks] { ++clicks; });

    // Aims from the origin at a point on the canvas, then runs one frame so the module can turn
    // the new state into events.
    const auto step = [&](const glm::vec3& at, bool pressed) {
        pointer->Aim({0.0f, 0.0f, 0.0f}, at);
        pointer->SetPressed(pressed);
        RunFrames(1);
    };
    step({0.0f, 1.0f, 2.0f}, false);
    // Hovering gives the highlighted colour, complete after one frame although the file sets a
    // fadeDuration of 0.2. It shows in the tint, which is separate from the image's own orange
    // colour.
    EXPECT_EQ(image->tintColor(), Color(0.0f, 1.0f, 0.0f, 1.0f));
    step({0.0f, 1.0f, 2.0f}, true);
    EXPECT_EQ(image->tintColor(), Color(0.0f, 0.0f, 1.0f, 1.0f));
    step({0.0f, 1.0f, 2.0f}, false);
    // The release came over the button that was pressed, so it counts as one click.
    EXPECT_EQ(clicks, 1);
    // The click leaves Play selected, which the last colour check builds on.
    EXPECT_EQ(system->currentSelectedGameObject(), play);

    // The slider's pivot is its left end: 1.4 of its 2 m is 7 of 10.
    step({1.4f, -1.0f, 2.0f}, true);
    EXPECT_EQ(slider->value(), 7.0f);
    // The press is still held from the step before, so this is a drag along the slider: 0.2 of 2
    // is a tenth, or 1 of 10. The release at the same point keeps that value.
    step({0.2f, -1.0f, 2.0f}, true);
    step({0.2f, -1.0f, 2.0f}, false);
    EXPECT_EQ(slider->value(), 1.0f);
    EXPECT_EQ(system->currentSelectedGameObject(), slider->GetTrellin());
    // Pressing the slider moved the selection away from Play, and the pointer has left it, so its
    // tint is back to the normal white and not the yellow of selectedColor.
    EXPECT_EQ(image->tintColor(), Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_TRUE(log.Errors().empty()) << ::testing::PrintToString(log.Errors());
}

}  // namespace
}  // namespace Smeltry
