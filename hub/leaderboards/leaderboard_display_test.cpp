/*
 * Drives a leaderboard panel, its loading dots and its filter toggles against the bundled online
 * service, frame by frame, and checks what they show. Each fixture builds its objects in code,
 * leaving the component inactive until its fields are filled, so that it first comes active
 * complete. Answers arrive over later frames, so the board tests start a request, run frames until
 * a visible state says it has ended, and only then compare the rows. Rank lists are compared
 * whole, which checks order, gaps and duplicates at once.
 */
#include "hub/leaderboards/leaderboard_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/config/wise_ids.h"
#include "engine/audio/audio_engine.h"
#include "engine/object/time.h"
#include "engine/online/online_service.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/testing/ui_rig.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"
#include "hub/leaderboards/leaderboard_row.h"
#include "hub/leaderboards/leaderboard_test_support.h"

namespace Grimhollow::Hub::Leaderboards {
namespace {

using Platform::LeaderboardRequestType;
using Smeltry::Testing::UiRig;

constexpr const char* kBoard = "quarry_times";

// A panel over the bundled seed's Quarry board (80 other players, 850 ms apart from 61 s), with
// the local player's run of 80.551 s at rank 25.
class LeaderboardDisplayTest : public Testing::LeaderboardFixture {
  protected:
    // The run is posted and awaited before the panel exists, so every board read in these tests
    // already finds the local player on the Quarry board.
    void SetUp() override {
        LeaderboardFixture::SetUp();
        const std::uint8_t loadout[] = {5, 2, 1, 0};
        bool posted = false;
        // With 850 ms between players the 24th has 61 000 + 23 * 850 = 80 550 ms and the 25th 81
        // 400 ms. A run of 80 551 ms falls between them, one millisecond behind the 24th, and so
        // takes rank 25.
        Smeltry::OnlineService::WriteLeaderboardEntry(kBoard, 80551, loadout).OnComplete([&](const auto&) {
            posted = true;
        });
        // The callback writes to a local of this function, so the wait has to happen here, before
        // SetUp returns.
        ASSERT_TRUE(RunUntil([&] { return posted; }, 10));

        Smeltry::Image* root = UiRig::MakeImage("Board", nullptr, {}, {2.0f, 8.0f});
        // Inactive until the last line of SetUp: the display is added first and its references are
        // filled one by one, and it must not come active with half of them unset.
        root->GetTrellin()->SetActive(false);
        display = root->GetTrellin()->AddComponent<LeaderboardDisplay>();
        auto* scroll = root->GetTrellin()->AddComponent<Smeltry::ScrollRect>();
        content = UiRig::MakeImage("Content", root->GetTransform(), {}, {2.0f, 20.0f})->rectTransform();
        // The pivot is on the top edge, so content that gets taller extends downwards and its top
        // stays where it was.
        content->SetPivot({0.5f, 1.0f});
        content->GetTrellin()->AddComponent<Smeltry::VerticalLayoutGroup>();
        scroll->SetContent(content);
        display->scrollRect = Smeltry::Ref<Smeltry::ScrollRect>(scroll);
        // The upper button, the row template and the lower button are created under the content in
        // this order, and the layout group stacks children in sibling order. Rows therefore belong
        // between the two buttons.
        display->loadMoreEntriesUpperButton = Smeltry::Ref<LeaderboardLoadButton>(MakeLoadButton("Upper"));
        Smeltry::Image* rowImage = UiRig::MakeImage("Row", content->GetTransform(), {}, {2.0f, 1.0f});
        auto* rowTemplate = rowImage->GetTrellin()->AddComponent<LeaderboardRow>();
        rowTemplate->rankText = Smeltry::Ref<Smeltry::Text>(
            Smeltry::Trellin::Create("Rank", rowImage->GetTransform())->AddComponent<Smeltry::Text>());
        rowTemplate->usernameText = Smeltry::Ref<Smeltry::Text>(
            Smeltry::Trellin::Create("Name", rowImage->GetTransform())->AddComponent<Smeltry::Text>());
        display->leaderboardRowTemplate = Smeltry::Ref<LeaderboardRow>(rowTemplate);
        display->loadMoreEntriesLowerButton = Smeltry::Ref<LeaderboardLoadButton>(MakeLoadButton("Lower"));
        display->spinner = Smeltry::Ref<Smeltry::Image>(UiRig::MakeImage("Spinner", root->GetTransform()));
        display->retryButton = Smeltry::Ref<Smeltry::Button>(MakeButton("Retry", root->GetTrellin()));
        display->leaderboardErrorMessage =
            Smeltry::Ref<Smeltry::Trellin>(Smeltry::Trellin::Create("Error", root->GetTransform()));
        display->leaderboardEmptyMessage =
            Smeltry::Ref<Smeltry::Trellin>(Smeltry::Trellin::Create("Empty", root->GetTransform()));
        display->upButton = Smeltry::Ref<Smeltry::Button>(MakeButton("Up", root->GetTrellin()));
        display->downButton = Smeltry::Ref<Smeltry::Button>(MakeButton("Down", root->GetTrellin()));
        Smeltry::Trellin* toggles = Smeltry::Trellin::Create("Filters", root->GetTransform());
        // Walks the three toggle fields by member pointer, giving each its own toggle under one
        // shared parent. These toggles have no images or colours; the look is tested by
        // LeaderboardFilterToggleTest, and here only their on state matters.
        for (Smeltry::Ref<LeaderboardFilterToggle> LeaderboardDisplay::*field :
             {&LeaderboardDisplay::topToggle, &LeaderboardDisplay::userToggle,
              &LeaderboardDisplay::friendsToggle}) {
            (display->*field) = Smeltry::Ref<LeaderboardFilterToggle>(
                Smeltry::Trellin::Create("Filter", toggles->GetTransform())
                    ->AddComponent<LeaderboardFilterToggle>());
        }
        // From here on the display is live, with all the references above in place.
        root->GetTrellin()->SetActive(true);
    }
    static Smeltry::Button* MakeButton(const char* name, Smeltry::Trellin* parent) {
        return Smeltry::Trellin::Create(name, parent->GetTransform())->AddComponent<Smeltry::Button>();
    }
    // Needs content to be set already, as the image goes under it. The pressable button is a child
    // of the load button's own object, so it can be hidden while that object keeps its place among
    // the content's children. The dots component gets a parent object but no dots.
    LeaderboardLoadButton* MakeLoadButton(const char* name) {
        Smeltry::Image* image = UiRig::MakeImage(name, content->GetTransform(), {}, {2.0f, 0.5f});
        auto* load = image->GetTrellin()->AddComponent<LeaderboardLoadButton>();
        load->rect = Smeltry::Ref<Smeltry::RectTransform>(image->rectTransform());
        load->button = Smeltry::Ref<Smeltry::Button>(MakeButton("Button", image->GetTrellin()));
        auto* dots = Smeltry::Trellin::Create("Dots", image->GetTransform())->AddComponent<LoadingDots>();
        dots->dotParent =
            Smeltry::Ref<Smeltry::Trellin>(Smeltry::Trellin::Create("DotParent", dots->GetTransform()));
        load->loadingDots = Smeltry::Ref<LoadingDots>(dots);
        return load;
    }

