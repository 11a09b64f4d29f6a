/*
 * Runs the hub against a test engine and logs the events it raises as words, so order and content
 * are checked together. The hub is static and outlasts each test, while its forwarder belongs to
 * the engine's scene.
 */
#include "foundation/update/cogwork_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"

namespace VORN::Utils {
namespace {

class CogworkServiceTest : public Smeltry::Testing::EngineFixture {
  protected:
    Smeltry::ApplicationSettings MakeSettings() const override {
        Smeltry::ApplicationSettings s;
        // Fixes the length of a frame, on which the step count in the fixed update test depends.
        s.frameDelta = 0.125f;
        return s;
    }

    std::vector<std::string> calls;
    // Declared after calls and so destroyed before it. The listeners capture the fixture and write
    // to that vector.
    std::vector<Smeltry::Subscription> subscriptions;

    void ListenToEverything() {
        auto& hub = CogworkService::Instance();
        // The text is captured by value, since the parameter is gone once note returns.
        auto note = [this](std::string what) { return [this, what] { calls.push_back(what); }; };
        subscriptions.push_back(hub.OnUpdate.Add(note("update")));
        subscriptions.push_back(hub.OnLateUpdate.Add(note("late")));
        subscriptions.push_back(hub.OnLevelLoaded.Add(note("level")));
        subscriptions.push_back(hub.ApplicationQuit.Add(note("quit")));
        subscriptions.push_back(
            hub.ApplicationFocus.Add([this](bool f) { calls.push_back(f ? "focus" : "blur"); }));
        subscriptions.push_back(
            hub.ApplicationPause.Add([this](bool p) { calls.push_back(p ? "pause" : "resume"); }));
    }
};

TEST_F(CogworkServiceTest, ForwardsTheEnginesCallsAsEvents) {
    ListenToEverything();
    RunFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"update", "late"}));
    calls.clear();
    Smeltry::Application::SetFocus(false);
    Smeltry::Application::SetPaused(true);
    Smeltry::SceneManager::CreateScene("Other", Smeltry::LoadSceneMode::Additive);
    Smeltry::Application::Shutdown();
    // The words follow the order of the four engine calls above, one for each.
    EXPECT_EQ(calls, (std::vector<std::string>{"blur", "pause", "level", "quit"}));
}

TEST_F(CogworkServiceTest, FixedUpdateFollowsTheFixedStep) {
    int fixed = 0;
    auto sub = CogworkService::Instance().OnFixedUpdate.Add([&fixed] { ++fixed; });
    RunFrames(1);  // the forwarder starts this frame, then 0.125 s of 0.02 s steps
    // 0.125 / 0.02 is 6.25, so six whole steps fit into the frame.
    EXPECT_EQ(fixed, 6);
}

TEST_F(CogworkServiceTest, SurvivesASingleSceneLoad) {
    ListenToEverything();
    Smeltry::SceneManager::CreateScene("Next", Smeltry::LoadSceneMode::Single);
    // Drops whatever the load itself logged, leaving just the next frame to compare.
    calls.clear();
    RunFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"update", "late"}));
}

TEST_F(CogworkServiceTest, ASecondForwarderIsRefused) {
    // Makes the proper forwarder first, so that the extra component is the one whose Awake throws.
    // The engine logs that exception instead of passing it to the caller, hence the checks on the
    // log.
    CogworkService::Instance();
    Smeltry::Trellin::Create("extra")->AddComponent<CogworkServiceBehaviour>();
    ASSERT_FALSE(log.Entries().empty());
    EXPECT_EQ(log.Entries().back().type, Smeltry::LogType::Exception);
    EXPECT_EQ(log.Entries().back().message,
              "InvalidOperationException: There must only one service at a time");
}

}  // namespace
}  // namespace VORN::Utils
