/*
 * Drives the UI pointer from the outside: each test feeds simulated poses, triggers, sticks and
 * buttons to the controllers, runs frames, and then checks the module, the widgets, the haptic
 * commands and the recorded sounds. The fixture builds a rig with two hands, a menu and an event
 * system, and the tests reach them through its fields. Fed input reaches the scene when frames
 * run, so a test aims, runs a frame to settle what is hovered, and only then presses. Haptics and
 * clicks pile up until they are taken, so taking them between steps isolates what the next step
 * caused.
 */
#include "core/vr/vr_input_module.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "core/config/vellum_dropdowns.h"
#include "core/input/hand_action_map.h"
#include "core/input/hand_input.h"
#include "core/input/input_test_support.h"
#include "core/platform/platform_utility.h"
#include "core/platform/xr_vibration_controller.h"
#include "core/save/save_game_data.h"
#include "core/sensors/aim_sensor.h"
#include "core/sensors/aim_target.h"
#include "core/vr/i_interactable.h"
#include "core/vr/vr_canvas_event_camera_provider.h"
#include "core/vr/vr_interactor.h"
#include "core/vr/vr_player_rig.h"
#include "engine/audio/audio_engine.h"
#include "engine/math/quaternion.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/testing/math_assertions.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/xr/input_device.h"
#include "engine/xr/xr_device_layer.h"
#include "foundation/widgets/back_button_invoker.h"
#include "foundation/widgets/hold_charge_button.h"

namespace Grimhollow::Core::VR {
namespace {

using Rig::VrInteractor;
using Rig::VrPlayerRig;
using Smeltry::XRNode;
using Smeltry::Testing::VecNear;
using UIActions = Input::MapwrightConsts::Actions::UI;

constexpr std::uint32_t kClickSound = 2309186220u;  // Play_UI_Click in the sample bank
// The hands stay 0.3 m either side of the origin, since Point feeds these same positions each time
// and only the rotation varies.
constexpr glm::vec3 kRightHand{0.3f, 0.0f, 0.0f};
constexpr glm::vec3 kLeftHand{-0.3f, 0.0f, 0.0f};

glm::vec3 Flat(glm::vec2 v) {
    return {v.x, v.y, 0.0f};
}

// Moves a hand's object to its tracked controller, as the rig's pose drivers do on the headset.
class DevicePoseFollower : public Smeltry::Cogwork {
  public:
    XRNode node = XRNode::RightHand;

  protected:
    void Update() override {
        const Smeltry::InputDevice device = Smeltry::InputDevices::GetDeviceAtXRNode(node);
        glm::vec3 position;
        glm::quat rotation;
        // The pose is applied only when both features can be read; otherwise the locals may be
        // unset, and the hand keeps its place.
        if (device.TryGetFeatureValue(Smeltry::CommonUsages::devicePosition, position) &&
            device.TryGetFeatureValue(Smeltry::CommonUsages::deviceRotation, rotation))
            GetTransform()->SetPositionAndRotation(position, rotation);
    }
};

// Counts uses, so a test can tell a press that only moves the pointer (0) from one that uses the
// target (1).
class CountingInteractable : public Smeltry::Cogwork, public IInteractable {
  public:
    void Interact() override { ++interactions; }
    int interactions = 0;
};

// A rig with both hands on the bundled input mapping (driven through the XR controllers), an event
// system with the pointer module, and one world-space menu 3 m ahead.
class VrInputModuleTest : public Input::Testing::InputFixture {
  protected:
    Smeltry::ApplicationSettings MakeSettings() const override {
        Smeltry::ApplicationSettings s = InputFixture::MakeSettings();
        // The buttons post kClickSound from this bank, so it has to be loaded before any test
        // clicks.
        s.audio.startupBanks = {"Audio/SampleBank.json"};
        return s;
    }