    // The spinner going away marks the end of a population however it went: the tests use this for
    // a filled board, an empty one and a failed read, and then check which of them came. Filter
    // changes and retries are awaited through IsAddingMoreEntries instead.
    void Populate(const std::string& board = kBoard) {
        display->PopulateLeaderboard(board, LeaderboardDisplayFormat::Time);
        ASSERT_TRUE(RunUntil([&] { return !display->spinner->GetTrellin()->ActiveSelf(); }, 20));
    }
    // Presses a load button and waits for its rows (the artificial delay is a second).
    void Load(LeaderboardLoadButton* button) {
        button->button->onClick.Invoke();
        // The flag has to be up as soon as the click returns. Were it raised later, the wait below
        // could end before the load had begun, and the test would compare the old rows.
        ASSERT_TRUE(display->IsAddingMoreEntries());
        ASSERT_TRUE(RunUntil([&] { return !display->IsAddingMoreEntries(); }, 400));
    }
    // Ranks in the order the display holds its rows, not sorted, so a row put in at the wrong end
    // shows up as a mismatch.
    std::vector<int> Ranks() const {
        std::vector<int> ranks;
        for (const auto& row : display->Rows()) ranks.push_back(row->RowRank());
        return ranks;
    }
    // Both ends are included: Span(9, 12) gives 9, 10, 11, 12. A last below first gives an empty
    // list.
    static std::vector<int> Span(int first, int last) {
        std::vector<int> ranks;
        for (int r = first; r <= last; ++r) ranks.push_back(r);
        return ranks;
    }
    // Reads the inner button's own active flag, not that of the load button's object or of its
    // parents.
    bool Shown(LeaderboardLoadButton* button) const { return button->button->GetTrellin()->ActiveSelf(); }

