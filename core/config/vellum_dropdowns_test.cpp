/*
 * Drives the typed audio values of VellumDropdowns and reads their effect back from AudioEngine.
 * The fixture writes two small banks, loads the first and clears the call record, so that a test
 * starts from known ids and an empty record. Timing is checked by stepping frames and comparing
 * frame counts, with the expected numbers taken from the bank's durations at 72 frames a second.
 * The remaining tests check that values arrive at the right object or group and that the names
 * offered follow the banks as they load and unload.
 */
#include "core/config/vellum_dropdowns.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/async/scheduler.h"
#include "engine/audio/audio_engine.h"
#include "engine/object/time.h"
#include "engine/scene/trellin.h"
#include "engine/testing/content_root_fixture.h"

namespace Grimhollow::Utils {
namespace {

using Smeltry::AudioCall;
using Smeltry::AudioEngine;
using Dropdowns = VellumDropdowns;

// Durations at 72 frames a second: 0.5 s is 36 frames.
const char* const kBank = R"({
  "events": [{"id": 11, "name": "Play_Line_Hello", "duration": 0.5}, {"id": 12, "name": "Play_Line_Bye", "duration": 0.5}],
  "stateGroups": [{"id": 100, "name": "GamePause", "states": [{"id": 101, "name": "ON"}]}],
  "switchGroups": [{"id": 200, "name": "Room", "switches": [{"id": 201, "name": "Stone"}]}],
  "gameParameters": [{"id": 300, "name": "VOLUME_SFX", "default": 1}]
})";

class VellumDropdownsTest : public Smeltry::Testing::ContentRootFixture {
  protected:
    void SetUp() override {
        ContentRootFixture::SetUp();
        // Both files are written here, but Later.json is left unloaded until the dialogue test
        // loads it to show a change of names.
        Write("Audio/Test.json", kBank);
        Write("Audio/Later.json", R"({"events": [{"id": 21, "name": "Play_Line_Later", "duration": 1}]})");
        ASSERT_TRUE(AudioEngine::LoadBank("Audio/Test.json"));
        AudioEngine::ClearRecord();
    }
};

TEST_F(VellumDropdownsTest, PostCallsBackWhenTheEventEndsOrAtOnceWhenThereIsNoSound) {
    struct Case {
        std::string name;
        std::uint32_t event;
        int callbackFrames;  // after the post; 0: inside the call
        bool posted;
    };
    const Case cases[] = {
        {"no event", 0, 0, false},
        {"a known event", 11, 36, true},
        {"an event no bank knows, which will never end", 999, 0, false},
    };
    for (const Case& c : cases) {
        AudioEngine::ClearRecord();
        auto* target = Smeltry::Trellin::Create("Door");
        // -1 stands for "not called yet", as a frame count is not negative. The callback refers to
        // this local, so it has to fire before the iteration ends.
        int calledAt = -1;
        const int postedAt = Smeltry::Time::frameCount();
        Dropdowns::WiseEvent{c.event}.Post(target, [&calledAt] { calledAt = Smeltry::Time::frameCount(); });
        if (c.callbackFrames == 0) {
            EXPECT_EQ(calledAt, postedAt) << c.name;
        } else {
            EXPECT_EQ(calledAt, -1) << c.name;
            RunUntil([&calledAt] { return calledAt >= 0; }, 100);
            // A post on frame 10 must call back on frame 46: 0.5 s times 72 is 36 frames later.
            EXPECT_EQ(calledAt, postedAt + c.callbackFrames) << c.name;
        }
        const auto posted = AudioEngine::Recorded(AudioCall::Posted);
        // Event 0 and the unknown 999 must leave no record of a post. The assert also stops the
        // test on a wrong count, before posted[0] is read.
        ASSERT_EQ(posted.size(), c.posted ? 1u : 0u) << c.name;
        if (c.posted) {
            EXPECT_EQ(posted[0].objectId, target->GetInstanceID()) << c.name;
        }
    }
}

// Parameters are taken by value because the coroutine outlives the statement that starts it: its
// frame keeps its own copies while it waits, and the shared counter stays readable for the test.
Smeltry::Task<> PostAndNote(Dropdowns::WiseEvent event, Smeltry::Ref<Smeltry::Trellin> target,
                            std::shared_ptr<int> doneAt) {
    co_await event.PostAsync(target.Get());
    *doneAt = Smeltry::Time::frameCount();
}