    // Builds in order of dependence: the map and the consumer come before the rig because MakeHand
    // gives both to each hand, and the event system comes last, when there is already a menu to
    // point at.
    void SetUp() override {
        InputFixture::SetUp();
        // The dominant hand lives in the save data, and one test changes it, so this state is
        // reset before and after each test to keep the results independent of their order.
        Platform::PlatformUtility::Reset();
        Save::SaveGameData::ResetInstance();
        Publish(false, true, Input::ControllerTypes::OculusTouch);
        map = std::make_unique<Input::HandActionMap>();
        map->SetName("UiHands");
        // Each entry gives one action name its left and right hand versions, so the same name,
        // such as UI_SELECT, serves both hands.
        map->mappings = {{"UI_SELECT", UIActions::LEFT_UI_SELECT, UIActions::RIGHT_UI_SELECT},
                         {"UI_CANCEL", UIActions::LEFT_UI_CANCEL, UIActions::RIGHT_UI_CANCEL},
                         {"UI_VERTICAL", UIActions::LEFT_UI_VERTICAL, UIActions::RIGHT_UI_VERTICAL},
                         {"UI_HORIZONTAL", UIActions::LEFT_UI_HORIZONTAL, UIActions::RIGHT_UI_HORIZONTAL}};
        consumer = MakeConsumer({Input::MapwrightConsts::Categories::UI});
        MakeRig();
        MakeMenu();
        Smeltry::Trellin* systemObject = Smeltry::Trellin::Create("EventSystem");
        // The object stays inactive until the module has its three configs, so nothing on it
        // starts half set up.
        systemObject->SetActive(false);
        eventSystem = systemObject->AddComponent<Smeltry::EventSystem>();
        module = systemObject->AddComponent<VrInputModule>();
        // The three amplitudes differ so that the haptic log tells them apart: 0.25 is a nudge,
        // 0.5 a click and 0.75 a hold.
        module->nudgeVibrationConfig = Platform::VibrationConfig(0.25f, 0.05f);
        module->clickVibrationConfig = Platform::VibrationConfig(0.5f, 0.1f);
        module->holdVibrationConfig = Platform::VibrationConfig(0.75f, 2.0f);
        systemObject->SetActive(true);
        // The menu is 4 high and centred on y = 0, so its top edge is at y = 2. Aiming both hands
        // at y = 5 leaves nothing hovered when a test starts.
        Point(XRNode::RightHand, {0.0f, 5.0f, 3.0f});
        Point(XRNode::LeftHand, {0.0f, 5.0f, 3.0f});
        RunFrames(2);
        // The controller handler has given the player its vibration on the hand devices, so what
        // the hands play is what the devices record.
        ASSERT_NE(consumer->Player()->VibrationController(), nullptr);
        // Drops what the set-up itself caused, so the first check in a test sees only that test's
        // effects.
        Smeltry::InputDevices::ClearSentHaptics();
        Smeltry::AudioEngine::ClearRecord();
    }
    void TearDown() override {
        map.reset();
        InputFixture::TearDown();
        Platform::PlatformUtility::Reset();
        Save::SaveGameData::ResetInstance();
    }

    struct Hand {
        Input::HandInput* input = nullptr;
        VrInteractor* interactor = nullptr;
        Smeltry::Camera* camera = nullptr;
        Gameplay::Sensors::AimSensor* sensor = nullptr;
    };

    // The type is cast straight to HandType, with 0 as the left hand, so the caller must pass the
    // XR node of the same side.
    Hand MakeHand(Smeltry::Transform* parent, int type, XRNode node) {
        Smeltry::Trellin* object = Smeltry::Trellin::Create(type == 0 ? "LeftHand" : "RightHand", parent);
        Hand hand;
        object->AddComponent<DevicePoseFollower>()->node = node;
        hand.input = object->AddComponent<Input::HandInput>();
        hand.input->handType = static_cast<Platform::HandType>(type);
        hand.input->handActionMap = map.get();
        hand.input->inputConsumer = consumer;
        hand.camera = object->AddComponent<Smeltry::Camera>();
        // The sensor gets a child object of its own because the interactor switches the sensor's
        // whole object on and off. On the hand's object, that would switch off the hand input and
        // the interactor too.
        hand.sensor = Smeltry::Trellin::Create("Pointer", object->GetTransform())
                          ->AddComponent<Gameplay::Sensors::AimSensor>();
        hand.sensor->distance = 10.0f;
        // Its OnEnable reads the three references set below, so the parent must still be inactive
        // here. Enabled too early, it would find no hand input, not count as dominant, and could
        // provide a null camera.
        hand.interactor = object->AddComponent<VrInteractor>();
        hand.interactor->handInput = hand.input;
        hand.interactor->aimSensor = hand.sensor;
        hand.interactor->eventCamera = hand.camera;
        return hand;
    }