    LeaderboardDisplay* display = nullptr;
    Smeltry::RectTransform* content = nullptr;
};

// Goes through the three filters on one display, so each change must also replace the rows of the
// filter before it.
TEST_F(LeaderboardDisplayTest, EachFilterShowsItsPartOfTheBoard) {
    Populate();
    EXPECT_EQ(Ranks(), Span(1, 8));
    EXPECT_FALSE(Shown(display->loadMoreEntriesUpperButton.Get())) << "nothing above rank 1";
    EXPECT_TRUE(Shown(display->loadMoreEntriesLowerButton.Get()));
    // Rows have to be put in ahead of the lower button; the last child index shows that it still
    // closes the list.
    EXPECT_EQ(display->loadMoreEntriesLowerButton->GetTransform()->GetSiblingIndex(),
              content->GetTransform()->ChildCount() - 1);

    // Turning a toggle on is enough to ask for the board again, without another Populate, because
    // a board has been chosen by now.
    display->userToggle->SetIsOn(true);
    EXPECT_FALSE(display->topToggle->IsOn()) << "one filter at a time";
    ASSERT_TRUE(RunUntil([&] { return !display->IsAddingMoreEntries(); }, 20));
    ASSERT_EQ(display->Rows().size(), 8u);
    const auto local = std::find_if(display->Rows().begin(), display->Rows().end(),
                                    [](const auto& row) { return row->IsLocalPlayer(); });
    ASSERT_NE(local, display->Rows().end());
    EXPECT_EQ((*local)->RowRank(), 25);
    // Eight consecutive ranks that include 25 can start at 18 at the lowest (18 to 25), so a first
    // rank of 17 or less would mean that the window missed the player.
    EXPECT_GT(display->Rows().front()->RowRank(), 17);

    display->friendsToggle->SetIsOn(true);
    ASSERT_TRUE(RunUntil([&] { return !display->IsAddingMoreEntries(); }, 20));
    EXPECT_FALSE(display->Rows().empty());
    // The friends list is not paged: neither end offers a load.
    EXPECT_FALSE(Shown(display->loadMoreEntriesUpperButton.Get()));
    EXPECT_FALSE(Shown(display->loadMoreEntriesLowerButton.Get()));
}

TEST_F(LeaderboardDisplayTest, LoadingAboveAsksForTheEightRanksBeforeTheFirst) {
    // Set before any board is chosen, this changes the filter without a request, so the first
    // answer Populate waits for is already the one around the player.
    display->userToggle->SetIsOn(true);
    Populate();
    const int first = display->Rows().front()->RowRank();
    // Eight full ranks must exist above the first row, or the load would bring fewer and the spans
    // below would not hold.
    ASSERT_GT(first, 8);
    Load(display->loadMoreEntriesUpperButton.Get());
    EXPECT_EQ(Ranks().front(), first - 8);
    // The eight new rows join the eight old ones without a gap or a repeat. If the window began at
    // 21, the list would now run from 13 to 28, sixteen rows.
    EXPECT_EQ(Ranks(), Span(first - 8, first + 7));
}

// Rows grow by eight a load; once sixty or more were there, a load below drops the top eight.
TEST_F(LeaderboardDisplayTest, ALongListLosesItsFarEndAsItGrows) {
    Populate();
    while (display->Rows().size() < 60u) Load(display->loadMoreEntriesLowerButton.Get());
    // Starting from 8 rows, 56 is still under sixty, so one more load follows and the loop ends at
    // 64 after seven loads. None of these loads started with sixty rows, so nothing has been
    // dropped yet.
    ASSERT_EQ(Ranks(), Span(1, 64));
    Load(display->loadMoreEntriesLowerButton.Get());
    // The load brings 65 to 72 and the top eight go, which keeps the list at 64 rows.
    EXPECT_EQ(Ranks(), Span(9, 72));
    // Rank 1 is no longer in the list, so there is something above to load again.
    EXPECT_TRUE(Shown(display->loadMoreEntriesUpperButton.Get()));
}

TEST_F(LeaderboardDisplayTest, AFailedReadOffersARetryThatAsksAgain) {
    Smeltry::OnlineService::SetFailure(Smeltry::OnlineOperation::ReadLeaderboard, true);
    // Populate returns here too, since a failed read also takes the spinner away.
    Populate();
    EXPECT_TRUE(display->retryButton->GetTrellin()->ActiveSelf());
    EXPECT_TRUE(display->leaderboardErrorMessage->ActiveSelf());
    EXPECT_TRUE(display->Rows().empty());
    // The failure has to be lifted before the press, as the retry reads the same board through the
    // same service.
    Smeltry::OnlineService::SetFailure(Smeltry::OnlineOperation::ReadLeaderboard, false);
    display->retryButton->onClick.Invoke();
    ASSERT_TRUE(RunUntil([&] { return !display->IsAddingMoreEntries(); }, 20));
    EXPECT_EQ(Ranks(), Span(1, 8));
    EXPECT_FALSE(display->leaderboardErrorMessage->ActiveSelf());
    // The retry passes no board name, so the display must have kept the one from the failed
    // request.
    EXPECT_EQ(display->CurrentLeaderboardApiName(), kBoard);
}

// With no rows there are no pages: a press goes to the end in its own direction.
TEST_F(LeaderboardDisplayTest, PagingWithoutRowsGoesToTheEndPressed) {
    Populate("nobody_played_this");
    EXPECT_TRUE(display->leaderboardEmptyMessage->ActiveSelf());
    // Starting halfway means that a press which did nothing would leave 0.5 and fail either check.
    // The bottom of the list is 0 and the top is 1.
    display->scrollRect->SetVerticalNormalizedPosition(0.5f);
    display->downButton->onClick.Invoke();
    EXPECT_FLOAT_EQ(display->scrollRect->verticalNormalizedPosition(), 0.0f);
    display->upButton->onClick.Invoke();
    EXPECT_FLOAT_EQ(display->scrollRect->verticalNormalizedPosition(), 1.0f);
}

TEST_F(LeaderboardDisplayTest, AFilterChangeBeforeAnyBoardOnlyChangesTheFilter) {
    display->friendsToggle->SetIsOn(true);
    // A few frames give a wrongly started request time to show itself before the pending count is
    // read.
    RunFrames(3);
    EXPECT_EQ(display->RequestType(), LeaderboardRequestType::Friends);
    EXPECT_FALSE(display->IsAddingMoreEntries());
    EXPECT_EQ(Smeltry::OnlineService::PendingCount(), 0u);
}

// A new population drops the answer of the one before.
TEST_F(LeaderboardDisplayTest, ANewRequestDropsTheLastOnesAnswer) {
    // Not awaited on purpose: its answer is still outstanding when Populate asks for the other
    // board.
    display->PopulateLeaderboard("quarry_event_times", LeaderboardDisplayFormat::Time);
    Populate();
    // Extra frames after the second answer, so that a late first answer would have the chance to
    // overwrite the rows.
    RunFrames(3);
    EXPECT_EQ(Ranks(), Span(1, 8));
    // Ranks alone do not tell which board the rows came from; the name of the leader does.
    EXPECT_EQ(display->Rows().front()->usernameText->text(), "ash");
    EXPECT_EQ(display->CurrentLeaderboardApiName(), kBoard);
}

}  // namespace
}  // namespace Grimhollow::Hub::Leaderboards

