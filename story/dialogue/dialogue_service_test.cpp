#include "story/dialogue/dialogue_service.h"

#include <gtest/gtest.h>

#include "engine/testing/allocation_counter.h"
#include "story/dialogue/dialogue_test_support.h"

namespace Grimhollow::Dialogue {
namespace {

using Testing::kLineA;
using Testing::kLineB;
using Testing::kLineC;
using Testing::kRadioLine;
using PostList = std::vector<std::pair<int, std::uint32_t>>;
constexpr std::uint32_t kRadioOn = WiseIds::EVENTS::PLAY_DIA_RADIO_ON;
constexpr std::uint32_t kRadioOff = WiseIds::EVENTS::PLAY_DIA_RADIO_OFF;

// Frames below count from the frame before the first one run; a frame is 1/8 s. A line's end is
// seen in the input phase of its frame, and a timer started there already counts that frame.
class DialogueServiceTest : public Testing::DialogueFixture {
  protected:
    void SetUp() override {
        DialogueFixture::SetUp();
        start = Smeltry::Time::frameCount();
    }
    Heard Relative() const {
        Heard out;
        for (const auto& [frame, what] : heard) out.emplace_back(frame - start, what);
        return out;
    }
    PostList RelativePosts() const {
        PostList out;
        for (const auto& [frame, id] : Posts()) out.emplace_back(frame - start, id);
        return out;
    }
    // Frames run until the service is idle.
    int FramesUntilIdle() {
        int frames = 0;
        while (service->IsBusy() && frames < 200) {
            RunFrames(1);
            ++frames;
        }
        return frames;
    }
    int start = 0;
};

TEST_F(DialogueServiceTest, QueuedLineWaitsTheGapAndItsOwnDelay) {
    // Two default lines asked for in one frame: 0.3 s pending, 1 s of line, 0.3 s of gap, 0.3 s
    // pending, 0.5 s of line, then a last 0.3 s gap before the service is idle.
    service->EnqueueDialogue(Line(10, kLineA, 0.3f), headset, 0.0f, NoteStart("A on"), NoteDone("A done"));
    service->EnqueueDialogue(Line(11, kLineB, 0.3f), headset, 0.0f, NoteStart("B on"), NoteDone("B done"));
    EXPECT_TRUE(service->IsBusy());
    EXPECT_FALSE(service->IsDialoguePlaying()) << "pending: nothing is posted during the initial delay";
    EXPECT_EQ(service->QueuedCount(), 1u);
    EXPECT_EQ(FramesUntilIdle(), 22);
    EXPECT_EQ(RelativePosts(), (PostList{{3, kLineA}, {16, kLineB}}));
    EXPECT_EQ(Relative(), (Heard{{3, "start play_dia_veskara_line_a"},
                                 {3, "A on"},
                                 {11, "stop"},
                                 {11, "A done"},
                                 {16, "start play_dia_quillmere_line_b"},
                                 {16, "B on"},
                                 {20, "stop"},
                                 {20, "B done"}}));
}

TEST_F(DialogueServiceTest, BusyServiceRefusesUnforcedRequests) {
    Write("Game/Dialogue/One.asset.json", R"({"type": "DialogueLinesConfig", "fields": {"dialogueLines": [
        {"id": 30, "akEvent": {"value": 1003}, "initialDelay": 0}]}})");
    Config::DialoguePoolCollection* pools = Load<Config::DialoguePoolCollection>(
        "Game/Dialogue/Pools.asset.json", R"({"type": "DialoguePoolCollection", "fields": {"pools": [
            {"dialoguePoolId": "SmgEmpty", "autoRefresh": false,
             "sourceLineConfigs": [{"path": "Game/Dialogue/One.asset.json"}]}]}})");
    ASSERT_NE(pools, nullptr);
    service->RegisterPools(pools);
    struct Case {
        const char* name;
        bool pendingOnly;  // asked during the first line's initial delay, else while it sounds
    };
    for (const Case& c : {Case{"pending", true}, Case{"playing", false}}) {
        SCOPED_TRACE(c.name);
        service->StopDialogue(headset);
        RunFrames(1);
        service->EnqueueDialogue(Line(10, kLineA, 0.25f), headset, 0.0f);
        if (!c.pendingOnly) RunFrames(2);
        ASSERT_EQ(service->IsDialoguePlaying(), !c.pendingOnly);
        Smeltry::AudioEngine::ClearRecord();
        EXPECT_FALSE(service->TryPlayDialogue(Line(20, kLineC, 0.0f), headset));
        EXPECT_FALSE(service->TryPlaySetLine(Line(21, kLineC, 0.0f), headset)) << "set lines too";
        EXPECT_TRUE(Smeltry::AudioEngine::Recorded(Smeltry::AudioCall::Posted).empty());
    }
    // A one-line entry drawn while another line waits out its delay is refused and used up.
    service->StopDialogue(headset);
    RunFrames(1);
    service->EnqueueDialogue(Line(10, kLineA, 0.25f), headset, 0.0f);
    EXPECT_FALSE(service->TryPlayDialogue(DialoguePoolId::SmgEmpty, headset));
    EXPECT_EQ(pools->Pools()[0].RemainingLineCount(), 0);
}