    void MakeRig() {
        Smeltry::Trellin* object = Smeltry::Trellin::Create("Rig");
        object->SetActive(false);
        rig = object->AddComponent<VrPlayerRig>();
        rig->head = Smeltry::Trellin::Create("Head", object->GetTransform())->GetTransform();
        left = MakeHand(object->GetTransform(), 0, XRNode::LeftHand);
        right = MakeHand(object->GetTransform(), 1, XRNode::RightHand);
        rig->leftHand = left.input->GetTransform();
        rig->leftHandInput = left.input;
        rig->rightHand = right.input->GetTransform();
        rig->rightHandInput = right.input;
        // Enables both interactors once they are fully wired. If the left one comes first it takes
        // the pointer because nobody has it, and the right one, dominant by default, then takes it
        // over; in the other order the left one stands down.
        object->SetActive(true);
    }

    // The hands are at z = 0 and the menu at z = 3, so a negative local z puts an image in front
    // of its parent as seen from the hands.
    static Smeltry::Image* MakeImage(const std::string& name, Smeltry::Transform* parent, glm::vec3 local,
                                     glm::vec2 size) {
        Smeltry::Trellin* object = Smeltry::Trellin::Create(name, parent);
        object->GetTransform()->SetLocalPosition(local);
        object->AddComponent<Smeltry::RectTransform>()->SetSizeDelta(size);
        return object->AddComponent<Smeltry::Image>();
    }
    template <class T = Smeltry::Button>
    T* MakeButton(const std::string& name, glm::vec3 local, glm::vec2 size = {1.0f, 0.6f}) {
        Smeltry::Image* image = MakeImage(name, canvas->GetTransform(), local, size);
        T* button = image->GetTrellin()->AddComponent<T>();
        Smeltry::ColorBlock colors;
        // Green sets the highlighted state apart from the white tint expected once the pointer has
        // left.
        colors.highlightedColor = Smeltry::Color::green();
        button->SetColors(colors);
        return button;
    }

    // Every button posts the click sound on itself, as the menus wire it, and counts its clicks.
    void WireClick(Smeltry::Button* button) {
        // The handler appends the button's name, so the list shows which buttons fired and in what
        // order. The subscription is kept with the fixture for the length of the test.
        subscriptions.push_back(button->onClick.Add([this, button] {
            Utils::VellumDropdowns::WiseEvent(kClickSound).Post(button->GetTrellin());
            clicks.push_back(button->Name());
        }));
    }

    void MakeMenu() {
        Smeltry::Trellin* object = Smeltry::Trellin::Create("Menu");
        // With the canvas centred on x = 0 and y = 0, a control's local x and y are the numbers to
        // pass to At. Play, 1 by 0.6 at (-1.5, 1), covers x from -2 to -1 and y from 0.7 to 1.3.
        object->GetTransform()->SetPosition({0.0f, 0.0f, 3.0f});
        object->AddComponent<Smeltry::RectTransform>()->SetSizeDelta({6.0f, 4.0f});
        canvas = object->AddComponent<Smeltry::Canvas>();
        object->AddComponent<Smeltry::GraphicRaycaster>();
        // The rig is already active here, so the main hand provided its camera before this
        // component existed; the canvas is still expected to end up with it.
        object->AddComponent<VrCanvasEventCameraProvider>();

        play = MakeButton("Play", {-1.5f, 1.0f, 0.0f});
        // The icon's centre is at x = -1.5 + 0.3 = -1.2 and it covers -1.35 to -1.05. Aiming at x
        // = -1.7 therefore hits the button's own image, and x = -1.2 hits the icon.
        MakeImage("PlayIcon", play->GetTransform(), {0.3f, 0.0f, -0.01f}, {0.3f, 0.3f});
        quit = MakeButton("Quit", {1.5f, 1.0f, 0.0f});
        locked = MakeButton("Locked", {-1.5f, -1.0f, 0.0f});
        locked->SetInteractable(false);
        charge = MakeButton<Utils::HoldChargeButton>("Charge", {0.0f, 0.0f, 0.0f});
        Smeltry::Image* bar = MakeImage("Bar", charge->GetTransform(), {0.0f, 0.0f, -0.01f}, {1.0f, 0.1f});
        // The bar lies across the button's centre, where the tests aim, so it must not catch the
        // ray in place of the button.
        bar->SetRaycastTarget(false);
        charge->Init(bar);
        hidden = MakeButton("Hidden", {0.0f, -1.6f, 0.0f});
        // Larger than Hidden (1.5 by 0.8 against 1 by 0.6) and 0.05 in front of it, so it covers
        // the whole button. Its canvas group lets a test choose whether it blocks rays.
        Smeltry::Image* shield =
            MakeImage("Shield", canvas->GetTransform(), {0.0f, -1.6f, -0.05f}, {1.5f, 0.8f});
        shieldGroup = shield->GetTrellin()->AddComponent<Smeltry::CanvasGroup>();
        slider = MakeImage("Volume", canvas->GetTransform(), {1.5f, -1.0f, 0.0f}, {2.0f, 0.4f})
                     ->GetTrellin()
                     ->AddComponent<Smeltry::Slider>();
        // The braced list needs a single element type, hence the cast of the derived button to
        // Button.
        for (Smeltry::Button* b : {play, quit, locked, static_cast<Smeltry::Button*>(charge), hidden})
            WireClick(b);
    }

