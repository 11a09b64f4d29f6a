/*
 * Plays the shop in its real scene, reached through the level summary, and checks the run, the
 * panel, the logs and the recorded audio calls. The fixture prepares a run, loads the scene
 * between levels, continues the summary and waits for the shop's offers line, so a test starts
 * with the screen fully shown. Tests then press widgets and run frames, because a new level choice
 * and the continue press take effect on a later frame. Most cases that need their own balance or
 * stage are parameterized, so each opens a fresh shop.
 */
#include "arcade/arcade_mode_shop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "arcade/arcade_level_summary_sequence.h"
#include "arcade/arcade_mission_summary_info.h"
#include "arcade/arcade_shop_level_offers.h"
#include "arcade/arcade_shop_player_status.h"
#include "arcade/arcade_shop_sounds.h"
#include "arcade/arcade_shop_upgrade_offers.h"
#include "arcade/arcade_test_support.h"
#include "core/config/arcade_shop_config.h"
#include "core/config/content_library.h"
#include "core/config/gun_config.h"
#include "core/config/gun_info.h"
#include "core/config/perk_config.h"
#include "core/config/perk_type.h"
#include "engine/audio/audio_engine.h"
#include "engine/data/asset_database.h"
#include "engine/math/random.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/trellin.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "foundation/game_utils/time_format_tool.h"
#include "hub/ui/canvas_animator.h"
#include "story/dialogue/dialogue_service.h"
#include "story/dialogue/headset_audio_target.h"

