/*
 * Tests the preview card and the full leaderboard page against a seeded board and a tournament
 * event. A shared fixture posts a run for the player and puts a tournament service into a
 * container; two derived fixtures build a card and a page by hand and inject that service. Online
 * work completes only as frames run, so the tests start an action, wait on a busy flag with
 * RunUntil and then check the result. Further tests repeat this on the bundled prefabs, where the
 * references come from the asset and not from the test.
 */
#include "hub/leaderboards/leaderboard_previewer_button.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/config/mission_config.h"
#include "engine/data/asset_database.h"
#include "engine/data/content_paths.h"
#include "engine/data/resources.h"
#include "engine/online/online_service.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/trellin.h"
#include "engine/testing/remote_config_feed.h"
#include "engine/testing/temporary_directory.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "foundation/di/dependency_container.h"
#include "hub/leaderboards/leaderboard_display.h"
#include "hub/leaderboards/leaderboard_test_support.h"
#include "hub/leaderboards/mission_leaderboard_menu_behaviour.h"
#include "hub/loadout/loadout_pips.h"
#include "hub/tournament_service.h"
#include "hub/ui/canvas_animator.h"

namespace Grimhollow::Hub::Leaderboards {
namespace {

// The bundled Quarry, the seed's board with the player's run at rank 25, and a tournament service
// that has heard the remote configuration once.
class LeaderboardPageFixture : public Testing::LeaderboardFixture {
  protected:
    void SetUp() override {
        LeaderboardFixture::SetUp();
        // The cast gives null for a missing asset and for one of another type, so the assertion
        // below covers both.
        quarry = dynamic_cast<Config::MissionConfig*>(
            Smeltry::AssetDatabase::LoadAtPath("Game/Configs/Missions/Quarry.asset.json"));
        ASSERT_NE(quarry, nullptr);
        const std::uint8_t loadout[] = {5, 2, 1, 0};
        bool posted = false;
        // The callback writes to a local by reference, so the wait below must see it run before
        // SetUp goes on. The score posted here is the one the card later shows as "01:20.551".
        Smeltry::OnlineService::WriteLeaderboardEntry(quarry->LeaderboardApiName(), 80551, loadout)
            .OnComplete([&](const auto&) { posted = true; });
        ASSERT_TRUE(RunUntil([&] { return posted; }, 10));
        tournament = std::make_unique<TournamentService>();
        // The service needs this frame to hear the configuration before a test uses it.
        RunFrames(1);
        container = std::make_unique<Sockwell::DependencyContainer>();
        // The container gets a plain pointer; the fixture's unique_ptr stays the owner.
        container->Add(tournament.get());
    }
    // Undoes SetUp backwards: the container goes before the service it points to, and the base
    // fixture, which both were built on, goes last.
    void TearDown() override {
        container.reset();
        tournament.reset();
        LeaderboardFixture::TearDown();
    }
    // The bundled event, which lists the Quarry, with the player's right code.
    void JoinTheBundledEvent() {
        // The order matters: the configuration is put in place, then fetched, then given a frame
        // to arrive, and only then can the pass code be matched against the event it describes.
        Smeltry::Testing::UseRemoteConfig(
            folder->Path(),
            Smeltry::Testing::ReadFile(Smeltry::ContentPaths::Root() / "Online/TournamentRemoteConfig.json"));
        TournamentService::FetchConfigs();
        RunFrames(1);
        ASSERT_TRUE(tournament->InputPassCode("NIGHTSHIFT"));
    }
    // The text becomes a child of the parent, so it stays inactive with it until the whole object
    // is switched on.
    static Smeltry::Text* MakeText(const char* name, Smeltry::Trellin* parent) {
        return Smeltry::Trellin::Create(name, parent->GetTransform())->AddComponent<Smeltry::Text>();
    }

