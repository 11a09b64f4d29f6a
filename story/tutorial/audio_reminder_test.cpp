/*
 * Checks the reminder's line order, its ways of stopping, its handling of unusable lines and its
 * behaviour under a game pause. The fixture injects a real TimeService and the dialogue service,
 * then notes the reminder's current index at each line start, so a test can read the playing order
 * from indices. Time moves only through RunFrames, and the frame counts are worked out from the
 * line lengths and the 1 second interval set in SetUp.
 */
#include "story/tutorial/audio_reminder.h"

#include <gtest/gtest.h>

#include "foundation/di/dependency_container.h"
#include "mission/session/time_service.h"
#include "story/dialogue/dialogue_test_support.h"

namespace Grimhollow::Tutorial {
namespace {

// A reminder on a scene object with the session's line player and clock injected. Line 1 lasts 1 s
// after a 0.3 s lead-in, line 2 0.5 s after 0.25 s; frames are 1/8 s.
class AudioReminderTest : public Dialogue::Testing::DialogueFixture {
  protected:
    void SetUp() override {
        DialogueFixture::SetUp();
        time = std::make_unique<Gameplay::TimeService>();
        container = std::make_unique<Sockwell::DependencyContainer>();
        // Both services have to be in the container before InjectTo, which fills the reminder's
        // references from it.
        container->Add(service.get());
        container->Add(time.get());
        reminder = Smeltry::Trellin::Create("Reminder")->AddComponent<AudioReminder>();
        reminder->timeInterval = 1.0f;
        container->InjectTo(reminder);
        subscriptions.push_back(service->OnLineStart.Add(
            [this](Config::Npc, const std::string&) { indices.push_back(reminder->CurrentEventIndex()); }));
    }
    void TearDown() override {
        // The reminder goes first, because its OnDestroy may still stop dialogue and drops its
        // subscriptions to the clock.
        if (reminder != nullptr) Smeltry::Object::DestroyImmediate(reminder->GetTrellin());
        container.reset();
        time.reset();
        DialogueFixture::TearDown();
    }
    void Lines(std::initializer_list<std::uint32_t> ids) {
        reminder->DialogueLines.clear();
        for (std::uint32_t id : ids) reminder->DialogueLines.push_back({id});
    }

    std::unique_ptr<Gameplay::TimeService> time;
    std::unique_ptr<Sockwell::DependencyContainer> container;
    AudioReminder* reminder = nullptr;
    std::vector<int> indices;
};

TEST_F(AudioReminderTest, LoopsBackToTheFirstOrSecondLineAndAOneShotEndsIdle) {
    struct Case {
        bool skipFirst;
        bool oneShot;
        std::vector<int> order;
    };
    const Case cases[] = {
        {true, false, {0, 1, 2, 1, 2}},
        {false, false, {0, 1, 2, 0, 1}},
        {false, true, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        indices.clear();
        Lines({1, 2, 1});
        reminder->skipFirstEventOnLoop = c.skipFirst;
        reminder->oneShot = c.oneShot;
        reminder->StartReminder();
        // 14 seconds leave room for five lines: the first four, with their waits, take about 8 to
        // 9 seconds.
        RunFrames(8 * 14);
        // Later starts of a looping run are cut off at five. A one-shot is compared in full, so a
        // fourth start would fail the test.
        EXPECT_EQ(
            std::vector<int>(indices.begin(), indices.begin() + std::min<std::size_t>(indices.size(), 5)),
            c.order)
            << c.skipFirst << c.oneShot;
        EXPECT_EQ(reminder->HasStarted(), !c.oneShot);
        // The looping cases are still started here, and StartReminder would refuse the next case
        // without this stop.
        reminder->StopReminder();
        RunFrames(2);
    }
}

TEST_F(AudioReminderTest, StopsLetTheLineFinishOnlyWhenAskedToCallBack) {
    Lines({1});
    int calls = 0;
    // During a line, with a callback: the line ends first. Lead-in 3 frames, then 8 frames of line.
    reminder->StartReminder();
    // Two frames into the line, which runs from frame 3 to frame 11.
    RunFrames(5);
    reminder->StopReminder([&] { ++calls; });
    EXPECT_FALSE(reminder->HasStarted());
    // Frame 8 of 11, so the callback must still be held back.
    RunFrames(3);
    EXPECT_EQ(calls, 0) << "the line is still under way";
    RunFrames(8);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(indices.size(), 1u) << "no line after the stop";

    // During the pause between lines: at once.
    reminder->StartReminder();
    // Two frames into the 8-frame wait. No frame runs between the stop and the check, so the
    // callback has to come from within StopReminder.
    RunFrames(3 + 8 + 2);
    reminder->StopReminder([&] { ++calls; });
    EXPECT_EQ(calls, 2);

    // Without a callback during a line: the line is cut.
    reminder->StartReminder();
    RunFrames(5);
    const std::size_t posted = Posts().size();
    reminder->StopReminder();
    EXPECT_FALSE(service->IsDialoguePlaying());
    // Left alone, the loop would start its next line at about frame 22: 11 frames of line, 8 of
    // waiting and 3 of lead-in. These frames reach 29, so a missed stop would show as a new post.
    RunFrames(8 * 3);
    EXPECT_EQ(Posts().size(), posted);

    // Never started: logged, and the callback still comes.
    reminder->StopReminder([&] { ++calls; });
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(log.Errors().back(), AudioReminder::kNotStartedMessage);
    reminder->StartReminder();
    reminder->StartReminder();
    EXPECT_EQ(log.Errors().back(), AudioReminder::kStartedTwiceMessage);
}

TEST_F(AudioReminderTest, WithoutLinesStartingLogsAndLeavesItIdle) {
    reminder->StartReminder();
    EXPECT_FALSE(reminder->HasStarted());
    EXPECT_EQ(log.Errors().back(), AudioReminder::kNoLinesMessage);
    int calls = 0;
    reminder->StopReminder([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    // A start with an unknown id passes the empty-list check and sets the started flag; PlayLine
    // then fails to find the line and clears it.
    Lines({77});
    reminder->StartReminder();
    EXPECT_FALSE(reminder->HasStarted()) << "a line the library does not hold";
}

TEST_F(AudioReminderTest, APauseLengthensTheWaitBetweenLines) {
    Lines({2});
    reminder->StartReminder();
    // Lead-in 2 frames (0.25 s), the line 4 frames, then the 1 s wait.
    RunFrames(2 + 4 + 2);
    // Two of the wait's 8 frames are used up. The pause of 16 frames is longer than the whole
    // wait, so a timer that kept running would have started the line again.
    time->SetPauseState(true);
    RunFrames(16);
    time->SetPauseState(false);
    EXPECT_EQ(indices.size(), 1u) << "the wait stood still";
    // These 6 frames use up the rest of the wait, but the line's lead-in still lies ahead.
    RunFrames(6);
    EXPECT_EQ(indices.size(), 1u);
    // Two frames of lead-in and two to spare.
    RunFrames(2 + 2);
    EXPECT_EQ(indices.size(), 2u);
}

}  // namespace
}  // namespace Grimhollow::Tutorial
