/*
 * Tests the mission start panel, its paywall variant and the timeout display. The start panels
 * share a templated fixture that wires them to a real mission asset and a private container, so a
 * case can inject again after changing the save. The tests wake a panel before injecting it, then
 * invoke node events or step 0.125 s frames and check texts, fades and visibility. Mission
 * records, wallet and arcade state live in the shared save data.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/config/mission_config.h"
#include "core/config/wise_ids.h"
#include "core/loading/scene_lifecycle.h"
#include "core/save/save_game_data.h"
#include "engine/data/asset_database.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "foundation/di/dependency_container.h"
#include "foundation/scenes/scene_broadcaster.h"
#include "foundation/tween/paralleled_animation.h"
#include "foundation/tween/sequenced_animation.h"
#include "hub/tournament_service.h"
#include "ingame_ui/hud/hud_test_support.h"
#include "ingame_ui/hud/mission_start_gui.h"
#include "ingame_ui/hud/mission_timeout_gui.h"
#include "ingame_ui/hud/paywall_gui.h"
#include "mission/actions/mission_flow_actions.h"
#include "mission/navigation/nav_node.h"
#include "mission/session/mission_config_access_service.h"

namespace Grimhollow::Gameplay::UI {
namespace {

// The start panel of the sample mission (a 240 s target, rank times C 420, B 360, A 300, S 240),
// injected by a container of its own so each case can pick its mission and run.
template <class Panel>
class StartPanelFixture : public Testing::HudFixture {
  protected:
    // Wires the panel but leaves it inactive, because Awake subscribes to startNode and builds its
    // animations from the texts; each test wakes it when ready.
    void SetUp() override {
        HudFixture::SetUp();
        quarry = dynamic_cast<Config::MissionConfig*>(
            Smeltry::AssetDatabase::LoadAtPath("Game/Configs/Missions/Quarry.asset.json"));
        ASSERT_NE(quarry, nullptr);
        // Registers the mission with the save, so that StoreBest can find an entry for it.
        Save::SaveGameData::Instance()->MissionData().Init({quarry});
        // The node stays inactive; the tests invoke its events by hand.
        node = MakeInactive("StartNode")->AddComponent<NavNodes::NavNode>();
        Smeltry::Trellin* object = MakeInactive("Panel");
        panel = object->AddComponent<Panel>();
        panel->startNode = node;
        panel->getReadyText = MakeText("GetReady", object);
        panel->buttonPromptText = MakeText("Prompt", object);
        Smeltry::Trellin* parent = Smeltry::Trellin::Create("Time", object->GetTransform());
        panel->timeTextParent = parent->GetTransform();
        panel->timeLabel = MakeText("Label", parent);
        panel->timeValue = MakeText("Value", parent);
        // Three different sizes, so the font size alone reveals which branch the panel took.
        panel->targetTimeFontSize = 1.0f;
        panel->alreadyCompletedFontSize = 2.0f;
        panel->arcadeRemainingTimeFontSize = 3.0f;
    }
    // Can be called repeatedly on the same panel, each time with fresh services, to make it work
    // out its texts anew. The container is given raw pointers, so the fixture has to own the
    // services for as long as it is used.
    void InjectWith(Config::MissionConfig* mission) {
        access = std::make_unique<MissionConfigAccessService>(mission);
        tournament = std::make_unique<Hub::TournamentService>();
        container = std::make_unique<Sockwell::DependencyContainer>();
        container->Add(access.get());
        container->Add(tournament.get());
        container->InjectTo(panel);
    }
    // Records a finished run as the mission's result. It uses the entry without a null check, so
    // SetUp must have registered the mission.
    void StoreBest(float time) {
        Save::MissionTime run;
        run.RecordFinalTime(time);
        Save::SaveGameData::Instance()
            ->MissionData()
            .TryGetMissionDataEntry(quarry->Guid())
            ->NotifyCompletion(run);
    }
    // The container goes first because it points at the two services; the session is torn down
    // last.
    void TearDown() override {
        container.reset();
        access.reset();
        tournament.reset();
        HudFixture::TearDown();
    }

    Config::MissionConfig* quarry = nullptr;
    NavNodes::NavNode* node = nullptr;
    Panel* panel = nullptr;
    std::unique_ptr<MissionConfigAccessService> access;
    std::unique_ptr<Hub::TournamentService> tournament;
    std::unique_ptr<Sockwell::DependencyContainer> container;
};

using MissionStartGuiTest = StartPanelFixture<MissionStartGui>;

// With no stored run the panel shows the 240 s target as 04:00.000. A run of 230 s beats it and
// earns more than rank A, so the second injection turns to the personal best, 03:50.000, in the
// other font size.
TEST_F(MissionStartGuiTest, TheTimeToBeatIsTheTargetUntilBeatenThenThePersonalBest) {
    panel->GetTrellin()->SetActive(true);
    InjectWith(quarry);
    EXPECT_EQ(panel->timeLabel->text(), "Target Time:");
    EXPECT_EQ(panel->timeValue->text(), "04:00.000");
    EXPECT_EQ(panel->timeValue->fontSize(), 1.0f);

    StoreBest(230.0f);  // rank S
    InjectWith(quarry);
    EXPECT_EQ(panel->timeLabel->text(), "Personal Best:");
    EXPECT_EQ(panel->timeValue->text(), "03:50.000");
    EXPECT_EQ(panel->timeLabel->fontSize(), 2.0f);
}

// The mission has a target time too, so this also shows that arcade mode takes precedence: 90 s
// becomes 01:30.000.
TEST_F(MissionStartGuiTest, AnArcadeRunShowsTheRemainingTime) {
    panel->GetTrellin()->SetActive(true);
    auto& arcade = *Save::SaveGameData::Instance()->CurrentSessionData().ArcadeModeSessionData();
    arcade.SetIsArcadeMode(true);
    arcade.SetRemainingTime(90.0f);
    InjectWith(quarry);
    EXPECT_EQ(panel->timeLabel->text(), MissionStartGui::ARCADE_MODE_TIME_LABEL_TEXT);
    EXPECT_EQ(panel->timeValue->text(), "01:30.000");
    EXPECT_EQ(panel->timeValue->fontSize(), 3.0f);
    // The flag sits in the shared save data, so it is put back for whatever runs next.
    arcade.SetIsArcadeMode(false);
}

TEST_F(MissionStartGuiTest, ShowsWhileTheNodeHasFocusAndIsGoneForGoodOnArrival) {
    panel->GetTrellin()->SetActive(true);
    InjectWith(quarry);
    // Waking has already made the texts transparent.
    EXPECT_EQ(panel->getReadyText->color().a, 0.0f);
    node->OnReceivedFocus.Invoke();
    RunFrames(8);  // 1 s: the get-ready line is in, the time still coming
    EXPECT_EQ(panel->getReadyText->color().a, 1.0f);
    // The time group waits 0.6 s and then moves for 0.7 s, so it ends at 1.3 s, after this 1 s
    // check.
    EXPECT_TRUE(panel->ShowAnimation()->IsPlaying());

    // Looking away fades out from where the texts stood.
    node->OnLostFocus.Invoke();
    EXPECT_FALSE(panel->ShowAnimation()->IsPlaying());
    // Three frames, 0.375 s, are enough for the whole fade-out.
    RunFrames(3);
    EXPECT_EQ(panel->getReadyText->color().a, 0.0f);

    node->OnReceivedFocus.Invoke();
    node->OnPlayerArrived.Invoke();
    EXPECT_FALSE(panel->GetTrellin()->ActiveSelf());
    // Arrival dropped the subscriptions, so this focus must not start anything.
    node->OnReceivedFocus.Invoke();
    EXPECT_FALSE(panel->ShowAnimation()->IsPlaying());
}

// Adds the paywall's own texts and action to the start panel, again before it is woken.
class PaywallGuiTest : public StartPanelFixture<PaywallGui> {
  protected:
    void SetUp() override {
        StartPanelFixture::SetUp();
        panel->paymentText = MakeText("Payment", panel->GetTrellin());
        panel->cannotAffordText = MakeText("CannotAfford", panel->GetTrellin());
        action = MakeInactive("Paywall")->AddComponent<NavNodes::Actions::PaywallAction>();
        panel->paywallAction = action;
    }
    void Initialise(int wallet) {
        Save::CurrencyWallet& currency = Save::SaveGameData::Instance()->Inventory().CurrencyWallet();
        // Adjust adds to the balance, so passing the difference makes the wallet hold exactly the
        // requested amount whatever it held before.
        currency.Adjust(wallet - currency.Amount());
        panel->GetTrellin()->SetActive(true);
        InjectWith(quarry);
        // Comes last, once the wallet is set and the panel is awake and injected, so the
        // scene-initialised handler finds everything in place.
        Tarsk::Utils::SceneBroadcaster::BroadcastEvent<Core::Loading::ISceneInitializedHandler>(
            [](Core::Loading::ISceneInitializedHandler& handler) { handler.HandleSceneInitialized(); });
    }
    NavNodes::Actions::PaywallAction* action = nullptr;
};

// A wallet of 40 cannot cover the fee of 100: the fee turns red and the cannot-afford text takes
// the place of the prompt.
TEST_F(PaywallGuiTest, AnUnaffordableFeeIsRedWithoutAButtonPrompt) {
    Initialise(40);
    EXPECT_EQ(panel->paymentText->text(), "Entry Fee: <#FF0000>100<#FFFFFF> TP <#808080>(40)");
    EXPECT_TRUE(panel->cannotAffordText->GetTrellin()->ActiveSelf());
    EXPECT_FALSE(panel->buttonPromptText->GetTrellin()->ActiveSelf());

    // The wallet is read once: a later change leaves the panel as it was.
    Save::SaveGameData::Instance()->Inventory().CurrencyWallet().Adjust(500);
    // The wallet now holds 540, enough for the fee, yet the rebuilt text must still show 40 and
    // red.
    panel->RefreshTranslation();
    EXPECT_EQ(panel->paymentText->text(), "Entry Fee: <#FF0000>100<#FFFFFF> TP <#808080>(40)");
}

TEST_F(PaywallGuiTest, AnAffordableFeeIsWhiteAndAFreeDoorWritesNoFee) {
    Initialise(150);
    EXPECT_EQ(panel->paymentText->text(), "Entry Fee: <#FFFFFF>100<#FFFFFF> TP <#808080>(150)");
    EXPECT_FALSE(panel->cannotAffordText->GetTrellin()->ActiveSelf());
    EXPECT_TRUE(panel->buttonPromptText->GetTrellin()->ActiveSelf());

    // Emptied first, so that any fee written by the second round would show up.
    panel->paymentText->SetText("");
    panel->isFree = true;
    // Runs on the already active panel and brings the wallet from 150 down to 0; the prompt still
    // appears because a free door needs no money.
    Initialise(0);
    EXPECT_EQ(panel->paymentText->text(), "");
    EXPECT_TRUE(panel->buttonPromptText->GetTrellin()->ActiveSelf());
}

class MissionTimeoutGuiTest : public Testing::HudFixture {
  protected:
    // Wakes the display with its fields set and then injects it. The space starts inactive, so a
    // test can see the timeout animation switch it on.
    MissionTimeoutGui* MakeGui(const std::string& name) {
        Smeltry::Trellin* object = MakeInactive(name);
        auto* gui = object->AddComponent<MissionTimeoutGui>();
        gui->stageText = MakeText("Stage", object);
        gui->completeText = MakeText("Complete", object);
        Smeltry::Trellin* space = MakeInactive("AbstractSpace", object);
        gui->abstractSpace = space->AddComponent<Smeltry::Renderer>();
        object->SetActive(true);
        Inject(gui);
        return gui;
    }
};

TEST_F(MissionTimeoutGuiTest, ASecondDisplayRemovesItselfAndTheSpaceClosesFromOneThroughPointEightToNothing) {
    MissionTimeoutGui* gui = MakeGui("Timeout");
    // Held through a Ref, which reads as null once the object is destroyed; one frame lets the
    // removal happen.
    Smeltry::Ref<MissionTimeoutGui> second = MakeGui("Second");
    RunFrames(1);
    EXPECT_EQ(second.Get(), nullptr);
    EXPECT_EQ(MissionTimeoutGui::Instance(), gui);

    // The checks up to the next RunFrames see what the call does at once: the space is switched
    // on, placed at the head and fully closed in at 1.
    gui->PlayTimeoutAnimation();
    Smeltry::Renderer* space = gui->abstractSpace.Get();
    const int alphaClip = Smeltry::Shader::PropertyToID("_Alpha_Clip");
    EXPECT_TRUE(space->GetTrellin()->ActiveSelf());
    EXPECT_EQ(space->GetTransform()->Position(), head->Position());
    EXPECT_EQ(space->material().GetFloat(alphaClip), 1.0f);
    RunFrames(5);  // 0.625 s: past the first fade
    EXPECT_FLOAT_EQ(space->material().GetFloat(alphaClip), MissionTimeoutGui::INITIAL_ALPHA_VALUE);
    RunFrames(8);  // 1.625 s: past the second
    // Thirteen frames have passed since the start; the clip value is at 0 and the end-of-mission
    // animation has taken over.
    EXPECT_FLOAT_EQ(space->material().GetFloat(alphaClip), 0.0f);
    EXPECT_TRUE(gui->EndMissionAnimation()->IsPlaying());
    EXPECT_EQ(PostedOn(nullptr).back(), WiseIds::EVENTS::PLAY_SFX_UI_END_LEVEL_SWIPE);
}

}  // namespace
}  // namespace Grimhollow::Gameplay::UI