    Config::MissionConfig* quarry = nullptr;
    std::unique_ptr<TournamentService> tournament;
    std::unique_ptr<Sockwell::DependencyContainer> container;
};

// Builds the smallest card that can run. The score text, icon image and pips stay unset, so the
// tests on this card also cover those references being empty.
class LeaderboardPreviewerButtonTest : public LeaderboardPageFixture {
  protected:
    void SetUp() override {
        LeaderboardPageFixture::SetUp();
        Smeltry::Trellin* object = Smeltry::Trellin::Create("Card");
        // Inactive while its references are filled in, so that the card does not wake half built;
        // it is switched on once they are all set.
        object->SetActive(false);
        card = object->AddComponent<LeaderboardPreviewerButton>();
        card->titleText = Smeltry::Ref<Smeltry::Text>(MakeText("Title", object));
        // A localization id, not the final text: the tests expect it to come out as
        // "Leaderboards".
        card->titleText->SetText("Menus/Leaderboards");
        card->nameText = Smeltry::Ref<Smeltry::Text>(MakeText("Name", object));
        card->rankText = Smeltry::Ref<Smeltry::Text>(MakeText("Rank", object));
        card->spinner = Smeltry::Ref<Smeltry::Transform>(
            Smeltry::Trellin::Create("Spinner", object->GetTransform())->GetTransform());
        Smeltry::Trellin* entry = Smeltry::Trellin::Create("Entry", object->GetTransform());
        entry->AddComponent<Smeltry::RectTransform>();
        auto* group = entry->AddComponent<Smeltry::CanvasGroup>();
        auto* animator = entry->AddComponent<UI::CanvasAnimator>();
        animator->canvasGroup = Smeltry::Ref<Smeltry::CanvasGroup>(group);
        card->canvasAnimator = Smeltry::Ref<UI::CanvasAnimator>(animator);
        object->SetActive(true);
        // Has to come before Init, which needs the tournament service to choose between the
        // mission's board and the event's.
        container->InjectTo(card);
    }
    // Call it after Init, since the flag is also false on an idle card. It ends on failed reads as
    // well as on good ones, so callers must check the entries themselves.
    void AwaitEntries() {
        ASSERT_TRUE(RunUntil([&] { return !card->IsRequesting(); }, 20));
    }
    // Rank and name in one string, such as "#1 ash", so a wait for a change needs a single
    // comparison.
    std::string Shown() const { return card->rankText->text() + " " + card->nameText->text(); }