namespace Grimhollow::Hub::Leaderboards {
namespace {

// Three dots in a row under their parent, as the page's load buttons hold them.
class LoadingDotsTest : public Testing::LeaderboardFixture {
  protected:
    // Built inactive like the panel, with the dot parent inactive as well, so that the test can
    // see Show turn it on.
    void SetUp() override {
        LeaderboardFixture::SetUp();
        Smeltry::Trellin* object = Smeltry::Trellin::Create("Dots");
        object->SetActive(false);
        loadingDots = object->AddComponent<LoadingDots>();
        Smeltry::Trellin* parent = Smeltry::Trellin::Create("DotParent", object->GetTransform());
        parent->SetActive(false);
        loadingDots->dotParent = parent;
        for (int i = 0; i < 3; ++i)
            loadingDots->dots.emplace_back(
                Smeltry::Trellin::Create("Dot" + std::to_string(i), parent->GetTransform()));
        object->SetActive(true);
    }
    // Only x is read, taking it to stand for the whole scale of the dot.
    float ScaleOf(int dot) const {
        return loadingDots->dots[static_cast<std::size_t>(dot)]->GetTransform()->LocalScale().x;
    }
    // Runs the frames of `seconds` and gives each dot's largest scale on the way.
    std::vector<float> LargestOver(float seconds) {
        // The peak is sampled once a frame and can fall between two frames, which is why the
        // swelling checks allow 0.02. Starting at 0 lets any real scale replace the initial value.
        // Unscaled time is used, so the time scale does not change how long this runs.
        std::vector<float> largest(3, 0.0f);
        const float until = Smeltry::Time::unscaledTime() + seconds;
        while (Smeltry::Time::unscaledTime() < until) {
            RunFrames(1);
            for (std::size_t i = 0; i < largest.size(); ++i)
                largest[i] = std::max(largest[i], ScaleOf(static_cast<int>(i)));
        }
        return largest;
    }