    // Points a hand's controller from its place at a point of the menu's plane (x, y; z = 3).
    static void Point(XRNode node, glm::vec3 target) {
        // The direction is taken from the same position that is fed to the device, so the ray
        // passes exactly through the target. Only the feed changes here: the hand's object turns
        // when its follower next updates, so run a frame before reading what is hovered.
        const glm::vec3 from = node == XRNode::RightHand ? kRightHand : kLeftHand;
        auto& feed = Smeltry::XRDeviceLayer::Feed();
        feed.SetFeature(node, Smeltry::CommonUsages::devicePosition.name, from);
        feed.SetFeature(node, Smeltry::CommonUsages::deviceRotation.name,
                        Smeltry::Quaternion::LookRotation(target - from));
    }
    static glm::vec3 At(float x, float y) { return {x, y, 3.0f}; }
    static void Trigger(XRNode node, float value) {
        Smeltry::XRDeviceLayer::Feed().SetFeature(node, Smeltry::CommonUsages::trigger.name, value);
    }
    // The trigger stays at 1 after this returns, so frames run before Release count as holding the
    // button.
    void Press(XRNode node = XRNode::RightHand) {
        Trigger(node, 1.0f);
        RunFrames(1);
    }
    void Release(XRNode node = XRNode::RightHand) {
        Trigger(node, 0.0f);
        RunFrames(1);
    }

    // What the controllers were told since the last call: "Right 0.5" for an impulse, "Right stop".
    static std::vector<std::string> TakeHaptics() {
        std::vector<std::string> out;
        for (const auto& h : Smeltry::InputDevices::SentHaptics()) {
            const char* side = h.node == XRNode::RightHand ? "Right" : "Left";
            // A float is printed in its shortest exact form, so 0.25f gives 0.25 and matches the
            // literals in the tests. The duration is left out of the text.
            if (h.kind == Smeltry::HapticCommand::Kind::Stop)
                out.push_back(fmt::format("{} stop", side));
            else
                out.push_back(fmt::format("{} {}", side, h.amplitude));
        }
        Smeltry::InputDevices::ClearSentHaptics();
        return out;
    }
    std::vector<std::string> TakeClicks() { return std::exchange(clicks, {}); }
    // Counts posts of the click sound on one object. The record is not cleared here, so the count
    // covers everything since SetUp ended.
    int ClickSoundsOn(const Smeltry::Object* object) const {
        int count = 0;
        for (const auto& e : Smeltry::AudioEngine::Recorded(Smeltry::AudioCall::Posted))
            count += e.id == kClickSound && e.objectId == object->GetInstanceID() ? 1 : 0;
        return count;
    }

    // The fixture owns the map; each hand is only given its address.
    std::unique_ptr<Input::HandActionMap> map;
    Input::InputConsumer* consumer = nullptr;
    VrPlayerRig* rig = nullptr;
    Hand left;
    Hand right;
    Smeltry::EventSystem* eventSystem = nullptr;
    VrInputModule* module = nullptr;
    Smeltry::Canvas* canvas = nullptr;
    Smeltry::Button* play = nullptr;
    Smeltry::Button* quit = nullptr;
    Smeltry::Button* locked = nullptr;
    Smeltry::Button* hidden = nullptr;
    Utils::HoldChargeButton* charge = nullptr;
    Smeltry::CanvasGroup* shieldGroup = nullptr;
    Smeltry::Slider* slider = nullptr;
    std::vector<std::string> clicks;
    std::vector<Smeltry::Subscription> subscriptions;
};

TEST_F(VrInputModuleTest, TheDominantHandPointsAndAPressAndReleaseClicksOnce) {
    ASSERT_EQ(VrInteractor::MainInteractor(), right.interactor);
    EXPECT_TRUE(right.sensor->GetTrellin()->ActiveSelf());
    EXPECT_FALSE(left.sensor->GetTrellin()->ActiveSelf()) << "only the main hand's sensor runs";
    EXPECT_EQ(canvas->worldCamera(), right.camera) << "the canvas took the main hand's camera";

    Point(XRNode::RightHand, At(-1.7f, 1.0f));
    RunFrames(1);
    EXPECT_EQ(module->CurrentHovered(), play->GetTrellin());
    EXPECT_EQ(play->targetGraphic()->tintColor(), Smeltry::Color::green()) << "highlighted";
    EXPECT_EQ(TakeHaptics(), std::vector<std::string>{"Right 0.25"}) << "the nudge";

    // The press and the release are checked apart, because the click sound, the click buzz and the
    // onClick call must all wait for the release.
    Press();
    EXPECT_EQ(module->CurrentPressed(), play->GetTrellin());
    EXPECT_EQ(play->currentSelectionState(), Smeltry::SelectionState::Pressed);
    EXPECT_TRUE(TakeClicks().empty()) << "a click comes with the release";
    Release();
    EXPECT_EQ(TakeClicks(), std::vector<std::string>{"Play"});
    EXPECT_EQ(ClickSoundsOn(play->GetTrellin()), 1);
    EXPECT_EQ(TakeHaptics(), std::vector<std::string>{"Right 0.5"}) << "the click";
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), nullptr) << "a release leaves nothing selected";
    EXPECT_EQ(play->targetGraphic()->tintColor(), Smeltry::Color::green()) << "still pointed at";
    // Idle frames after the release show that one press does not click again.
    RunFrames(3);
    EXPECT_TRUE(TakeClicks().empty());

