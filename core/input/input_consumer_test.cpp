/*
 * Exercises two consumers on one player: who may read, who is shut out by the exclusive slot, and
 * how enabling one rewrites the maps both depend on. Input is set on a custom controller and
 * becomes visible after a frame has run. The later cases cover a player that is not ready, an id
 * that does not exist, and delegates that work without an active consumer.
 */
#include "core/input/input_consumer.h"

#include <gtest/gtest.h>

#include "core/input/input_player_manager.h"
#include "core/input/input_test_support.h"
#include "engine/object/object.h"

namespace Grimhollow::Core::Input {
namespace {

using Categories = MapwrightConsts::Categories;
using Gameplay = MapwrightConsts::Actions::Gameplay;
using Axis = MapwrightConsts::CustomControllers::ThumbstickAxis;
constexpr int kTouchSource = MapwrightConsts::CustomControllers::OpenXr_OculusTouchController::SOURCEID;

class InputConsumerTest : public Testing::InputFixture {
  protected:
    void SetUp() override {
        InputFixture::SetUp();
        // Both list the same categories, so creating the second leaves the maps as the first one
        // needs them.
        player = MakeConsumer({Categories::DEFAULT, Categories::GAMEPLAY}, "Player");
        ui = MakeConsumer({Categories::DEFAULT, Categories::GAMEPLAY}, "UI");
    }

    // Holds the right trigger of the Touch controller down, straight on the custom controller.
    void PullTrigger(float value = 1.0f) {
        MappingPlayer().GetCustomController(kTouchSource)->SetAxisValueById(Axis::RIGHT_TRIGGER, value);
        // The new axis value reaches the actions only once a frame has been processed.
        RunFrames(1);
    }