TEST_F(VellumDropdownsTest, PostAsyncFinishesOnceTheEventHasEndedOrItsObjectIsGone) {
    auto* door = Smeltry::Trellin::Create("Door");
    auto ended = std::make_shared<int>(-1);
    const int postedAt = Smeltry::Time::frameCount();
    PostAndNote(Dropdowns::WiseEvent{11}, door, ended).Forget(flows);
    // 35 frames is one short of the event's 36, so the flow must still be waiting; the single
    // frame after it must finish it.
    RunFrames(35);
    EXPECT_EQ(*ended, -1);
    RunFrames(1);
    EXPECT_EQ(*ended, postedAt + 36) << "the poll of the frame whose input phase ended the event";

    auto* crate = Smeltry::Trellin::Create("Crate");
    auto gone = std::make_shared<int>(-1);
    PostAndNote(Dropdowns::WiseEvent{12}, crate, gone).Forget(flows);
    // Event 12 would last 36 frames by itself. Finishing within the next two shows that the
    // destroyed object ended the wait, not the duration.
    Smeltry::Object::Destroy(crate);
    RunFrames(2);
    EXPECT_GE(*gone, 0) << "an event that ends silently with its object does not leave the flow waiting";
    EXPECT_EQ(Smeltry::Scheduler::FlowCount(), 0u);

    auto none = std::make_shared<int>(-1);
    const int noneAt = Smeltry::Time::frameCount();
    PostAndNote(Dropdowns::WiseEvent{}, door, none).Forget(flows);
    // No frame runs between the start and this check, so the coroutine must have reached its last
    // line inside the call.
    EXPECT_EQ(*none, noneAt) << "no event: done without waiting";
}

TEST_F(VellumDropdownsTest, ParametersStatesAndSwitchesReachTheSoundEngine) {
    auto* target = Smeltry::Trellin::Create("Radio");
    const Dropdowns::WiseRtpc volume{300};
    volume.Set(0.25f);
    volume.Set(target, 0.75f);
    // The two reads differ, which shows that the value set on the object leaves the global one
    // alone. Both numbers are exact in binary, so plain equality holds.
    EXPECT_EQ(AudioEngine::RTPCValue(300), 0.25f);
    EXPECT_EQ(AudioEngine::RTPCValue(300, target), 0.75f);

    // The inner pair is the group first, then the state: GamePause is 100 and its ON is 101.
    Dropdowns::WiseState{{100, 101}}.SetValue();
    EXPECT_EQ(AudioEngine::CurrentState(100), 101u);

    // A switch with either half missing is not sent at all.
    for (const Dropdowns::SwitchPair pair : {Dropdowns::SwitchPair{0, 201}, Dropdowns::SwitchPair{200, 0}}) {
        Dropdowns::WiseSwitch{pair}.SetValue(target);
    }
    EXPECT_TRUE(AudioEngine::Recorded(AudioCall::SwitchSet).empty());
    // Skipping a half-filled switch is silent: no call to the engine and no warning either.
    EXPECT_TRUE(log.Warnings().empty());
    Dropdowns::WiseSwitch{{200, 201}}.SetValue(target);
    EXPECT_EQ(AudioEngine::CurrentSwitch(200, target), 201u);
}

TEST_F(VellumDropdownsTest, DialogueLineNamesFollowTheLoadedBanks) {
    using Names = std::map<std::uint32_t, std::string>;
    EXPECT_EQ(Dropdowns::DialogueLineDropDown::IdToName(),
              (Names{{11, "Play_Line_Hello"}, {12, "Play_Line_Bye"}}));
    ASSERT_TRUE(AudioEngine::LoadBank("Audio/Later.json"));
    EXPECT_EQ(Dropdowns::DialogueLineDropDown::IdToName().at(21), "Play_Line_Later");
    ASSERT_TRUE(AudioEngine::UnloadBank("Audio/Test.json"));
    // Comparing the whole map shows that the unloaded bank's 11 and 12 are gone while 21 from the
    // other bank stays.
    EXPECT_EQ(Dropdowns::DialogueLineDropDown::IdToName(), (Names{{21, "Play_Line_Later"}}));
}

}  // namespace
}  // namespace Grimhollow::Utils