namespace Grimhollow::Arcade {
namespace {

using Config::ArcadeCurrency;
using Gameplay::EndMissionReason;

bool NextLevelPlaying() {
    // The scene can be active while the loader is still finishing, so both conditions must hold
    // before the level counts as playing.
    return Smeltry::SceneManager::GetActiveScene().Name() == "ArcadeQuarry_Phase1" &&
           !Core::Loading::SceneLoader::IsChangingScene();
}

bool RunEndedAtLandingPage() {
    // Unlike NextLevelPlaying, this asks only that the landing page is loaded, not that it is the
    // active scene.
    return Smeltry::SceneManager::GetSceneByPath("Game/Scenes/Arcade/ArcadeLandingPage").IsValid() &&
           !Core::Loading::SceneLoader::IsChangingScene();
}

// The bundled shop after the first arcade level, opened on a run of the test's own.
class ArcadeShopFixture : public Testing::ArcadeBetweenLevelsFixture {
  protected:
    static Config::MissionConfig* FirstLevel() {
        return Core::CoreScene::ContentLibrary()->ArcadeInitialMissionConfig();
    }
    // A run with `tp` TP that played the first level and is at its `stageIndex`th shop; the
    // level's summary continued and the shop shown.
    Save::ArcadeModeSessionData& OpenShop(int tp, int stageIndex = 0) {
        // Balance, stage and history are all in place before the scene loads, because the shop
        // draws its offers and fills its panel from the run as it opens. The reference returned is
        // the live run, so tests see each charge as it happens.
        Save::ArcadeModeSessionData& run = StartRun();
        run.SetCurrentTotalTp(tp);
        for (int i = 0; i < stageIndex; ++i) run.IncrementStageIndex();
        auto summary = Summary(FirstLevel(), EndMissionReason::Completed);
        // The level just played goes into the run's history as well as to the summary screen, and
        // both are built from the same summary.
        run.MissionSummaryInfos().push_back(
            std::make_shared<ArcadeMissionSummaryInfo>(summary, std::vector<std::uint8_t>{}));
        LoadBetweenLevels(summary);
        ContinueSummary();
        return run;
    }
    // Takes the visit from the summary to the open shop. The second wait looks for the line that
    // ExecuteAsync logs after its fade, so the offers are visible on return. A shop with nothing
    // to offer logs a different text, so this wait would run out; tests of that case do the steps
    // themselves.
    void ContinueSummary() {
        auto* screen = Smeltry::FindObjectOfType<ArcadeLevelSummarySequence>();
        EXPECT_NE(screen, nullptr);
        if (screen == nullptr) return;
        EXPECT_TRUE(RunUntil([screen] { return screen->continueButton->IsInteractable(); }, 72 * 15));
        screen->continueButton->onClick.Invoke();
        EXPECT_TRUE(RunUntil([this] { return LoggedLineStartingWith("Arcade shop:"); }, 72 * 3))
            << ::testing::PrintToString(log.Errors());
    }
    // Null until the scene between levels is loaded. The three accessors below dereference it and
    // its references unchecked, so they are for use after OpenShop.
    static ArcadeModeShop* Shop() { return Smeltry::FindObjectOfType<ArcadeModeShop>(); }
    static ArcadeModeShopMissionSelector& Levels() { return *Shop()->missionSelector; }
    static ArcadeModeShopUpgradeSelector& Upgrades() { return *Shop()->upgradeSelector; }
    static ArcadeShopPlayerStatus& Panel() { return *Shop()->playerStatus; }
    // The level offer in `currency`.
    static ArcadeModeShopMissionSelectButton* LevelOffer(ArcadeCurrency currency) {
        // Returns the first match, and null if no offer has that currency, which is why callers
        // assert on the result before they use it.
        for (const auto& ref : Levels().MissionSelectButtons())
            if (ref.Get() != nullptr && ref->CurrentArcadeMissionConfig() != nullptr &&
                ref->CurrentArcadeMissionConfig()->Currency() == currency)
                return ref.Get();
        return nullptr;
    }
    static ArcadeModeShopUpgradeButton* TimeUpgradeOffer() {
        // The upgrade is recognized by the type of its item, and its currency must be TP so that
        // the purchase has a price the TP balance can show.
        for (const auto& ref : Upgrades().UpgradeButtons())
            if (ref.Get() != nullptr && ref->CurrentUpgrade() != nullptr &&
                dynamic_cast<Config::TimeUpgradeConfig*>(ref->CurrentUpgrade()->Upgrade()) != nullptr &&
                ref->CurrentUpgrade()->Currency() == ArcadeCurrency::TP)
                return ref.Get();
        return nullptr;
    }
    static std::string Difference(const Smeltry::Ref<ArcadeNumberDisplayElement>& element) {
        return element->differenceText->text();
    }
    // How often the sound `id` was posted on `object`.
    static int Posted(std::uint32_t id, const Smeltry::Object* object) {
        // Counts over the whole record since it was last cleared, matching both the event and the
        // object it was posted on. A null object counts as zero.
        int times = 0;
        for (const auto& entry : Smeltry::AudioEngine::Recorded(Smeltry::AudioCall::Posted))
            if (entry.id == id && object != nullptr && entry.objectId == object->GetInstanceID()) ++times;
        return times;
    }
    static int Stopped(std::uint32_t id, const Smeltry::Object* object) {
        // The counterpart of Posted for stop calls; object must not be null here.
        int times = 0;
        for (const auto& entry : Smeltry::AudioEngine::Recorded(Smeltry::AudioCall::Stopped))
            if (entry.id == id && entry.objectId == object->GetInstanceID()) ++times;
        return times;
    }
};

class ArcadeShopPlayerStatusTest : public ArcadeShopFixture {};
class ArcadeModeShopMissionSelectorTest : public ArcadeShopFixture {};
class ArcadeModeShopUpgradeSelectorTest : public ArcadeShopFixture,
                                          public ::testing::WithParamInterface<int> {};

// One visit traced in numbers from opening to the next level. Choosing a level moves only the
// panel's preview, a reroll is charged at once, and an upgrade applies at once but is charged at
// continue. The last block checks that the run ends on the totals the panel had promised.
TEST_F(ArcadeShopPlayerStatusTest, ShowsTheRunAsContinueWillLeaveItAndContinueChargesTheSame) {
    Save::ArcadeModeSessionData& shopRun = OpenShop(12);
    shopRun.SetMedPacks(3);
    shopRun.SetRemainingTime(95.5f);
    shopRun.HandleBonusObtained(10.0f);
    // The run was changed after the shop had opened, so the panel is read in again. A bonus of 10
    // shows as 110, which puts a fresh run at 100.
    Panel().Init();
    EXPECT_FLOAT_EQ(Panel().timeDisplayElement->Current(), 95.5f);
    EXPECT_FLOAT_EQ(Panel().bonusDisplayElement->Current(), 110.0f);
    EXPECT_EQ(Panel().medPackDisplayElement->valueText->text(), "3");
    EXPECT_EQ(Panel().tpDisplayElement->valueText->text(), "12");
    const int spentAtOpening = shopRun.TotalSpentTp();

    ArcadeModeShopMissionSelectButton* paid = LevelOffer(ArcadeCurrency::TP);
    ArcadeModeShopMissionSelectButton* free = LevelOffer(ArcadeCurrency::Free);
    ASSERT_NE(paid, nullptr);
    ASSERT_NE(free, nullptr);
    paid->Toggle()->SetIsOn(true);
    // The selector reports a new choice on the next frame, and the panel follows that report.
    RunFrames(1);
    // The paid level adds 20 s and 10 % for 5 TP: 95.5 + 20 = 115.5, 110 + 10 = 120 and 12 - 5 =
    // 7.
    EXPECT_FLOAT_EQ(Panel().AdjustedTime(), 115.5f);
    EXPECT_FLOAT_EQ(Panel().AdjustedBonus(), 120.0f);
    EXPECT_EQ(Panel().AdjustedTp(), 7);
    free->Toggle()->SetIsOn(true);
    RunFrames(1);
    // Choosing one offer turns the other off, so its values must leave the preview rather than add
    // up. The free level's 15 s and 5 % are counted from the run again: 95.5 + 15 = 110.5 and 110
    // + 5 = 115, with all 12 TP back.
    EXPECT_FALSE(paid->Toggle()->isOn());
    EXPECT_FLOAT_EQ(Panel().AdjustedTime(), 110.5f);
    EXPECT_FLOAT_EQ(Panel().AdjustedBonus(), 115.0f);
    EXPECT_EQ(Panel().AdjustedTp(), 12);
    // Differences are measured against what the panel showed before, not against the run: 110.5 -
    // 115.5 is -5 s, 115 - 120 is -5 % and 12 - 7 is +5 TP.
    EXPECT_EQ(Difference(Panel().timeDisplayElement), "-" + Utils::TimeFormatTool::FormatTime(5.0f));
    EXPECT_EQ(Difference(Panel().bonusDisplayElement), "-5%");
    EXPECT_EQ(Difference(Panel().tpDisplayElement), "+5");

    Upgrades().rerollButton->button->onClick.Invoke();
    EXPECT_EQ(shopRun.CurrentTotalTp(), 11) << "the reroll is paid at once";
    // Looked up after the reroll, since the reroll may have changed which upgrades are on offer.
    ArcadeModeShopUpgradeButton* time = TimeUpgradeOffer();
    ASSERT_NE(time, nullptr);
    time->button->onClick.Invoke();
    EXPECT_TRUE(time->IsPurchased());
    // The upgrade is worth 30 s, so the run goes from 95.5 to 125.5 while its TP stays at 11. The
    // panel already takes off the price of 5 and shows 6.
    EXPECT_FLOAT_EQ(shopRun.RemainingTime(), 125.5f) << "an upgrade applies at once";
    EXPECT_EQ(shopRun.CurrentTotalTp(), 11) << "its price waits for continue";
    EXPECT_EQ(Panel().AdjustedTp(), 6);
    EXPECT_EQ(Difference(Panel().tpDisplayElement), "-5");

    Shop()->continueButton->button->onClick.Invoke();
    // The shop commits on its next frame.
    RunFrames(2);
    // The held price is charged now, 11 - 5 = 6. Spending since the opening is 6 as well, made up
    // of 1 for the reroll and 5 for the upgrade.
    EXPECT_EQ(shopRun.CurrentTotalTp(), 6);
    EXPECT_EQ(shopRun.TotalSpentTp() - spentAtOpening, 6);
    EXPECT_EQ(shopRun.MedPacks(), 3);
    // The level's 15 s come on top of the time already bought, 125.5 + 15 = 140.5, and its 5 %
    // turn 110 into 115.
    EXPECT_FLOAT_EQ(shopRun.RemainingTime(), 140.5f);
    EXPECT_FLOAT_EQ(shopRun.CurrentBonusPercentage(), 115.0f);
    ASSERT_TRUE(RunUntil(NextLevelPlaying, kSceneFrames)) << ::testing::PrintToString(log.Errors());
    // The stage advances during the change of level, so it is waited for separately instead of
    // being read as soon as the scene is up.
    EXPECT_TRUE(RunUntil([&shopRun] { return shopRun.StageIndex() == 1; }, 72));
}

// The run's stage and balance when the shop opens, the price expected there, and whether that
// balance is enough to pay it.
struct RerollCase {
    int stageIndex;
    int tp;
    int cost;
    bool rerolled;
};

// Each case a shop of its own: a shop left open ends its run when the next one loads.
class ArcadeShopRerollButtonTest : public ArcadeShopFixture,
                                   public ::testing::WithParamInterface<RerollCase> {};

// The price is the stage index plus one. The button is pressed twice in each case, so a second
// charge would show: at stage 1 with 12 TP the balance must end at 10, not 8. A player with 1 TP
// facing a price of 2 keeps the 1 TP and the button.
TEST_P(ArcadeShopRerollButtonTest, CostsOneTpMoreAtEachShopAndRerollsOnce) {
    const RerollCase& c = GetParam();
    Save::ArcadeModeSessionData& run = OpenShop(c.tp, c.stageIndex);
    ArcadeShopRerollButton& reroll = *Upgrades().rerollButton;
    EXPECT_EQ(reroll.CostValue(), c.cost);
    EXPECT_EQ(reroll.cost->text(), "-" + std::to_string(c.cost));
    reroll.button->onClick.Invoke();
    reroll.button->onClick.Invoke();
    EXPECT_EQ(run.CurrentTotalTp(), c.rerolled ? c.tp - c.cost : c.tp);
    EXPECT_EQ(reroll.IsConsumed(), c.rerolled);
    // A used reroll hides its whole object, while a refused one stays visible.
    EXPECT_EQ(reroll.GetTrellin()->ActiveSelf(), !c.rerolled);
    EXPECT_EQ(Panel().AdjustedTp(), run.CurrentTotalTp());
}

// The first two cases show the price rising from 1 to 2 with the stage; the third has the same
// price of 2 but too little to pay it.
INSTANTIATE_TEST_SUITE_P(Shops, ArcadeShopRerollButtonTest,
                         ::testing::Values(RerollCase{0, 12, 1, true}, RerollCase{1, 12, 2, true},
                                           RerollCase{1, 1, 2, false}));

// Two toggles are switched with no frame between them. One report, carrying the later offer, shows
// that the selector waits for the frame and then reports where the choice ended up, so listeners
// never hear of the offer that was passed over.
TEST_F(ArcadeModeShopMissionSelectorTest, ASwitchWithinOneFrameIsHeardOnceWithTheSecondOffer) {
    OpenShop(12);
    std::vector<const Config::ArcadeMissionConfig*> heard;
    Smeltry::Subscription listening = Levels().OnSelectedMissionChanged.Add(
        [&heard](const Config::ArcadeMissionConfig* config) { heard.push_back(config); });
    ArcadeModeShopMissionSelectButton* a = LevelOffer(ArcadeCurrency::TP);
    ArcadeModeShopMissionSelectButton* b = LevelOffer(ArcadeCurrency::Free);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Nothing is chosen when the shop opens, so continue starts out refused and is allowed only
    // once the choice has been reported.
    EXPECT_FALSE(Shop()->continueButton->IsInteractable());
    a->Toggle()->SetIsOn(true);
    b->Toggle()->SetIsOn(true);
    RunFrames(2);
    ASSERT_EQ(heard.size(), 1u);
    ASSERT_NE(heard[0], nullptr);
    EXPECT_EQ(heard[0]->Currency(), ArcadeCurrency::Free);
    EXPECT_TRUE(Shop()->continueButton->IsInteractable());
    // One offer always stays chosen from the first choice on.
    b->Toggle()->SetIsOn(false);
    EXPECT_TRUE(b->Toggle()->isOn());
}

// A balance, and the cost of the level the default choice should take with it. Zero can stand for
// no choice because both offers in this test have a price.
struct DefaultLevelCase {
    int tp;
    int expectedCost;  // 0: nothing chosen
};

class ArcadeModeShopMissionSelectorDefaultTest : public ArcadeShopFixture,
                                                 public ::testing::WithParamInterface<DefaultLevelCase> {};

TEST_P(ArcadeModeShopMissionSelectorDefaultTest, TheDefaultChoiceNeverTakesALevelTheBalanceCannotPay) {
    const DefaultLevelCase& c = GetParam();
    // The bundled free pool made paid for this test, as content with no free level would be.
    auto* freePool = dynamic_cast<Config::ArcadeMissionChoice*>(
        Smeltry::AssetDatabase::LoadAtPath("Game/Configs/Arcade/LevelPool_Free.asset.json"));
    ASSERT_NE(freePool, nullptr);
    // The pool is a loaded asset that other tests use too. The destructor puts its entries back on
    // every way out, including an ASSERT that returns early, and the copy is taken before the loop
    // below changes them.
    struct Restore {
        Config::ArcadeMissionChoice* pool;
        std::vector<Config::ArcadeMissionConfig> authored;
        ~Restore() { pool->configsPool = authored; }
    } restore{freePool, freePool->configsPool};
    // Changed before the shop opens, because the offers are drawn from the pool at that point. The
    // shop then has a level at 5 TP and one at 8 TP.
    for (Config::ArcadeMissionConfig& config : freePool->configsPool) {
        config.currency = ArcadeCurrency::TP;
        config.cost = 8;
    }
    OpenShop(c.tp);
    Levels().SelectRandomFreeChoice();
    RunFrames(1);
    // Logged in each case, since no level is free any more, whether or not a paid one can be taken
    // instead.
    EXPECT_TRUE(log.Contains(ArcadeModeShopMissionSelector::kNoFreeMissionMessage));
    const Config::ArcadeMissionConfig* chosen = Levels().SelectedMissionConfig();
    if (c.expectedCost == 0) {
        EXPECT_EQ(chosen, nullptr);
        // With 2 TP neither price can be met, so the selection stays empty and the panel shows the
        // full balance.
        EXPECT_EQ(Panel().AdjustedTp(), c.tp);
    } else {
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(chosen->Cost(), c.expectedCost);
        EXPECT_EQ(Panel().AdjustedTp(), c.tp - c.expectedCost);
    }
}

// 2 TP pays for neither level, 6 pays for the one at 5 but not the one at 8, and 12 could pay for
// either yet should still take the one at 5, leaving 7.
INSTANTIATE_TEST_SUITE_P(Balances, ArcadeModeShopMissionSelectorDefaultTest,
                         ::testing::Values(DefaultLevelCase{2, 0}, DefaultLevelCase{6, 5},
                                           DefaultLevelCase{12, 5}));

// The level costs 5 TP and the run has 2. The press goes through the pointer handlers, as a
// player's would, instead of setting the toggle from code as the other tests do. Both the offer
// and its toggle receive it, and neither may lead to a selection.
TEST_F(ArcadeModeShopMissionSelectorTest, APressOnAnOfferTheBalanceCannotPayIsRefused) {
    OpenShop(2);
    ArcadeModeShopMissionSelectButton* paid = LevelOffer(ArcadeCurrency::TP);
    ASSERT_NE(paid, nullptr);
    EXPECT_FALSE(paid->IsAffordable());
    EXPECT_FALSE(paid->Toggle()->IsInteractable());
    Smeltry::PointerEventData press(nullptr);
    paid->OnPointerDown(press);
    paid->Toggle()->OnPointerClick(press);
    RunFrames(1);
    EXPECT_EQ(Levels().SelectedMissionConfig(), nullptr);
    EXPECT_FALSE(paid->Toggle()->isOn());
}

// Runs with an empty balance and with one that can pay. It accepts whichever upgrade is picked and
// checks instead that the purchase flag, the run and the panel tell the same story.
TEST_P(ArcadeModeShopUpgradeSelectorTest, TheDefaultChoiceBuysThroughTheButtonsOwnRules) {
    const int tp = GetParam();
    {
        // Seeded before the shop opens, so that the drawn offers and the random pick are the same
        // on each run.
        Smeltry::Random::InitState(7);
        Save::ArcadeModeSessionData& run = OpenShop(tp);
        const float time = run.RemainingTime();
        const int medPacks = run.MedPacks();
        Upgrades().SelectRandomFreeChoice();
        ArcadeModeShopUpgradeButton* bought = nullptr;
        for (const auto& ref : Upgrades().UpgradeButtons())
            if (ref->IsPurchased()) bought = ref.Get();
        // With 5 TP or more something is expected to be buyable; below that, only a free upgrade
        // can be. The offers are searched for one, so the test does not depend on what the seed
        // happens to draw.
        const bool anyBuyable = tp >= 5 || [this] {
            for (const auto& ref : Upgrades().UpgradeButtons())
                if (ref->CurrentUpgrade()->Currency() == ArcadeCurrency::Free) return true;
            return false;
        }();
        // Compared as two booleans so that it fails both ways: when nothing was bought although
        // something could be, and when something was bought that could not be paid for.
        ASSERT_EQ(bought != nullptr, anyBuyable);
        // What the panel counts is what the run holds: applied and priced together, or neither.
        EXPECT_FLOAT_EQ(Panel().AdjustedTime(), run.RemainingTime());
        EXPECT_EQ(Panel().AdjustedMedPacks(), run.MedPacks());
        if (bought == nullptr) {
            EXPECT_FLOAT_EQ(run.RemainingTime(), time);
            EXPECT_EQ(run.MedPacks(), medPacks);
            EXPECT_EQ(Panel().AdjustedTp(), tp);
        } else {
            // Only a price in TP lowers this balance. An upgrade for 5 TP takes 12 to 7, while one
            // in another currency leaves it at 12.
            EXPECT_EQ(Panel().AdjustedTp(), tp - (bought->CurrentUpgrade()->Currency() == ArcadeCurrency::TP
                                                      ? bought->CurrentUpgrade()->Cost()
                                                      : 0));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Balances, ArcadeModeShopUpgradeSelectorTest, ::testing::Values(0, 12));

struct NoLevelCase {
    int stageIndex;  // past the content's stages, or at a stage whose pool every level has played
    bool playedAll;
};

class ArcadeModeShopTest : public ArcadeShopFixture, public ::testing::WithParamInterface<NoLevelCase> {};

// Reaches a shop without offers in two ways and expects the run to close through its normal end
// pages. The steps of OpenShop are written out here because OpenShop waits for an offers line that
// this shop does not log.
TEST_P(ArcadeModeShopTest, AShopWithNoLevelToOfferEndsTheRunThroughItsPages) {
    const NoLevelCase& c = GetParam();
    {
        Save::ArcadeModeSessionData& run = StartRun();
        for (int i = 0; i < c.stageIndex; ++i) run.IncrementStageIndex();
        // Both levels are recorded as completed, which leaves the stage's pool with nothing new to
        // offer.
        if (c.playedAll) {
            for (const char* path : {"Game/Configs/Missions/ArcadeQuarry2.asset.json",
                                     "Game/Configs/Missions/ArcadeQuarry3.asset.json"}) {
                auto* mission =
                    dynamic_cast<Config::MissionConfig*>(Smeltry::AssetDatabase::LoadAtPath(path));
                ASSERT_NE(mission, nullptr);
                run.MissionSummaryInfos().push_back(std::make_shared<ArcadeMissionSummaryInfo>(
                    Summary(mission, EndMissionReason::Completed), std::vector<std::uint8_t>{}));
            }
        }
        // The first level goes in last, as it is the one whose summary is on screen when the
        // shop's turn comes.
        auto summary = Summary(FirstLevel(), EndMissionReason::Completed);
        run.MissionSummaryInfos().push_back(
            std::make_shared<ArcadeMissionSummaryInfo>(summary, std::vector<std::uint8_t>{}));
        LoadBetweenLevels(summary);
        auto* screen = Smeltry::FindObjectOfType<ArcadeLevelSummarySequence>();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(RunUntil([screen] { return screen->continueButton->IsInteractable(); }, 72 * 15));
        screen->continueButton->onClick.Invoke();
        // The end-of-run pages are pressed through as a player would.
        Testing::EndOfRunPagesPressed pages;
        // The predicate also does the pressing: each check presses whatever page is on offer and
        // then asks whether the landing page has been reached. The limit is doubled because the
        // pages come before the scene load.
        ASSERT_TRUE(RunUntil(
            [&pages] {
                pages.PressOffered();
                return RunEndedAtLandingPage();
            },
            kSceneFrames * 2))
            << ::testing::PrintToString(log.Errors());
        // The two lines together show that the shop turned the visit down and that the run was
        // then properly ended. The first is logged as an error, so this test does not expect a
        // clean error log.
        EXPECT_TRUE(log.Contains(ArcadeModeShop::kNoLevelMessage));
        EXPECT_TRUE(log.Contains("Arcade run over"));
    }
}

// The first case is past the last stage with levels still unplayed, the second at a valid stage
// whose levels have all been played.
INSTANTIATE_TEST_SUITE_P(Visits, ArcadeModeShopTest,
                         ::testing::Values(NoLevelCase{2, false}, NoLevelCase{1, true}));

class ArcadeModeShopVisitTest : public ArcadeShopFixture {};

// Follows one visit from behind the summary to the next level. The run is set up by hand because
// the checks begin before the summary is continued, a moment OpenShop has already passed when it
// returns.
TEST_F(ArcadeModeShopVisitTest, FadesInOnItsOwnCanvasSpeaksItsHelpAndAtContinueClicksAndStopsItsAmbience) {
    constexpr std::uint32_t kHelpLine = 4083709618u;
    Save::ArcadeModeSessionData& run = StartRun();
    run.SetCurrentTotalTp(12);
    auto summary = Summary(FirstLevel(), EndMissionReason::Completed);
    run.MissionSummaryInfos().push_back(
        std::make_shared<ArcadeMissionSummaryInfo>(summary, std::vector<std::uint8_t>{}));
    LoadBetweenLevels(summary);
    ArcadeModeShop* shop = Shop();
    ASSERT_NE(shop, nullptr);
    Hub::UI::CanvasAnimator* screen = shop->canvasAnimator.Get();
    ASSERT_NE(screen, nullptr);
    // Hidden behind the level's summary, the shop's canvas is off and takes no pointer's ray.
    EXPECT_FALSE(screen->canvas->Enabled());
    // The appear sound comes from Awake, so it has been posted once although the shop is still
    // hidden.
    EXPECT_EQ(Posted(ShopSounds::PLAY_SFX_UI_ARCADE_SHOP_APPEAR, shop->GetTrellin()), 1);
    ASSERT_NE(shop->dialogueService.Get(), nullptr);
    EXPECT_NE(shop->dialogueService->RegisteredPool(Dialogue::DialoguePoolId::ShopHelp), nullptr)
        << "the gameplay lines are the shop's";

    auto* levels = Smeltry::FindObjectOfType<ArcadeLevelSummarySequence>();
    ASSERT_TRUE(RunUntil([levels] { return levels->continueButton->IsInteractable(); }, 72 * 15));
    levels->continueButton->onClick.Invoke();
    // The alpha is sampled at each check until the offers line, which is logged only after the
    // fade has been awaited. A value strictly between 0 and 1 is needed among the samples, since a
    // canvas that jumped from 0 to 1 would pass the checks on its final state.
    std::vector<float> alphas;
    ASSERT_TRUE(RunUntil(
        [&] {
            alphas.push_back(screen->canvasGroup->alpha());
            return LoggedLineStartingWith("Arcade shop:");
        },
        72 * 3));
    EXPECT_TRUE(std::any_of(alphas.begin(), alphas.end(), [](float a) { return a > 0.0f && a < 1.0f; }))
        << "the shop fades in";
    EXPECT_EQ(screen->canvasGroup->alpha(), 1.0f);
    EXPECT_TRUE(screen->canvas->Enabled());
    EXPECT_EQ(Posted(ShopSounds::PLAY_AMB_ARCADE_SHOP, shop->GetTrellin()), 1);
    // The line's own short lead-in first.
    EXPECT_TRUE(RunUntil([] { return Posted(kHelpLine, Dialogue::HeadsetAudioTarget()) == 1; }, 72))
        << "the help line, at the headset";

    ArcadeModeShopMissionSelectButton* free = LevelOffer(ArcadeCurrency::Free);
    ASSERT_NE(free, nullptr);
    free->Toggle()->SetIsOn(true);
    // The selection sound is checked with no frame run in between, so it belongs to the toggle's
    // change. Continue needs the wait below, as it follows the later report.
    EXPECT_EQ(
        Posted(shop->missionSelector->missionSelectedEvent.Value(), shop->missionSelector->GetTrellin()), 1);
    ASSERT_TRUE(RunUntil([shop] { return shop->continueButton->IsInteractable(); }, 72));
    shop->continueButton->button->onClick.Invoke();
    // Enough frames for the coroutine to see the press, and few enough that the shop is still
    // there to be examined. The stop is counted now because OnDestroy makes another stop call for
    // the same ambience.
    RunFrames(2);
    EXPECT_EQ(Posted(shop->clickEvent.Value(), shop->GetTrellin()), 1);
    EXPECT_EQ(Stopped(ShopSounds::PLAY_AMB_ARCADE_SHOP, shop->GetTrellin()), 1);
    ASSERT_TRUE(RunUntil(NextLevelPlaying, kSceneFrames)) << ::testing::PrintToString(log.Errors());
}

// The press is a plain function pointer, so its functions cannot use the fixture and find the shop
// on their own. A null result means the refusal could not be set up, which the test reports as a
// failure.
struct RefusalCase {
    const char* name;
    int tp;
    Smeltry::Trellin* (*press)();  // the press, and the object it was made on
};

// Each case a shop of its own.
class ArcadeModeShopRefusalTest : public ArcadeShopFixture,
                                  public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ArcadeModeShopRefusalTest, EveryPressTheShopRefusesIsHeardAsARefusal) {
    const RefusalCase& c = GetParam();
    SCOPED_TRACE(c.name);
    OpenShop(c.tp);
    // Cleared once the shop is open, so that only sounds from the press itself are counted.
    Smeltry::AudioEngine::ClearRecord();
    Smeltry::Trellin* pressed = c.press();
    ASSERT_NE(pressed, nullptr);
    // Exactly one: where the same thing is pressed twice, the first press has to be accepted
    // without this sound and the second refused with it.
    EXPECT_EQ(Posted(ShopSounds::PLAY_SFX_UI_REJECT, pressed), 1);
}

// With no level chosen the button's flag is false, so the click ends in the refusal sound on the
// button's own object and the shop is not told of it.
Smeltry::Trellin* PressContinueWithNoLevel() {
    ArcadeModeShop* shop = Smeltry::FindObjectOfType<ArcadeModeShop>();
    shop->continueButton->button->onClick.Invoke();
    return shop->continueButton->GetTrellin();
}

Smeltry::Trellin* PressAnUnaffordableLevel() {
    auto* shop = Smeltry::FindObjectOfType<ArcadeModeShop>();
    for (const auto& ref : shop->missionSelector->MissionSelectButtons()) {
        // Only the paid level can be refused for its price. With 2 TP against a cost of 5 the
        // pointer going down is already enough to be refused.
        if (ref->CurrentArcadeMissionConfig()->Currency() != ArcadeCurrency::TP) continue;
        Smeltry::PointerEventData down(nullptr);
        ref->OnPointerDown(down);
        return ref->GetTrellin();
    }
    return nullptr;
}

Smeltry::Trellin* BuyAnUpgradeTwice() {
    auto* shop = Smeltry::FindObjectOfType<ArcadeModeShop>();
    ArcadeModeShopUpgradeButton* first = shop->upgradeSelector->UpgradeButtons().front().Get();
    first->button->onClick.Invoke();
    // If the first purchase did not go through, a refusal of the second press would have another
    // cause, so the case gives up here.
    if (!first->IsPurchased()) return nullptr;
    first->button->onClick.Invoke();
    return first->GetTrellin();
}

// With 12 TP at the first shop, the reroll's price of 1 could be paid many times over, so the
// second refusal comes from the reroll being used up and not from the balance.
Smeltry::Trellin* RerollTwice() {
    auto* shop = Smeltry::FindObjectOfType<ArcadeModeShop>();
    ArcadeShopRerollButton& reroll = *shop->upgradeSelector->rerollButton;
    reroll.Reroll();
    if (!reroll.IsConsumed()) return nullptr;
    reroll.Reroll();
    return reroll.GetTrellin();
}

// The one low balance belongs to the case about price. The others have 12 TP, which rules out lack
// of funds as the reason for the refusal.
INSTANTIATE_TEST_SUITE_P(
    Presses, ArcadeModeShopRefusalTest,
    ::testing::Values(RefusalCase{"continue with no level chosen", 12, &PressContinueWithNoLevel},
                      RefusalCase{"a level the balance cannot pay", 2, &PressAnUnaffordableLevel},
                      RefusalCase{"an upgrade bought already", 12, &BuyAnUpgradeTwice},
                      RefusalCase{"a second reroll", 12, &RerollTwice}));

class ArcadeGunDisplayElementTest : public ArcadeShopFixture {};

// First checks what the panel shows of the run as it opened, then hands it a gun and a perk as
// purchases. The background image tells the two apart: off for what the player brought in, on for
// what was acquired here.
TEST_F(ArcadeGunDisplayElementTest, ShowsTheRunsGunsAndPerksThenWhatTheShopSellsWithItsStarsAndSound) {
    Save::ArcadeModeSessionData& run = OpenShop(12);
    Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    const int gunId = run.Loadout().PrimaryWeaponGunId();
    ASSERT_GE(gunId, 0);
    const Config::GunInfo& info = library->GunLibrary().GetGunInfo(gunId);
    // A gun with a single level would show the same stars before and after, and the check would
    // prove nothing.
    ASSERT_GE(info.GunMaxLevel(), 2) << "the test sells the gun's next level";
    ArcadeGunDisplayElement& primary = *Panel().primaryGunDisplayElement;
    const auto shownStars = [&primary] {
        int shown = 0;
        for (const auto& star : primary.gunLevelStars) shown += star->GetTrellin()->ActiveSelf() ? 1 : 0;
        return shown;
    };
    const int level = run.GunData().GetGunLevel(gunId);
    // Levels count from zero and stars from one, so a gun at level 0 shows one star.
    EXPECT_EQ(shownStars(), level + 1);
    EXPECT_FALSE(primary.backgroundImage->ActiveSelf()) << "the gun the shop opened with";
    EXPECT_FALSE(primary.gunName->text().empty());

    Config::GunConfig* next = nullptr;
    // The last level's index is one below the number of levels. For a gun with 3 levels this is
    // index 2, which lights three stars, and the star at index 2 gets the colour of the highest
    // level.
    ASSERT_TRUE(info.TryGetConfigForLevel(info.GunMaxLevel() - 1, next));
    Config::ArcadeUpgradeConfig gunOffer;
    gunOffer.upgrade = Smeltry::Ref<Config::AbstractItemConfig>(next);
    // Cleared so that the count below covers this purchase alone.
    Smeltry::AudioEngine::ClearRecord();
    Panel().SetUpgradeEquipped(gunOffer);
    EXPECT_EQ(shownStars(), info.GunMaxLevel());
    EXPECT_EQ(primary.gunLevelStars[static_cast<std::size_t>(info.GunMaxLevel() - 1)]->color(),
              primary.maxLevelStarColor)
        << "the highest level's star";
    EXPECT_EQ(primary.gunLevelStars[0]->color(), primary.defaultStarColor);
    EXPECT_TRUE(primary.backgroundImage->ActiveSelf());
    EXPECT_EQ(Posted(Panel().weaponSelectedEvent.Value(), primary.GetTrellin()), 1);

    // The run's perks from slot 1 on (a fresh run holds its adrenaline shot there), then the first
    // free slot takes a perk the shop sells.
    Config::PerkConfig* apprentice = library->PerkLibrary().GetPerkConfig(Config::PerkType::Apprentice);
    Config::PerkConfig* adrenaline = library->PerkLibrary().GetPerkConfig(Config::PerkType::AdrenalineShot);
    ASSERT_EQ(Panel().arcadePerkDisplayElements.size(), 6u);
    // The display elements count from 0 while the run's perk slots here start at 1, so element 0
    // shows slot 1.
    ArcadePerkDisplayElement& held = *Panel().arcadePerkDisplayElements[0];
    EXPECT_EQ(held.CurrentPerkConfig(), adrenaline);
    EXPECT_FALSE(held.backgroundImage->ActiveSelf()) << "the perk the shop opened with";
    ArcadePerkDisplayElement& first = *Panel().arcadePerkDisplayElements[1];
    // The purchase should land in the first empty element, so that element has to be empty
    // beforehand.
    ASSERT_EQ(first.CurrentPerkConfig(), nullptr) << "a fresh run holds no other perk";
    Config::ArcadeUpgradeConfig perkOffer;
    perkOffer.upgrade = Smeltry::Ref<Config::AbstractItemConfig>(apprentice);
    Panel().SetUpgradeEquipped(perkOffer);
    EXPECT_EQ(first.CurrentPerkConfig(), apprentice);
    EXPECT_EQ(first.ShownIcon().Name(), "perk_apprentice");
    EXPECT_TRUE(first.perkImage->GetTrellin()->ActiveSelf());
    EXPECT_TRUE(first.backgroundImage->ActiveSelf());
    EXPECT_EQ(Posted(Panel().perkSelectedEvent.Value(), first.GetTrellin()), 1);
    // The neighbours on both sides are checked as well: the new perk must not replace the held one
    // or appear a second time in the next slot.
    EXPECT_EQ(held.CurrentPerkConfig(), adrenaline);
    EXPECT_EQ(Panel().arcadePerkDisplayElements[2]->CurrentPerkConfig(), nullptr);
    EXPECT_TRUE(log.Errors().empty())
        << "the perks' names are terms of the menus: " << ::testing::PrintToString(log.Errors());
    // Resetting must undo everything the purchase put on this element: the perk, its picture and
    // the background.
    first.ResetVisual();
    EXPECT_EQ(first.CurrentPerkConfig(), nullptr);
    EXPECT_FALSE(first.backgroundImage->ActiveSelf());
    EXPECT_FALSE(first.perkImage->GetTrellin()->ActiveSelf());
}

class ArcadeModeShopUpgradeButtonTest : public ArcadeShopFixture {};

// Four offers are put on the same button one after another, so each case also checks that nothing
// of the previous one stays behind. The perk must hide the gun's stars, and the free offer must
// hide the currency picture left by the one before it.
TEST_F(ArcadeModeShopUpgradeButtonTest, ShowsItsOffersPictureCurrencyAndOneStarPerGunLevel) {
    OpenShop(12);
    Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    const Config::GunInfo& info = library->GunLibrary().GetGunInfo(5);
    Config::GunConfig* firstLevel = nullptr;
    // Level index 0 is the gun's first level, hence the single star expected in the first case.
    ASSERT_TRUE(info.TryGetConfigForLevel(0, firstLevel));
    auto* time = dynamic_cast<Config::AbstractItemConfig*>(
        Smeltry::AssetDatabase::LoadAtPath("Game/Configs/Arcade/Upgrades/ExtraTime30.asset.json"));
    ASSERT_NE(time, nullptr);
    ArcadeModeShopUpgradeButton* button = Upgrades().UpgradeButtons().front().Get();
    ASSERT_NE(button, nullptr);
    struct Case {
        const char* name;
        Config::AbstractItemConfig* item;
        ArcadeCurrency currency;
        std::string icon;
        std::string currencySprite;  // empty: hidden
        int stars;                   // -1: no stars
    };
    for (const Case& c :
         {Case{"a gun's first level", firstLevel, ArcadeCurrency::TP, "icon_arcade_b250", "ArcadeTpIcon", 1},
          Case{"a perk", library->PerkLibrary().GetPerkConfig(Config::PerkType::Apprentice),
               ArcadeCurrency::TP, "perk_apprentice", "ArcadeTpIcon", -1},
          Case{"+30 s for med packs", time, ArcadeCurrency::Lives, "ArcadeTimeUpgrade", "ArcadeMedPackIcon",
               -1},
          Case{"+30 s for free", time, ArcadeCurrency::Free, "ArcadeTimeUpgrade", "", -1}}) {
        SCOPED_TRACE(c.name);
        Config::ArcadeUpgradeConfig offer;
        offer.upgrade = Smeltry::Ref<Config::AbstractItemConfig>(c.item);
        offer.currency = c.currency;
        offer.cost = 3;
        button->Init(offer);
        EXPECT_EQ(button->ShownUpgradeIcon().Name(), c.icon);
        EXPECT_EQ(button->ShownCurrencySprite().Name(), c.currencySprite);
        EXPECT_EQ(button->currencySpriteRenderer->GetTrellin()->ActiveSelf(), !c.currencySprite.empty());
        EXPECT_EQ(button->starsParent->ActiveSelf(), c.stars >= 0);
        EXPECT_TRUE(log.Errors().empty()) << "its name is a term: " << ::testing::PrintToString(log.Errors());
        // Stars are counted only where their parent is shown; for the other offers the hidden
        // parent is the whole check.
        if (c.stars < 0) continue;
        int shown = 0;
        for (const auto& star : button->stars) shown += star->GetTrellin()->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(shown, c.stars);
    }
}

class ArcadeModeShopMissionSelectButtonTest : public ArcadeShopFixture {};

// The paid level has a locked picture until it is chosen, while the free one shows its normal
// picture even when it is not. The toggles are changed with no frame run afterwards, so the
// pictures have to follow at once.
TEST_F(ArcadeModeShopMissionSelectButtonTest, APaidOfferShowsItsLockedPictureUntilChosenAndItsCurrency) {
    OpenShop(12);
    ArcadeModeShopMissionSelectButton* paid = LevelOffer(ArcadeCurrency::TP);
    ArcadeModeShopMissionSelectButton* free = LevelOffer(ArcadeCurrency::Free);
    ASSERT_NE(paid, nullptr);
    ASSERT_NE(free, nullptr);
    const Config::MissionConfig* level = paid->CurrentArcadeMissionConfig()->MissionConfig();
    // Checked first, because comparing against a picture that was never set could succeed with
    // nothing on display.
    ASSERT_TRUE(level->LockedMissionPreviewSprite().IsSet());
    EXPECT_EQ(paid->ShownPreview(), level->LockedMissionPreviewSprite());
    EXPECT_EQ(paid->ShownCurrencyIcon(), paid->tpIcon);
    EXPECT_EQ(free->ShownPreview(),
              free->CurrentArcadeMissionConfig()->MissionConfig()->MissionPreviewSprite());
    EXPECT_TRUE(paid->highlightOutline->GetTrellin()->ActiveSelf());
    paid->Toggle()->SetIsOn(true);
    EXPECT_EQ(paid->ShownPreview(), level->MissionPreviewSprite());
    EXPECT_FALSE(paid->highlightOutline->GetTrellin()->ActiveSelf())
        << "a chosen offer drops its hover outline";
    // The paid offer is not touched directly here. Choosing the free one turns it off, and that
    // alone must bring its locked picture back.
    free->Toggle()->SetIsOn(true);
    EXPECT_EQ(paid->ShownPreview(), level->LockedMissionPreviewSprite());
}

}  // namespace
}  // namespace Grimhollow::Arcade
