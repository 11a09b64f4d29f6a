/*
 * Checks the timing of the splash logos and where the landing page sends the player afterwards.
 * The splash tests run on fixed frames and compare measured times and alphas with the expected
 * schedule. The landing page test loads the core scene and a fresh save, then drives the entry
 * point once for each state of the tutorial.
 */
#include "hub/landing_page_entry_point.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/config/mission_config.h"
#include "core/loading/scene_loader.h"
#include "core/platform/platform_utility.h"
#include "core/register_types.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "core/startup/entry_points.h"
#include "engine/data/asset_database.h"
#include "engine/object/time.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "engine/ui/canvas_group.h"
#include "foundation/register_types.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/tween_test_support.h"
#include "hub/splash_screen_logo_sequence.h"

namespace Grimhollow::Hub {
namespace {

namespace fs = std::filesystem;

// The end time is written through a pointer into the caller's frame, so the caller must keep that
// variable alive until the sequence finishes. A value below zero there means it is still running.
Smeltry::Task<> PlayThenNote(Smeltry::Ref<SplashScreenLogoSequence> splash, float* endedAt) {
    co_await splash->ExecuteAsync();
    *endedAt = Smeltry::Time::unscaledTime();
}

// Frames of 1/20 s: each fade and wait of the defaults is a whole number of frames.
class SplashScreenLogoSequenceTest : public VORN::Tween::Testing::TweenFixture {
  protected:
    Smeltry::ApplicationSettings MakeSettings() const override {
        Smeltry::ApplicationSettings s;
        s.frameDelta = 0.05f;
        return s;
    }

    // A negative time for each step keeps the component's own defaults; zero or more drops the
    // first wait and gives all four steps that length.
    SplashScreenLogoSequence* MakeSplash(int logos, float each = -1.0f) {
        Smeltry::Trellin* object = Smeltry::Trellin::Create("Splash");
        object->SetActive(false);
        for (int i = 0; i < logos; ++i) {
            Smeltry::Trellin* logo = Smeltry::Trellin::Create("Logo" + std::to_string(i));
            auto* group = logo->AddComponent<Smeltry::CanvasGroup>();
            // The logos start fully visible, so a later alpha of 0 shows that the sequence hid
            // them itself.
            group->SetAlpha(1.0f);
            groups.push_back(group);
        }
        auto* splash = object->AddComponent<SplashScreenLogoSequence>();
        // This takes the whole groups list, including logos of an earlier call, so a test that
        // builds several sequences must clear it in between.
        for (Smeltry::CanvasGroup* group : groups) splash->logoImages.emplace_back(group);
        if (each >= 0.0f) {
            splash->initDelay = 0.0f;
            splash->fadeInDuration = splash->displayDuration = splash->fadeOutDuration =
                splash->delayInBetween = each;
        }
        object->SetActive(true);
        return splash;
    }