    LoadingDots* loadingDots = nullptr;
};

// Time is cut into windows of one SCALE_TIME, one for each dot's swell. With three dots the
// windows belong to the first, second, third and then the first again, and the checks below follow
// that order.
TEST_F(LoadingDotsTest, TheDotsSwellOneAfterAnotherWhileShownAndRestWhenHidden) {
    int completed = 0;
    loadingDots->Show([&] { ++completed; });
    EXPECT_TRUE(loadingDots->dotParent->ActiveSelf());
    const std::vector<float> first = LargestOver(LoadingDots::SCALE_TIME);
    EXPECT_NEAR(first[0], LoadingDots::EXPANDED_SCALE, 0.02f) << "the first dot swells to 1.5 and back";
    EXPECT_NEAR(first[1], 1.0f, 0.02f) << "the second waits its turn";
    const std::vector<float> second = LargestOver(LoadingDots::SCALE_TIME);
    EXPECT_NEAR(second[0], 1.0f, 0.02f);
    EXPECT_NEAR(second[1], LoadingDots::EXPANDED_SCALE, 0.02f);
    // Checked after two windows, and a count of exactly one also shows that the callback does not
    // run again with each pulse.
    EXPECT_EQ(completed, 1) << "the artificial delay ran out after 1 s";
    // Two windows are needed here: the third dot has the first of them, and only in the second
    // does the pulse come back to the first dot.
    const std::vector<float> again = LargestOver(2.0f * LoadingDots::SCALE_TIME);
    EXPECT_NEAR(again[0], LoadingDots::EXPANDED_SCALE, 0.02f) << "the pulse goes round again";

    // Moves on into another swell, so that Hide has a dot to bring back to 1 and not only dots
    // already at rest.
    RunFrames(5);
    loadingDots->Hide();
    EXPECT_FALSE(loadingDots->dotParent->ActiveSelf());
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(ScaleOf(i), 1.0f, 1e-4f) << "dot " << i;
    // A pulse still running after Hide would raise one of the dots within these frames.
    const std::vector<float> hidden = LargestOver(LoadingDots::SCALE_TIME);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(hidden[static_cast<std::size_t>(i)], 1.0f, 1e-4f) << "dot " << i;
}

// A toggle with its four images and distinct colours, beside a sibling toggle.
class LeaderboardFilterToggleTest : public Testing::LeaderboardFixture {
  protected:
    Smeltry::ApplicationSettings MakeSettings() const override {
        Smeltry::ApplicationSettings s = LeaderboardFixture::MakeSettings();
        // This assignment replaces whatever startup banks the fixture's settings name; the other
        // settings stay as they are.
        s.audio.startupBanks = {"Audio/SampleBank.json"};
        return s;
    }
    void SetUp() override {
        LeaderboardFixture::SetUp();
        Smeltry::Trellin* filters = Smeltry::Trellin::Create("Filters");
        toggle = MakeToggle(filters, "Global");
        sibling = MakeToggle(filters, "Friends");
        RunFrames(1);
    }
    // Gives the toggle all four images and its colours while inactive. Both toggles get the same
    // parent, as the filters of the panel do, and the press test expects one turning on to turn
    // the other off.
    LeaderboardFilterToggle* MakeToggle(Smeltry::Trellin* parent, const char* name) {
        Smeltry::Trellin* object = Smeltry::Trellin::Create(name, parent->GetTransform());
        object->SetActive(false);
        auto* made = object->AddComponent<LeaderboardFilterToggle>();
        const auto image = [&](const char* part) {
            return Smeltry::Ref<Smeltry::Image>(
                Smeltry::Trellin::Create(part, object->GetTransform())->AddComponent<Smeltry::Image>());
        };
        made->frame = image("Frame");
        made->icon = image("Icon");
        made->backgroundFill = image("Fill");
        made->outline = image("Outline");
        made->defaultColor = kDefault;
        made->hoverColor = kHover;
        made->inverseColor = kInverse;
        made->disabledColor = kDisabled;
        object->SetActive(true);
        return made;
    }