    // This spot is on the canvas but above the buttons, whose top edge is at y = 1.3, and no
    // graphic lies there. The other tests use it too as the empty place to point at.
    Point(XRNode::RightHand, At(0.0f, 1.8f));
    RunFrames(1);
    EXPECT_EQ(module->CurrentHovered(), nullptr);
    EXPECT_EQ(play->targetGraphic()->tintColor(), Smeltry::Color::white()) << "no longer highlighted";
    EXPECT_TRUE(TakeHaptics().empty());
}

// Coming onto a control nudges once, however many of its graphics the pointer crosses; leaving it
// for empty space and coming back nudges again, and a control that cannot be used never nudges.
TEST_F(VrInputModuleTest, TheNudgeComesOncePerControlEntered) {
    struct Step {
        glm::vec3 at;
        // The object actually hit, so the icon's name rather than its button's; null when nothing
        // should be under the pointer.
        const char* hovered;
        std::vector<std::string> haptics;
    };
    // The rows depend on their order, since a nudge is judged against where the pointer was
    // before. Play to PlayIcon stays on one button and is silent, while coming back from empty
    // space straight onto the icon nudges. Locked is silent itself but still counts as leaving
    // Quit, so the last row nudges again.
    const Step steps[] = {
        {At(-1.7f, 1.0f), "Play", {"Right 0.25"}},
        {At(-1.2f, 1.0f), "PlayIcon", {}},
        {At(-1.7f, 1.0f), "Play", {}},
        {At(0.0f, 1.8f), nullptr, {}},
        {At(-1.2f, 1.0f), "PlayIcon", {"Right 0.25"}},
        {At(1.5f, 1.0f), "Quit", {"Right 0.25"}},
        {At(-1.5f, -1.0f), "Locked", {}},
        {At(1.5f, 1.0f), "Quit", {"Right 0.25"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.hovered != nullptr ? step.hovered : "nothing");
        Point(XRNode::RightHand, step.at);
        RunFrames(1);
        Smeltry::Trellin* hovered = module->CurrentHovered();
        EXPECT_EQ(hovered != nullptr ? hovered->Name() : std::string("nothing"),
                  step.hovered != nullptr ? step.hovered : "nothing");
        EXPECT_EQ(TakeHaptics(), step.haptics);
    }
}

TEST_F(VrInputModuleTest, OnlyAReleaseOnTheUsableControlPressedClicks) {
    struct Case {
        const char* name;
        glm::vec3 pressAt;
        glm::vec3 releaseAt;
        bool shieldBlocks;
        std::vector<std::string> clicks;
        std::vector<std::string> haptics;  // after the nudges
    };
    // The last two cases differ only in whether the shield blocks rays, so the shield alone
    // accounts for the missing click in the third.
    const Case cases[] = {
        {"released over another button", At(-1.7f, 1.0f), At(1.5f, 1.0f), true, {}, {}},
        {"disabled", At(-1.5f, -1.0f), At(-1.5f, -1.0f), true, {}, {}},
        {"shielded", At(0.0f, -1.6f), At(0.0f, -1.6f), true, {}, {}},
        {"shield lets rays through", At(0.0f, -1.6f), At(0.0f, -1.6f), false, {"Hidden"}, {"Right 0.5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shieldGroup->SetBlocksRaycasts(c.shieldBlocks);
        // Passing through empty space first clears the hover left by the previous case, so each
        // one enters its control afresh.
        Point(XRNode::RightHand, At(0.0f, 1.8f));
        RunFrames(1);
        Point(XRNode::RightHand, c.pressAt);
        RunFrames(1);
        Press();
        Point(XRNode::RightHand, c.releaseAt);
        RunFrames(1);
        // Drops the nudges caused by moving the pointer, so the next check sees only what the
        // release played.
        TakeHaptics();
        Release();
        EXPECT_EQ(TakeClicks(), c.clicks);
        EXPECT_EQ(TakeHaptics(), c.haptics);
        EXPECT_EQ(module->CurrentPressed(), nullptr);
    }
    // These sounds come only from the click handlers, so a sum of zero over all the cases means
    // none of the three was clicked. Hidden is left out because the last case does click it.
    EXPECT_EQ(ClickSoundsOn(play->GetTrellin()) + ClickSoundsOn(quit->GetTrellin()) +
                  ClickSoundsOn(locked->GetTrellin()),
              0);
}

// The pointing hand's stick scrolls the list under the pointer, through the item it points at.
TEST_F(VrInputModuleTest, ThePointingHandsStickScrollsWhatItPointsAt) {
    // The list covers x from 2.1 to 2.9 and y from -0.4 to 0.4, clear of the slider below it and
    // the charge button to its left.
    Smeltry::Image* view = MakeImage("List", canvas->GetTransform(), {2.5f, 0.0f, 0.0f}, {0.8f, 0.8f});
    auto* list = view->GetTrellin()->AddComponent<Smeltry::ScrollRect>();
    list->SetScrollSensitivity(0.01f);
    Smeltry::Trellin* content = Smeltry::Trellin::Create("Content", view->GetTransform());
    list->SetContent(content->AddComponent<Smeltry::RectTransform>());
    // The item has no scroll handling of its own, so the scroll has to travel up through the
    // content to the list.
    MakeImage("Item", content->GetTransform(), {0.0f, 0.0f, -0.01f}, {0.6f, 0.3f});
    Point(XRNode::RightHand, At(2.5f, 0.0f));
    RunFrames(1);
    ASSERT_EQ(module->CurrentHovered()->Name(), "Item");

    auto& feed = Smeltry::XRDeviceLayer::Feed();
    const auto stick = [&feed](XRNode node, glm::vec2 value) {
        feed.SetFeature(node, Smeltry::CommonUsages::primary2DAxis.name, value);
    };
    // If this hand counted, two frames at 0.9 with a sensitivity of 0.01 would move the content by
    // 0.018, well away from the zero expected.
    stick(XRNode::LeftHand, {0.0f, 0.9f});
    RunFrames(2);
    EXPECT_TRUE(VecNear(Flat(list->content()->anchoredPosition()), {0.0f, 0.0f, 0.0f}))
        << "not the pointing hand";
    stick(XRNode::LeftHand, {0.0f, 0.0f});
    stick(XRNode::RightHand, {0.3f, 0.6f});
    RunFrames(1);
    // One frame of the stick at (0.3, 0.6) times the sensitivity of 0.01 moves the content by
    // (0.003, 0.006).
    EXPECT_TRUE(VecNear(Flat(list->content()->anchoredPosition()), {0.003f, 0.006f, 0.0f}));
    stick(XRNode::RightHand, {0.0f, 0.0f});
    // With the stick centred again the content must stay put, neither repeating the last scroll
    // nor coasting on.
    RunFrames(3);
    EXPECT_TRUE(VecNear(Flat(list->content()->anchoredPosition()), {0.003f, 0.006f, 0.0f}));
}

TEST_F(VrInputModuleTest, DraggingMovesASliderAlongWithThePointer) {
    // The slider spans x 0.5 to 2.5 on the menu.
    Point(XRNode::RightHand, At(0.6f, -1.0f));
    RunFrames(1);
    Press();
    // The value is the distance from the left end over the width: (0.6 - 0.5) / 2 = 0.05.
    EXPECT_NEAR(slider->value(), 0.05f, 1e-3f) << "a press sets the value where it points";
    EXPECT_EQ(module->CurrentDragged(), slider->GetTrellin());
    // The same formula gives 0.25, 0.5 and 0.9 for these points; the value must follow in each
    // frame while the trigger is held.
    for (const float x : {1.0f, 1.5f, 2.3f}) {
        Point(XRNode::RightHand, At(x, -1.0f));
        RunFrames(1);
        EXPECT_NEAR(slider->value(), (x - 0.5f) / 2.0f, 1e-3f) << x;
    }
    Release();
    EXPECT_EQ(module->CurrentDragged(), nullptr);
    // A drag still running would pull the value down to 0.25 here, so staying at 0.9, the last
    // point dragged to, proves that the release ended it.
    Point(XRNode::RightHand, At(1.0f, -1.0f));
    RunFrames(2);
    EXPECT_NEAR(slider->value(), 0.9f, 1e-3f) << "released, it stays";
}

// The hold buzz runs while a hold-charge button is held and stops on release, with no click buzz;
// pointing away while holding stops it as well.
TEST_F(VrInputModuleTest, AHoldChargeButtonBuzzesWhileHeld) {
    int completed = 0;
    auto onCompleted = charge->OnChargeCompleted.Add([&completed] { ++completed; });
    Point(XRNode::RightHand, At(0.0f, 0.0f));
    RunFrames(1);
    EXPECT_EQ(TakeHaptics(), std::vector<std::string>{"Right 0.25"});
    Press();
    EXPECT_TRUE(module->IsHoldVibrating());
    EXPECT_EQ(TakeHaptics(), std::vector<std::string>{"Right 0.75"});
    // The hold is a single long impulse sent with the press, so further frames of holding send
    // nothing more.
    RunFrames(10);
    EXPECT_TRUE(TakeHaptics().empty());
    Release();
    EXPECT_FALSE(module->IsHoldVibrating());
    EXPECT_EQ(TakeHaptics(), std::vector<std::string>{"Right stop"});
    // Let go early, the charge does not complete and its bar goes back to empty.
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(charge->Fill()->fillAmount(), 0.0f);

    Press();
    TakeHaptics();
    Point(XRNode::RightHand, At(0.0f, 1.8f));
    RunFrames(1);
    EXPECT_EQ(TakeHaptics(), std::vector<std::string>{"Right stop"});
    // The stop was already sent when the pointer left, so this release must not send a second one.
    Release();
    EXPECT_TRUE(TakeHaptics().empty());

    Point(XRNode::RightHand, At(0.0f, 0.0f));
    RunFrames(1);
    Press();
    // The wait has a limit, so a charge that does not finish fails the test instead of hanging it.
    EXPECT_TRUE(RunUntil([&completed] { return completed == 1; }, 200)) << "held to the end, it confirms";
    Release();
    // Letting go after the charge has completed must not confirm it a second time.
    EXPECT_EQ(completed, 1);
}

// The other hand takes the pointer with its UI select press, and that press does nothing else;
// the next one uses what its sensor is aimed at.
TEST_F(VrInputModuleTest, PressingOnTheOtherHandMovesThePointerThere) {
    Smeltry::Trellin* jukebox = Smeltry::Trellin::Create("Jukebox");
    // Off to the side, where the UI ray from that hand misses the menu.
    const glm::vec3 place = kLeftHand + glm::vec3(-1.0f, 0.0f, 1.0f);
    // The jukebox stands at (-1.3, 0, 1), about 1.41 m from the hand and within the sensor's reach
    // of 10. The ray through it meets the menu's plane at x = -3.3, just past the left edge at -3.
    jukebox->GetTransform()->SetPosition(place);
    jukebox->AddComponent<Smeltry::BoxCollider>()->SetSize(glm::vec3(0.5f));
    jukebox->AddComponent<Gameplay::Sensors::AimTarget>();
    auto* interactable = jukebox->AddComponent<CountingInteractable>();
    Point(XRNode::LeftHand, place);
    RunFrames(1);

    Press(XRNode::LeftHand);
    EXPECT_EQ(VrInteractor::MainInteractor(), left.interactor);
    EXPECT_TRUE(left.sensor->GetTrellin()->ActiveSelf());
    EXPECT_FALSE(right.sensor->GetTrellin()->ActiveSelf());
    EXPECT_EQ(canvas->worldCamera(), left.camera);
    // The press that takes the pointer returns before it looks at the sensor, so nothing is used
    // yet.
    EXPECT_EQ(interactable->interactions, 0);
    Release(XRNode::LeftHand);
    // The left sensor's object was inactive until that press, so it needed the frames run since
    // then to find the jukebox; only now can a second press use it.
    ASSERT_NE(left.sensor->GetFirstFocused<IInteractable>(), nullptr) << "the sensor now sweeps";

    Press(XRNode::LeftHand);
    Release(XRNode::LeftHand);
    EXPECT_EQ(interactable->interactions, 1);
}

TEST_F(VrInputModuleTest, ADominantHandSwitchedInTheOptionsTakesThePointerWhenReenabled) {
    Save::SaveGameData::Instance()->OptionsData().SetDominantHand(Platform::HandType::Left);
    EXPECT_EQ(rig->MainHand(), left.input->GetTransform());
    EXPECT_EQ(rig->AltHand(), right.input->GetTransform());
    // The dominant hand is looked up when an interactor is enabled, not in each frame, so changing
    // the option alone moves nothing.
    EXPECT_EQ(VrInteractor::MainInteractor(), right.interactor) << "the pointer stays until re-enabled";

    // Either order ends with the dominant hand pointing.
    for (const bool rightFirst : {true, false}) {
        // With the right hand first, it takes the free pointer although it is not dominant, and
        // the left hand then takes it over. With the left hand first, the right one finds the
        // pointer taken and switches its own sensor off.
        SCOPED_TRACE(rightFirst ? "right first" : "left first");
        left.interactor->SetEnabled(false);
        right.interactor->SetEnabled(false);
        EXPECT_EQ(VrInteractor::MainInteractor(), nullptr);
        (rightFirst ? right : left).interactor->SetEnabled(true);
        (rightFirst ? left : right).interactor->SetEnabled(true);
        EXPECT_EQ(VrInteractor::MainInteractor(), left.interactor);
        EXPECT_TRUE(left.sensor->GetTrellin()->ActiveSelf());
        EXPECT_FALSE(right.sensor->GetTrellin()->ActiveSelf());
        EXPECT_EQ(canvas->worldCamera(), left.camera);
    }

    Point(XRNode::LeftHand, At(1.5f, 1.0f));
    // The right hand aims at Play as a decoy: if it still had the pointer, Play would be hovered
    // instead of Quit.
    Point(XRNode::RightHand, At(-1.7f, 1.0f));
    RunFrames(1);
    EXPECT_EQ(module->CurrentHovered(), quit->GetTrellin()) << "the left hand points";
    Press(XRNode::LeftHand);
    Release(XRNode::LeftHand);
    EXPECT_EQ(TakeClicks(), std::vector<std::string>{"Quit"});
    EXPECT_EQ(TakeHaptics(), (std::vector<std::string>{"Left 0.25", "Left 0.5"}));
}

TEST_F(VrInputModuleTest, WithoutAMainInteractorNothingIsPressed) {
    // Both must be off, because an interactor that is still enabled would take the free pointer on
    // its own select press.
    right.interactor->SetEnabled(false);
    left.interactor->SetEnabled(false);
    Point(XRNode::RightHand, At(-1.7f, 1.0f));
    RunFrames(1);
    Press();
    Release();
    EXPECT_TRUE(TakeClicks().empty());
    EXPECT_TRUE(TakeHaptics().empty());
}

// A class of its own gives these tests their own suite name while they reuse the whole fixture.
class BackButtonInvokerTest : public VrInputModuleTest {};

TEST_F(BackButtonInvokerTest, ClicksTheButtonOnTheMainHandsCancelWhileActive) {
    auto* invoker = canvas->GetTrellin()->AddComponent<Utils::BackButtonInvoker>();
    invoker->button = quit;
    invoker->playerRig = rig;
    // Holds the button for one frame and lets go for another, so each call is a fresh press and
    // not the tail of the last one.
    const auto cancel = [this](XRNode node) {
        auto& feed = Smeltry::XRDeviceLayer::Feed();
        feed.SetFeature(node, Smeltry::CommonUsages::secondaryButton.name, true);
        RunFrames(1);
        feed.SetFeature(node, Smeltry::CommonUsages::secondaryButton.name, false);
        RunFrames(1);
    };
    cancel(XRNode::RightHand);
    EXPECT_TRUE(TakeClicks().empty()) << "not active";
    // From here each check varies one condition, the hand or the button's usability, around the
    // one press that does click.
    invoker->SetIsActive(true);
    cancel(XRNode::LeftHand);
    EXPECT_TRUE(TakeClicks().empty()) << "not the pointing hand";
    cancel(XRNode::RightHand);
    EXPECT_EQ(TakeClicks(), std::vector<std::string>{"Quit"});
    quit->SetInteractable(false);
    cancel(XRNode::RightHand);
    EXPECT_TRUE(TakeClicks().empty()) << "not interactable";
}

}  // namespace
}  // namespace Grimhollow::Core::VR