    LeaderboardPreviewerButton* card = nullptr;
};

TEST_F(LeaderboardPreviewerButtonTest, TheCardCyclesTopFriendAndPlayer) {
    card->Init(*quarry);
    // Checked before any frame has run: Init itself must switch the spinner on, not a later step
    // of the flow.
    EXPECT_TRUE(card->spinner->GetTrellin()->ActiveSelf());
    AwaitEntries();
    EXPECT_FALSE(card->spinner->GetTrellin()->ActiveSelf());
    EXPECT_EQ(card->LeaderboardApiName(), quarry->LeaderboardApiName());
    ASSERT_EQ(card->PreviewEntries().size(), 3u);
    EXPECT_EQ(card->PreviewEntries()[0].Score(), "01:01.000");
    // The run posted in SetUp, in milliseconds: 80551 is 60000 + 20000 + 551, hence one minute, 20
    // seconds and 551 thousandths.
    EXPECT_EQ(card->PreviewEntries()[2].Score(), "01:20.551");
    std::vector<std::string> seen = {Shown()};
    // Each entry rests 2 s and takes 0.7 s to change.
    for (int i = 0; i < 3; ++i) {
        // Waits for a change from the last text seen, with a limit that must outlast one full turn
        // of 2.7 s. Three changes lead from the first entry through the second and third and back
        // to the first, which proves the wrap.
        ASSERT_TRUE(RunUntil([&] { return Shown() != seen.back(); }, 72 * 3));
        seen.push_back(Shown());
    }
    // The friends read centres on the player: the friend is the first entry there that is not theirs.
    EXPECT_EQ(seen, (std::vector<std::string>{"#1 ash", "#2 larch", "#25 player", "#1 ash"}));
    EXPECT_EQ(card->titleText->text(), "Leaderboards");
}

TEST_F(LeaderboardPreviewerButtonTest, ThreeFailedReadsLeaveTheCardUnavailable) {
    // Set before Init so that each of its reads meets the failure.
    Smeltry::OnlineService::SetFailure(Smeltry::OnlineOperation::ReadLeaderboard, true);
    card->Init(*quarry);
    // Returns only if the flow clears its busy flag on failure too; otherwise the card would spin
    // for ever.
    AwaitEntries();
    EXPECT_TRUE(card->PreviewEntries().empty());
    EXPECT_EQ(card->titleText->text(), "Leaderboards unavailable");
    EXPECT_TRUE(card->canvasAnimator->IsHidden());
}

// A mission of the running event previews the event's board; a second Init replaces the first.
TEST_F(LeaderboardPreviewerButtonTest, AnEventMissionPreviewsTheEventBoardAndTheNewestInitWins) {
    // Starts on the mission's own board, as the event is not joined yet. Joining runs a frame, so
    // this flow may already have moved on when the next Init replaces it.
    card->Init(*quarry);
    JoinTheBundledEvent();
    card->Init(*quarry);
    AwaitEntries();
    EXPECT_EQ(card->LeaderboardApiName(), quarry->EventLeaderboardApiName());
    ASSERT_EQ(card->PreviewEntries().size(), 3u) << "one entry of each read, none of the first Init";
    // The two boards have different leaders, "kestrel" here and "ash" on the mission's own, so the
    // name shows which one was read.
    EXPECT_EQ(card->PreviewEntries()[0].Name(), "kestrel");
    EXPECT_EQ(card->PreviewEntries()[0].Score(), "01:09.500");
}

// Builds a page with just a time text, a grade and a bare board display, enough to see which board
// the page asks for. Rows and layout are left to the test of the bundled page.
class MissionLeaderboardMenuBehaviourTest : public LeaderboardPageFixture {
  protected:
    void SetUp() override {
        LeaderboardPageFixture::SetUp();
        Smeltry::Trellin* object = Smeltry::Trellin::Create("Page");
        object->SetActive(false);
        page = object->AddComponent<MissionLeaderboardMenuBehaviour>();
        page->playerTimeText = Smeltry::Ref<Smeltry::Text>(MakeText("Time", object));
        holder = Smeltry::Trellin::Create("Grade", object->GetTransform());
        page->playerGradeHolder = Smeltry::Ref<Smeltry::Trellin>(holder);
        // Placed under the holder, so hiding the holder hides the letter with it.
        page->playerGrade = Smeltry::Ref<Smeltry::Text>(MakeText("Letter", holder));
        display =
            Smeltry::Trellin::Create("Board", object->GetTransform())->AddComponent<LeaderboardDisplay>();
        page->leaderboardDisplay = Smeltry::Ref<LeaderboardDisplay>(display);
        object->SetActive(true);
        container->InjectTo(page);
    }
    MissionLeaderboardMenuBehaviour* page = nullptr;
    LeaderboardDisplay* display = nullptr;
    Smeltry::Trellin* holder = nullptr;
};

TEST_F(MissionLeaderboardMenuBehaviourTest, ThePageShowsTheEventBoardOnlyWhileTheMissionIsInTheEvent) {
    int shown = 0;
    // Declared after the counter, so it is destroyed first and its callback cannot outlive what it
    // captures.
    const Smeltry::Subscription heard = page->OnShow.Add([&] { ++shown; });
    page->Show(*quarry);
    EXPECT_EQ(display->CurrentLeaderboardApiName(), quarry->LeaderboardApiName());
    // SetUp has put a run of the player on the online board, yet no time shows: the page does not
    // take its best time from there.
    EXPECT_EQ(page->playerTimeText->text(), MissionLeaderboardMenuBehaviour::NO_TIME_TEXT)
        << "never finished";
    EXPECT_FALSE(holder->ActiveSelf());
    EXPECT_EQ(shown, 1);

    JoinTheBundledEvent();
    // The choice of board is made on each Show, so joining the event takes effect at the next
    // call.
    page->Show(*quarry);
    EXPECT_EQ(display->CurrentLeaderboardApiName(), quarry->EventLeaderboardApiName());
    // With the event switched off, the same mission falls back to its own board although it was
    // joined before.
    tournament->TrySetTournamentEnabled(false);
    page->Show(*quarry);
    EXPECT_EQ(display->CurrentLeaderboardApiName(), quarry->LeaderboardApiName());
}

}  // namespace
}  // namespace Grimhollow::Hub::Leaderboards