    // Keeps only the events posted on the given object, in the order they were recorded, so sounds
    // of the sibling do not count.
    static std::vector<std::uint32_t> PostedOn(const Smeltry::Object* object) {
        std::vector<std::uint32_t> ids;
        for (const auto& entry : Smeltry::AudioEngine::Recorded(Smeltry::AudioCall::Posted))
            if (entry.objectId == object->GetInstanceID()) ids.push_back(entry.id);
        return ids;
    }

    // Four different colours, so that a part painted from the wrong field cannot pass by chance.
    static constexpr Smeltry::Color kDefault{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Smeltry::Color kHover{0.85f, 0.33f, 0.11f, 1.0f};
    static constexpr Smeltry::Color kInverse{0.0f, 0.0f, 0.0f, 1.0f};
    static constexpr Smeltry::Color kDisabled{0.5f, 0.5f, 0.5f, 1.0f};
    LeaderboardFilterToggle* toggle = nullptr;
    LeaderboardFilterToggle* sibling = nullptr;
};

TEST_F(LeaderboardFilterToggleTest, TheLookFollowsOnHoverAndInteractible) {
    EXPECT_FALSE(toggle->outline->GetTrellin()->ActiveSelf()) << "no outline on creation";
    struct Case {
        const char* name;
        bool on;
        bool hovered;
        bool interactible;
        bool fillShown;
        Smeltry::Color fill;
        Smeltry::Color frame;
        Smeltry::Color icon;
    };
    // Not being interactible outranks the rest: fill, frame and icon all take the disabled colour.
    // Otherwise on outranks hovered for the fill, and on alone inverts the icon. The fill is
    // hidden only when the toggle is off, not hovered and interactible. The outline follows the
    // pointer in every case, even on a disabled toggle.
    const Case cases[] = {
        {"off, hovered", false, true, true, true, kHover, kDefault, kDefault},
        {"on, hovered", true, true, true, true, kDefault, kDefault, kInverse},
        {"on", true, false, true, true, kDefault, kDefault, kInverse},
        {"off", false, false, true, false, kDefault, kDefault, kDefault},
        {"off, hovered, not interactible", false, true, false, true, kDisabled, kDisabled, kDisabled},
        {"on, not interactible", true, false, false, true, kDisabled, kDisabled, kDisabled},
    };
    Smeltry::PointerEventData pointer{nullptr};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One toggle goes through all the cases, so the disabled state of the case before is
        // lifted first and the wanted one is set last, after the on state and the pointer.
        toggle->SetIsInteracible(true);
        toggle->SetIsOn(c.on);
        if (c.hovered) {
            toggle->OnPointerEnter(pointer);
        } else {
            toggle->OnPointerExit(pointer);
        }
        toggle->SetIsInteracible(c.interactible);
        EXPECT_EQ(toggle->backgroundFill->GetTrellin()->ActiveSelf(), c.fillShown);
        EXPECT_EQ(toggle->backgroundFill->color(), c.fill);
        EXPECT_EQ(toggle->outline->GetTrellin()->ActiveSelf(), c.hovered);
        EXPECT_EQ(toggle->frame->color(), c.frame);
        EXPECT_EQ(toggle->icon->color(), c.icon);
    }
}

TEST_F(LeaderboardFilterToggleTest, APressTurnsAnOffToggleOnWithTheConfirmSoundAndItsSiblingOff) {
    // The sibling starts on, so that its turning off can be seen.
    sibling->SetIsOn(true);
    Smeltry::PointerEventData pointer{nullptr};
    toggle->SetIsInteracible(false);
    toggle->OnPointerDown(pointer);
    EXPECT_FALSE(toggle->IsOn()) << "not interactible";
    toggle->SetIsInteracible(true);
    toggle->OnPointerDown(pointer);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_FALSE(sibling->IsOn());
    // Exactly one event in the list also shows that the earlier press, made while the toggle was
    // not interactible, was silent.
    EXPECT_EQ(PostedOn(toggle->GetTrellin()),
              std::vector<std::uint32_t>{WiseIds::EVENTS::PLAY_SFX_UI_CONFIRM});
    toggle->OnPointerDown(pointer);
    EXPECT_EQ(PostedOn(toggle->GetTrellin()).size(), 1u) << "a press on a toggle already on does nothing";
}

}  // namespace
}  // namespace Grimhollow::Hub::Leaderboards