TEST_F(DialogueServiceTest, ForcedPlayReplacesWhatPlaysAndTheOldEndKeepsTheNewLine) {
    service->EnqueueDialogue(Line(10, kLineA, 0.0f), headset, 0.0f, {}, NoteDone("A done"));
    service->EnqueueDialogue(Line(11, kLineC, 0.0f), headset, 0.0f, {}, NoteDone("C done"));
    RunFrames(2);
    ASSERT_TRUE(service->IsDialoguePlaying());
    EXPECT_TRUE(service->TryPlayDialogue(Line(12, kLineB, 0.25f), headset, true, NoteStart("B on"),
                                         NoteDone("B done")));
    EXPECT_EQ(service->QueuedCount(), 0u);
    const auto stops = Smeltry::AudioEngine::Recorded(Smeltry::AudioCall::StoppedAll);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].objectId, headset->GetInstanceID());
    EXPECT_TRUE(service->IsBusy());
    EXPECT_EQ(FramesUntilIdle(), 7);
    // A's sound ends at once (its caller hears of it, the panel too, since nothing sounds yet); C,
    // cleared from the queue, is let go a frame later; B starts after its delay, its start callback
    // dropped as a forced play drops it, and ends with its own completion.
    EXPECT_EQ(Relative(), (Heard{{0, "start play_dia_veskara_line_a"},
                                 {3, "stop"},
                                 {3, "A done"},
                                 {3, "C done"},
                                 {4, "start play_dia_quillmere_line_b"},
                                 {8, "stop"},
                                 {8, "B done"}}));
}

TEST_F(DialogueServiceTest, StoppedLinesLateEndDoesNotEndTheLineStartedSince) {
    service->TryPlayDialogue(Line(10, kLineA, 0.0f), headset, false, {}, NoteDone("A done"));
    RunFrames(1);
    // Stopped, and a line without delay started in the same frame: A's end report comes next frame.
    service->StopDialogue(headset);
    service->TryPlayDialogue(Line(11, kLineB, 0.0f), headset, false, {}, NoteDone("B done"));
    RunFrames(1);
    EXPECT_TRUE(service->IsDialoguePlaying()) << "B still plays";
    EXPECT_EQ(
        Relative(),
        (Heard{{0, "start play_dia_veskara_line_a"}, {1, "start play_dia_quillmere_line_b"}, {2, "A done"}}));
    RunFrames(4);
    EXPECT_EQ(Relative().back(), (std::pair<int, std::string>{5, "B done"}));
}

TEST_F(DialogueServiceTest, RadioLinePostsRadioOnWithTheLineAndRadioOffBeforeItsStop) {
    service->TryPlayDialogue(Line(10, kRadioLine, 0.0f, true), headset);
    RunFrames(10);
    EXPECT_EQ(RelativePosts(), (PostList{{0, kRadioOn}, {0, kRadioLine}, {8, kRadioOff}}));
    const auto posted = Smeltry::AudioEngine::Recorded(Smeltry::AudioCall::Posted);
    for (const auto& entry : posted) EXPECT_EQ(entry.objectId, headset->GetInstanceID());
    EXPECT_EQ(Relative(), (Heard{{0, "start play_dia_radio_line"}, {8, "stop"}}));
}