    std::vector<Smeltry::CanvasGroup*> groups;
};

TEST_F(SplashScreenLogoSequenceTest, TheSequenceLastsTheFirstWaitPlusEachLogosFadesStayAndPause) {
    struct Case {
        int logos;
        float seconds;
    };
    // With no logos only the first wait of 1.5 s is left. Each logo adds 3.35 s: 1.5 + 3.35 = 4.85
    // for one, and 4.85 + 3.35 = 8.2 for two.
    for (const Case& c : {Case{2, 8.2f}, Case{1, 4.85f}, Case{0, 1.5f}}) {
        groups.clear();
        SplashScreenLogoSequence* splash = MakeSplash(c.logos);
        for (Smeltry::CanvasGroup* group : groups) EXPECT_FLOAT_EQ(group->alpha(), 0.0f) << "hidden at once";
        const float start = Smeltry::Time::unscaledTime();
        float endedAt = -1.0f;
        PlayThenNote(splash, &endedAt).Forget(flows);
        // At 0.05 s a frame, 400 frames allow 20 s, well beyond the longest case.
        ASSERT_TRUE(RunUntil([&] { return endedAt >= 0.0f; }, 400)) << c.logos << " logos";
        // The tolerance is just over one frame, as the end can only be noticed on a frame.
        EXPECT_NEAR(endedAt - start, c.seconds, 0.06f) << c.logos << " logos";
        Smeltry::Object::Destroy(splash->GetTrellin());
        RunFrames(1);
    }
}

TEST_F(SplashScreenLogoSequenceTest, ALogoFadesInOnCircInAndOutOnCircOutOneAfterTheOther) {
    // One second for each fade, stay and pause, and no first wait.
    SplashScreenLogoSequence* splash = MakeSplash(2, 1.0f);
    float endedAt = -1.0f;
    PlayThenNote(splash, &endedAt).Forget(flows);
    const float start = Smeltry::Time::unscaledTime();
    std::vector<float> first;
    std::vector<float> second;
    std::vector<float> times;
    // Two logos of four one-second steps take 8 s; the 10 s limit ends the loop if the sequence
    // never does.
    while (endedAt < 0.0f && Smeltry::Time::unscaledTime() - start < 10.0f) {
        RunFrames(1);
        times.push_back(Smeltry::Time::unscaledTime() - start);
        first.push_back(groups[0]->alpha());
        second.push_back(groups[1]->alpha());
    }
    ASSERT_GE(endedAt, 0.0f);
    // Finds the sample taken at time t. Samples are 0.05 s apart, so a 0.01 s window matches one
    // at most, and -1 for no match fails the checks below.
    const auto at = [&](const std::vector<float>& alphas, float t) {
        for (std::size_t i = 0; i < times.size(); ++i)
            if (std::fabs(times[i] - t) < 0.01f) return alphas[i];
        return -1.0f;
    };
    const auto circIn = VORN::Tween::Easings::Ease::Circ::In;
    const auto circOut = VORN::Tween::Easings::Ease::Circ::Out;
    // The first logo fades in from 0 to 1 s, stays until 2 s, fades out until 3 s and pauses until
    // 4 s, when the second begins. The times 0.5, 2.5 and 4.5 are thus the midpoints of fades, and
    // 1.5 is the middle of the stay.
    EXPECT_NEAR(at(first, 0.5f), circIn(0.5f), 0.02f);
    EXPECT_NEAR(at(first, 1.5f), 1.0f, 0.001f) << "shown while it stays";
    EXPECT_NEAR(at(first, 2.5f), 1.0f - circOut(0.5f), 0.02f);
    EXPECT_NEAR(at(second, 2.5f), 0.0f, 0.001f) << "the second waits for the first";
    EXPECT_NEAR(at(second, 4.5f), circIn(0.5f), 0.02f);
}

// The bundled content with its core scene and a save that has finished loading.
class LandingPageEntryPointTest : public Smeltry::Testing::EngineFixture {
  protected:
    Smeltry::ApplicationSettings MakeSettings() const override {
        Smeltry::ApplicationSettings s = EngineFixture::MakeSettings();
        // The save is kept in this test's own temporary directory, away from any real player data.
        s.persistentDataPath = data.string();
        return s;
    }
    void SetUp() override {
        // Files left by an interrupted run would otherwise be loaded as an existing save.
        fs::remove_all(data);
        fs::create_directories(data);
        Save::SaveGameData::ResetInstance();
        EngineFixture::SetUp();
        RegisterFoundationTypes();
        RegisterCoreTypes();
        Core::AutoStarter::SetIsGameRunningStandalone(false);
        ASSERT_TRUE(
            Smeltry::SceneManager::LoadScene(Core::CoreScene::SCENE_PATH, Smeltry::LoadSceneMode::Additive)
                .IsValid());
        Save::SaveGameData::Instance()->LoadOrCreateNewGame(*Core::CoreScene::ContentLibrary());
        // Mission entries are read from the save in the test, so its start-up has to be complete
        // first.
        ASSERT_TRUE(RunUntil([] { return Save::SaveGameData::Instance()->IsStartUpComplete(); }, 72));
    }
    void TearDown() override {
        // The engine is shut down before the static state is reset and the save's directory is
        // deleted.
        EngineFixture::TearDown();
        Core::Loading::SceneLoader::Reset();
        Platform::PlatformUtility::Reset();
        Save::SaveGameData::ResetInstance();
        fs::remove_all(data);
    }

    // The running test's name is part of the path, so tests with different names do not share a
    // directory. As a member initializer it is ready before SetUp and MakeSettings use it.
    fs::path data = fs::temp_directory_path() /
                    ("grimhollow_landing_" +
                     std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
};

TEST_F(LandingPageEntryPointTest, ACompletedTutorialGoesOnToTheHubAndAnyOtherSaveToTheTutorial) {
    constexpr const char* kTutorial = "Game/Scenes/Tutorial/TutorialSample.mission.asset.json";
    struct Case {
        const char* what;
        bool completed;
        const char* expectedScene;
    };
    // The order matters: both cases share one save, and completing the tutorial in the second
    // would spoil the first if it ran earlier.
    const Case cases[] = {
        {"a tutorial not yet completed", false, "Game/Scenes/Tutorial/TutorialSample_Phase1"},
        {"a completed tutorial", true, "Game/Scenes/Hub/Hub"},
    };
    for (const Case& c : cases) {
        auto* tutorial = dynamic_cast<Config::MissionConfig*>(Smeltry::AssetDatabase::LoadAtPath(kTutorial));
        ASSERT_NE(tutorial, nullptr);
        Save::MissionDataEntry* entry =
            Save::SaveGameData::Instance()->MissionData().TryGetMissionDataEntry(tutorial->Guid());
        ASSERT_NE(entry, nullptr) << "a new save holds every mission of the library";
        if (c.completed) entry->NotifyCompletion(Save::MissionTime{});
        Smeltry::Trellin* page = Smeltry::Trellin::Create("LandingPage");
        page->SetActive(false);
        auto* entryPoint = page->AddComponent<LandingPageEntryPoint>();
        // Only the tutorial is set. With no splash or questions the flow goes straight to the
        // choice made from the save.
        entryPoint->tutorialLevel = tutorial;
        page->SetActive(true);
        // The test calls the handler itself, in place of a loading screen that has finished
        // hiding.
        entryPoint->HandleLoadingScreenHidden();
        ASSERT_TRUE(RunUntil(
            [&] {
                // The expected scene must be present and the change over, so a load still under
                // way does not pass.
                return !Core::Loading::SceneLoader::IsChangingScene() &&
                       Smeltry::SceneManager::GetSceneByPath(c.expectedScene).IsValid();
            },
            72 * 20))
            << c.what;
        // The streamed message is evaluated only on failure, so front() is not called on an empty
        // list.
        EXPECT_TRUE(log.Errors().empty()) << c.what << ": " << log.Errors().front();
    }
}

}  // namespace
}  // namespace Grimhollow::Hub