namespace Grimhollow::Hub::Leaderboards {
namespace {

// The bundled page over the seed: the board's first eight, the Quarry's card and no best time.
TEST_F(MissionLeaderboardMenuBehaviourTest, TheBundledPageShowsTheBoardOfTheMission) {
    const Smeltry::Trellin* original = Smeltry::Resources::Load<Smeltry::Trellin>("Hub/LeaderboardPage");
    ASSERT_NE(original, nullptr);
    // Works on a copy, as the loaded prefab is const and only the template.
    Smeltry::Trellin* copy = Smeltry::Instantiate(original);
    auto* bundled = copy->GetComponent<MissionLeaderboardMenuBehaviour>();
    ASSERT_NE(bundled, nullptr);
    container->InjectTo(bundled);
    bundled->Show(*quarry);
    LeaderboardDisplay* board = bundled->leaderboardDisplay.Get();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(RunUntil([&] { return !board->IsAddingMoreEntries(); }, 20));
    ASSERT_EQ(board->Rows().size(), 8u);
    EXPECT_EQ(board->Rows().front()->usernameText->text(), "ash");
    EXPECT_EQ(board->Rows().back()->RowRank(), 8);
    // The rows start at rank 1, so nothing can be loaded above them, while the board goes on below
    // rank 8: the player alone stands at 25.
    EXPECT_FALSE(board->loadMoreEntriesUpperButton->button->GetTrellin()->ActiveSelf());
    EXPECT_TRUE(board->loadMoreEntriesLowerButton->button->GetTrellin()->ActiveSelf());
    EXPECT_EQ(board->leaderboardFilterText->text(), "Global Rankings");
    EXPECT_EQ(bundled->leaderboardMissionDisplay->missionNameText->text(), "The Quarry");
    EXPECT_EQ(bundled->playerTimeText->text(), MissionLeaderboardMenuBehaviour::NO_TIME_TEXT);
    EXPECT_FALSE(bundled->canvasAnimator->IsHidden()) << "opened forward: shown at once";

    // Switching the filter starts a new load, hence the second wait before the buttons are
    // checked.
    board->friendsToggle->SetIsOn(true);
    ASSERT_TRUE(RunUntil([&] { return !board->IsAddingMoreEntries(); }, 20));
    EXPECT_FALSE(board->loadMoreEntriesLowerButton->button->GetTrellin()->ActiveSelf())
        << "friends load nothing more";
}

TEST_F(LeaderboardPreviewerButtonTest, TheBundledCardPreviewsTheMissionsBoard) {
    const Smeltry::Trellin* original =
        Smeltry::Resources::Load<Smeltry::Trellin>("Hub/LeaderboardPreviewCard");
    ASSERT_NE(original, nullptr);
    // Unlike the hand-built card, this one brings its own references, so a broken link in the
    // prefab fails here.
    auto* bundled = Smeltry::Instantiate(original)->GetComponent<LeaderboardPreviewerButton>();
    ASSERT_NE(bundled, nullptr);
    container->InjectTo(bundled);
    bundled->Init(*quarry);
    ASSERT_TRUE(RunUntil([&] { return !bundled->IsRequesting(); }, 20));
    EXPECT_EQ(bundled->PreviewEntries().size(), 3u);
    EXPECT_EQ(bundled->rankText->text(), "#1");
    EXPECT_EQ(bundled->titleText->text(), "Leaderboards");
    EXPECT_FALSE(bundled->canvasAnimator->IsHidden());
}

// The bundled card's pips count the entries and mark the shown one, its icon names the entry's
// kind, and the pointer darkens the other pips; with nothing read no pip shows.
TEST_F(LeaderboardPreviewerButtonTest, TheBundledCardsPipsAndIconFollowTheShownEntry) {
    const Smeltry::Trellin* original =
        Smeltry::Resources::Load<Smeltry::Trellin>("Hub/LeaderboardPreviewCard");
    ASSERT_NE(original, nullptr);
    auto* bundled = Smeltry::Instantiate(original)->GetComponent<LeaderboardPreviewerButton>();
    ASSERT_NE(bundled, nullptr);
    container->InjectTo(bundled);
    LoadoutPips* pips = bundled->loadoutPips.Get();
    ASSERT_NE(pips, nullptr);
    ASSERT_NE(bundled->iconImage.Get(), nullptr);
    // Counts afresh at each call, so the same helper serves before and after the failed read.
    const auto visiblePips = [&] {
        int visible = 0;
        for (const auto& pip : pips->pips) visible += pip->GetTrellin()->ActiveSelf() ? 1 : 0;
        return visible;
    };
    bundled->Init(*quarry);
    ASSERT_TRUE(RunUntil([&] { return !bundled->IsRequesting(); }, 20));
    EXPECT_EQ(visiblePips(), 3);
    // Within this test the name hides the fixture's Shown() method.
    struct Shown {
        int pip;
        std::string icon;
    };
    // The names are read from the prefab's own sprites, so new artwork does not break the test.
    // The check for an empty name in the loop keeps two unset sprites from passing as a match.
    const std::vector<Shown> expected = {{0, bundled->worldNumber1Sprite.Name()},
                                         {1, bundled->friendsSprite.Name()},
                                         {2, bundled->myScoreSprite.Name()}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        // Entry 0 is already on show when the reads end; only the later ones need a wait for the
        // index to move.
        if (i > 0) {
            const int before = bundled->CurrentEntryIndex();
            ASSERT_TRUE(RunUntil([&] { return bundled->CurrentEntryIndex() != before; }, 72 * 3));
        }
        EXPECT_EQ(pips->CurrentSelected(), expected[i].pip);
        EXPECT_FALSE(expected[i].icon.empty());
        EXPECT_EQ(bundled->IconSprite().Name(), expected[i].icon);
        EXPECT_TRUE(bundled->iconImage->Enabled());
    }
    Smeltry::PointerEventData pointer{nullptr};
    // The loop ends on entry 2, so pip 2 is the marked one and stays white while pip 0 darkens. No
    // frame runs between these checks, so the card cannot move on in the middle.
    bundled->OnPointerEnter(pointer);
    EXPECT_EQ(pips->pips[0]->color(), Smeltry::Color::black()) << "an unmarked pip on the light card";
    EXPECT_EQ(pips->pips[2]->color(), Smeltry::Color::white());
    bundled->OnPointerExit(pointer);
    EXPECT_EQ(pips->pips[0]->color(), Smeltry::Color::white());

    Smeltry::OnlineService::SetFailure(Smeltry::OnlineOperation::ReadLeaderboard, true);
    // The same card goes from three pips to none, so Init must drop the entries of the run before
    // it.
    bundled->Init(*quarry);
    ASSERT_TRUE(RunUntil([&] { return !bundled->IsRequesting(); }, 20));
    EXPECT_EQ(visiblePips(), 0);
}

}  // namespace
}  // namespace Grimhollow::Hub::Leaderboards