TEST_F(DialogueServiceTest, ThreeLineEntryStartsEachLineAndCompletesOnceAfterTheLast) {
    Write("Game/Dialogue/Three.asset.json", R"({"type": "DialogueLinesConfig", "fields": {"dialogueLines": [
        {"id": 31, "akEvent": {"value": 1001}, "initialDelay": 0},
        {"id": 32, "akEvent": {"value": 1002}, "initialDelay": 0},
        {"id": 33, "akEvent": {"value": 1003}, "initialDelay": 0.25}]}})");
    auto* pools = Load<Config::DialoguePoolCollection>(
        "Game/Dialogue/Pools.asset.json", R"({"type": "DialoguePoolCollection", "fields": {"pools": [
            {"dialoguePoolId": 201, "sourceLineConfigs": [{"path": "Game/Dialogue/Three.asset.json"}]}]}})");
    ASSERT_NE(pools, nullptr);
    service->RegisterPools(pools);
    std::vector<std::uint32_t> started;
    std::span<const DialogueLine> entry;
    ASSERT_TRUE(service->TryPlayDialogue(
        DialoguePoolId::CheckPointGreen, headset, entry,
        [&](const DialogueLine& line) {
            started.push_back(line.id);
            Note("on " + std::to_string(line.id));
        },
        NoteDone("entry done")));
    EXPECT_EQ(entry.size(), 3u);
    EXPECT_EQ(FramesUntilIdle(), 24);
    EXPECT_EQ(started, (std::vector<std::uint32_t>{31, 32, 33}));
    // The first line had no delay, so the gap after it is none and the second follows at once; the
    // third waits the second's 0.5 s interval, then its own 0.25 s delay.
    EXPECT_EQ(RelativePosts(), (PostList{{0, kLineA}, {8, kLineB}, {17, kLineC}}));
    Heard done;
    for (const auto& h : Relative()) {
        if (h.second == "entry done") done.push_back(h);
    }
    EXPECT_EQ(done, (Heard{{23, "entry done"}}));
}

TEST_F(DialogueServiceTest, SetLinePlaysOncePerRunAcrossServicesUntilRefreshed) {
    const DialogueLine intro = Line(40, kLineB, 0.0f);
    EXPECT_TRUE(service->TryPlaySetLine(intro, headset));
    RunFrames(8);
    EXPECT_FALSE(service->TryPlaySetLine(intro, headset)) << "heard already";
    // A later scene's session has its own service; the heard lines belong to the run.
    service = std::make_unique<DialogueService>(library);
    EXPECT_FALSE(service->TryPlaySetLine(intro, headset));
    EXPECT_EQ(DialogueService::PlayedSetLines(), (std::vector<std::string>{"line 40"}));
    DialogueService::RefreshSetDialogues();
    EXPECT_TRUE(service->TryPlaySetLine(intro, headset));
    RunFrames(8);
    // By id, through the library: the authored line's text is what is remembered.
    EXPECT_TRUE(service->TryPlaySetLine(2, headset));
    EXPECT_EQ(DialogueService::PlayedSetLines(), (std::vector<std::string>{"line 40", "Line B"}));
}