    InputConsumer* player = nullptr;
    InputConsumer* ui = nullptr;
};

// Reading does not use up a press: both consumers see the same button-down in the same frame, and
// the axis keeps its value of 0.8.
TEST_F(InputConsumerTest, ActiveConsumersReadTheActions) {
    PullTrigger(0.8f);
    for (InputConsumer* c : {player, ui}) {
        EXPECT_TRUE(c->IsActive());
        EXPECT_TRUE(c->GetButtonDown(Gameplay::RIGHT_SHOOT));
        EXPECT_FLOAT_EQ(c->GetAxis(Gameplay::RIGHT_SHOOT), 0.8f);
    }
}

TEST_F(InputConsumerTest, AnExclusiveConsumerShutsTheOthersOut) {
    ui->SetExclusive(true);
    player->SetExclusive(false);  // not the exclusive one: changes nothing
    PullTrigger();
    EXPECT_TRUE(ui->IsExclusive());
    EXPECT_TRUE(ui->GetButton(Gameplay::RIGHT_SHOOT));
    EXPECT_FALSE(player->IsActive());
    EXPECT_FALSE(player->GetButton(Gameplay::RIGHT_SHOOT));
    EXPECT_FALSE(player->GetButtonDown(Gameplay::RIGHT_SHOOT));
    EXPECT_FLOAT_EQ(player->GetAxis(Gameplay::RIGHT_SHOOT), 0.0f);
    EXPECT_FLOAT_EQ(player->GetAxisRaw(Gameplay::RIGHT_SHOOT), 0.0f);

    player->SetExclusive(true);  // taking the slot replaces the holder
    EXPECT_FALSE(ui->GetButton(Gameplay::RIGHT_SHOOT));
    EXPECT_TRUE(player->GetButton(Gameplay::RIGHT_SHOOT));

    player->SetExclusive(false);
    // The slot is now empty, not handed back to ui; ui reads again because no one is exclusive.
    EXPECT_TRUE(ui->GetButton(Gameplay::RIGHT_SHOOT));
}

TEST_F(InputConsumerTest, ADestroyedExclusiveConsumerCountsAsNone) {
    ui->SetExclusive(true);
    // The holder never gave up the slot, yet its reference reads as null after destruction, so
    // player is active again.
    Smeltry::Object::Destroy(ui->GetTrellin());
    PullTrigger();
    EXPECT_TRUE(player->GetButton(Gameplay::RIGHT_SHOOT));
}

TEST_F(InputConsumerTest, DisabledConsumersReadNothingButStillPassVibration) {
    auto vibration = std::make_shared<Testing::RecordingVibration>();
    player->Player()->SetVibrationController(vibration);
    player->SetEnabled(false);
    PullTrigger();
    EXPECT_FALSE(player->IsActive());
    EXPECT_FALSE(player->GetButton(Gameplay::RIGHT_SHOOT));
    EXPECT_FLOAT_EQ(player->GetAxis(Gameplay::RIGHT_SHOOT), 0.0f);
    player->StopVibration(Vibration::ControllerVibrationSide::Both);
    // The side is passed through unchanged, although the consumer is disabled.
    EXPECT_EQ(vibration->stopped, std::vector{Vibration::ControllerVibrationSide::Both});

    player->SetEnabled(true);
    // No frame runs in between. The trigger is still held, and the active check is made afresh at
    // each read.
    EXPECT_TRUE(player->GetButton(Gameplay::RIGHT_SHOOT));
}

TEST_F(InputConsumerTest, EnablingSwitchesEveryonesMapsToItsCategories) {
    auto& mapping = MappingPlayer();
    // A debug map that is on, and the maps of one controller switched off, must keep their state.
    for (auto& map : mapping.maps())
        if (map.categoryId == Categories::DEBUG) map.enabled = true;
    auto* vive =
        mapping.GetCustomController(MapwrightConsts::CustomControllers::OpenXr_HtcViveController::SOURCEID);
    vive->SetEnabled(false);
    // Remembered in the order of maps(), which the second loop relies on when it steps through
    // these values.
    std::vector<bool> viveBefore;
    for (const auto& map : mapping.maps())
        if (map.controllerId == vive->sourceId() &&
            map.controllerType == Smeltry::Input::ControllerKind::Custom)
            viveBefore.push_back(map.enabled);
    // Fixes the number of maps, so an empty selection cannot make the later comparison pass
    // without checking anything.
    ASSERT_EQ(viveBefore.size(), 3u);

    // Assigning the list changes no map by itself; SetEnabled(true) is what applies it.
    ui->activeMapCategories = {Categories::UI};
    ui->SetEnabled(false);
    ui->SetEnabled(true);

    std::size_t viveMap = 0;
    for (const auto& map : mapping.maps()) {
        SCOPED_TRACE(map.id);
        if (map.categoryId == Categories::DEBUG) {
            EXPECT_TRUE(map.enabled);
        } else if (map.controllerId == vive->sourceId() &&
                   map.controllerType == Smeltry::Input::ControllerKind::Custom) {
            EXPECT_EQ(map.enabled, viveBefore[viveMap++]);
        } else {
            // Default and gameplay maps are now off too, since ui's list no longer names them.
            EXPECT_EQ(map.enabled, map.categoryId == Categories::UI);
        }
    }
    PullTrigger();
    // player is still active and kept its own categories, but the shared gameplay maps are off.
    // The same trigger now arrives as the UI select action.
    EXPECT_FALSE(player->GetButton(Gameplay::RIGHT_SHOOT));
    EXPECT_TRUE(player->GetButton(MapwrightConsts::Actions::UI::RIGHT_UI_SELECT));
}

TEST_F(InputConsumerTest, ReadsNothingUntilTheFacilityIsReady) {
    Smeltry::Input::InputMapping::Stop();
    // Undoes the fixture's setup, then brings up only the engine part, so the consumer wakes while
    // input mapping is not running.
    TearDown();
    EngineFixture::SetUp();
    InputConsumer* early = MakeConsumer({Categories::GAMEPLAY});
    RunFrames(2);
    EXPECT_FALSE(early->IsInitialized());
    EXPECT_FALSE(early->IsActive());
    EXPECT_EQ(early->MapwrightPlayer(), nullptr);
    EXPECT_FALSE(early->GetButton(Gameplay::RIGHT_SHOOT));

    Smeltry::Input::InputMapping::Start(Smeltry::Input::InputMappingConfig::Load("Input/InputMapping.json"));
    RunFrames(1);
    // The consumer was not woken or enabled again; readiness is asked of the player on each call,
    // so it turns active by itself.
    EXPECT_TRUE(early->IsInitialized());
    EXPECT_TRUE(early->IsActive());
}

TEST_F(InputConsumerTest, OnlyPlayerZeroExists) {
    auto* object = Smeltry::Trellin::Create("Other");
    // Inactive until the id is set, because Awake looks the player up by it.
    object->SetActive(false);
    auto* consumer = object->AddComponent<InputConsumer>();
    consumer->playerId = 1;
    object->SetActive(true);
    // Thrown inside Awake, the exception ends up in the log instead of reaching SetActive's
    // caller, and the consumer is left without a player.
    EXPECT_EQ(log.Messages(Smeltry::LogType::Exception),
              std::vector<std::string>{"ArgumentException: InputPlayer does not exist with the id 1"});
    EXPECT_EQ(consumer->Player(), nullptr);
    EXPECT_FALSE(consumer->IsActive());
    // Called directly, the same lookup throws to the caller.
    EXPECT_THROW(InputPlayerManager::Instance()->GetPlayer(MapwrightConsts::Players::SYSTEM),
                 Smeltry::ArgumentException);
}

TEST_F(InputConsumerTest, EventDelegatesGoStraightToTheMappingPlayer) {
    int presses = 0;
    // Kept in a named variable because removal has to be given the same delegate that was added.
    Smeltry::Input::InputActionDelegate onShoot(
        [&](const Smeltry::Input::InputActionEventData&) { ++presses; });
    // Disabled first, to show that the callback fires without an active consumer.
    player->SetEnabled(false);
    player->AddInputEventDelegate(onShoot, Smeltry::Input::UpdateLoopType::Update,
                                  Smeltry::Input::InputActionEventType::ButtonJustPressed,
                                  Gameplay::RIGHT_SHOOT);
    PullTrigger();
    EXPECT_EQ(presses, 1);
    player->RemoveInputEventDelegate(onShoot, Smeltry::Input::UpdateLoopType::Update,
                                     Smeltry::Input::InputActionEventType::ButtonJustPressed,
                                     Gameplay::RIGHT_SHOOT);
    // Released and pulled again to make a second press; with the trigger merely held, the count
    // would stay at 1 even if the delegate were still registered.
    PullTrigger(0.0f);
    PullTrigger(1.0f);
    EXPECT_EQ(presses, 1);
}

}  // namespace
}  // namespace Grimhollow::Core::Input