TEST_F(DialogueServiceTest, LinesDroppedBeforeTheySoundLetTheirCallersGoOnALaterFrame) {
    struct Case {
        const char* name;
        std::function<void(DialogueService&, Smeltry::Trellin*)> drop;
    };
    const Case cases[] = {
        {"stopped in its initial delay", [](DialogueService& s, Smeltry::Trellin* t) { s.StopDialogue(t); }},
        {"replaced by a forced play",
         [](DialogueService& s, Smeltry::Trellin* t) { s.TryPlayDialogue(Line(99, kLineC, 0.0f), t, true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service->StopDialogue(headset);
        RunFrames(2);
        heard.clear();
        service->TryPlayDialogue(Line(10, kLineA, 0.5f), headset, false, {}, NoteDone("released"));
        RunFrames(1);
        const int dropped = Smeltry::Time::frameCount();
        c.drop(*service, headset);
        for (const auto& h : heard) EXPECT_NE(h.second, "released") << "never inside the dropping call";
        RunFrames(3);
        int released = 0;
        for (const auto& [frame, what] : heard) {
            if (what != "released") continue;
            ++released;
            EXPECT_EQ(frame, dropped + 1);
        }
        EXPECT_EQ(released, 1);
    }
}

TEST_F(DialogueServiceTest, ForcedAwaitCompletesWhenItsLineIsDropped) {
    auto owner = Smeltry::Trellin::Create("Owner");
    bool finished = false;
    auto flow = [](DialogueService* s, Smeltry::Trellin* target, bool& done) -> Smeltry::Task<> {
        co_await s->ForceAsyncPlayDialogue(Line(10, kLineA, 0.5f), target);
        done = true;
    };
    flow(service.get(), headset, finished).Forget(owner);
    RunFrames(1);
    service->StopDialogue(headset);
    EXPECT_TRUE(RunUntil([&] { return finished; }, 5));
}

TEST_F(DialogueServiceTest, QueuedLineWithoutSoundIsPassedOver) {
    service->TryPlayDialogue(Line(10, kLineB, 0.0f), headset);
    service->EnqueueDialogue(Line(11, 0, 0.0f), headset, 0.0f, NoteStart("silent on"),
                             NoteDone("silent done"));
    service->EnqueueDialogue(Line(12, kLineB, 0.0f), headset, 0.0f, {}, NoteDone("last done"));
    EXPECT_LT(FramesUntilIdle(), 20) << "never busy for ever";
    // The silent line is passed over at the queue check that would have posted it.
    EXPECT_EQ(RelativePosts(), (PostList{{0, kLineB}, {4, kLineB}}));
    int silentDone = 0;
    for (const auto& h : Relative()) silentDone += h.second == "silent done" ? 1 : 0;
    EXPECT_EQ(silentDone, 1);
}

// A line said after others have been: posting it copies neither its record (a subtitle longer
// than a short text holds) nor its caller's callback, and builds no subtitle key of its own; it
// still ends with its radio sound and its caller's completion.
TEST_F(DialogueServiceTest, ALineSaidAfterOthersAllocatesNothingUntilItEnds) {
    subscriptions.clear();
    int completions = 0;
    const std::string longText(64, 'x');
    const auto done = [&completions, longText] { completions += longText.empty() ? 0 : 1; };
    DialogueLine line = Line(10, kLineA, 0.0f, true);
    line.subtitlesLine = longText;
    for (int warm = 0; warm < 2; ++warm) {
        ASSERT_TRUE(service->TryPlayDialogue(line, headset, false, {}, done));
        FramesUntilIdle();
    }
    Smeltry::Action onComplete = done;
    Smeltry::Testing::AllocationCounter counter;
    ASSERT_TRUE(service->TryPlayDialogue(line, headset, false, {}, std::move(onComplete)));
    EXPECT_EQ(counter.Allocations(), 0u);
    FramesUntilIdle();
    EXPECT_EQ(completions, 3);
    EXPECT_EQ(RelativePosts().back().second, kRadioOff);
}

TEST_F(DialogueServiceTest, PoolRegistrationKeepsTheFirstPoolOfAnId) {
    auto* first = Load<Config::DialoguePoolCollection>(
        "Game/Dialogue/First.asset.json", R"({"type": "DialoguePoolCollection", "fields": {"pools": [
            {"dialoguePoolId": 300, "sourceLineConfigs": [{"path": "Game/Dialogue/Lines.asset.json"}]}]}})");
    auto* second = Load<Config::DialoguePoolCollection>(
        "Game/Dialogue/Second.asset.json", R"({"type": "DialoguePoolCollection", "fields": {"pools": [
            {"dialoguePoolId": 300}, {"dialoguePoolId": 301}]}})");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    service->RegisterPools(first);
    service->RegisterCompoundPools({nullptr, second});
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0],
              "A pool with id ZombieKilled is already registered, trying to add from Second");
    EXPECT_EQ(service->RegisteredPool(DialoguePoolId::ZombieKilled), &first->Pools()[0]);
    EXPECT_NE(service->RegisteredPool(DialoguePoolId::ToughSpawn), nullptr);
}

}  // namespace
}  // namespace Grimhollow::Dialogue
