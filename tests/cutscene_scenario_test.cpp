#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/headless_runner.h"
#include "core/cameras/headset_camera.h"
#include "core/config/content_library.h"
#include "core/loading/scene_loader.h"
#include "core/save/save_game_data.h"
#include "engine/app/application.h"
#include "engine/async/task.h"
#include "engine/audio/audio_engine.h"
#include "engine/object/time.h"
#include "engine/online/online_service.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/testing/engine_fixture.h"
#include "engine/testing/temporary_directory.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/xr/input_device.h"
#include "foundation/widgets/hold_charge_button.h"
#include "hub/hub_entry_point.h"
#include "hub/npc/hub_npc_dialogue.h"
#include "ingame_ui/pause/pause_menu_invoker.h"
#include "mission/player/hub_player_rig.h"
#include "story/cutscenes/cutscene_control.h"
#include "story/cutscenes/cutscene_entry_point.h"
#include "story/cutscenes/cutscene_scene.h"
#include "story/dialogue/subtitles.h"

namespace Grimhollow {
namespace {

namespace fs = std::filesystem;

constexpr int kFps = 72;
constexpr int kCutsceneMaxFrames = kFps * 40;
constexpr const char* kHub = "Game/Scenes/Hub/Hub";
constexpr const char* kLandingPage = "Game/Scenes/Hub/LandingPage";

using Smeltry::Testing::ReadFile;

Smeltry::Task<> LoadCutscene(bool* done) {
    // The end of a completed tutorial run passes its session's destroy request; none here.
    co_await Cutscene::CutsceneScene::LoadAsync(Config::CutsceneId::CharacterIntroduction, {});
    *done = true;
}

// The bundled "CharacterIntroduction" cutscene through the runner's code path, loaded from the
// landing page as the end of the tutorial mission loads it.
class CutsceneSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        data = fs::temp_directory_path() /
               ("grimhollow_cutscene_" + std::to_string(::getpid()) + "_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(data);
        RunOptions options;
        options.dataPath = data.string();
        ASSERT_TRUE(BeginRun(options));
        started = true;
        ASSERT_TRUE(StepUntil([] {
            return Smeltry::SceneManager::GetSceneByPath(kLandingPage).IsValid() &&
                   !Core::Loading::SceneLoader::IsChangingScene() &&
                   Save::SaveGameData::Instance()->IsStartUpComplete();
        }));
    }
    void TearDown() override {
        if (started) {
            EXPECT_EQ(EndRun(), 0) << ::testing::PrintToString(log.Errors());
        }
        fs::remove_all(data);
    }

    template <class F>
    static bool StepUntil(F done, int frames = kCutsceneMaxFrames) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Smeltry::Application::Step();
        }
        return done();
    }
    // Loads the cutscene and steps until its control starts playing.
    void EnterCutscene() {
        Smeltry::InputDevices::ClearSentHaptics();
        LoadCutscene(&loaded).ForgetUnowned("the change outlives the landing page");
        ASSERT_TRUE(StepUntil([this] {
            control = Smeltry::FindObjectOfType<Cutscene::CutsceneControl>();
            return control.Get() != nullptr && control->Enabled();
        }));
    }
    bool InHub() const {
        return Smeltry::SceneManager::GetSceneByPath(kHub).IsValid() &&
               !Core::Loading::SceneLoader::IsChangingScene();
    }
    fs::path SaveFile() const {
        for (const auto& entry : fs::recursive_directory_iterator(data)) {
            if (entry.path().filename() == "save.json" && entry.path().parent_path() != data)
                return entry.path();
        }
        return {};
    }

    fs::path data;
    bool started = false;
    bool loaded = false;
    Smeltry::Ref<Cutscene::CutsceneControl> control;
    Smeltry::Testing::LogCapture log;
};

TEST_F(CutsceneSceneTest, TheCharacterIntroductionPlaysToItsLengthAndLeadsToTheHubSaved) {
    Save::OnboardingData& onboarding = Save::SaveGameData::Instance()->OnboardingData();
    ASSERT_TRUE(onboarding.TryMoveToNextState(Save::OnboardingState::State1_LevelSelect));
    ASSERT_TRUE(onboarding.TryMoveToNextState(Save::OnboardingState::State2_GunRange));
    EnterCutscene();
    const auto* entry = Smeltry::FindObjectOfType<Cutscene::CutsceneEntryPoint>();
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->Session(), nullptr);
    EXPECT_TRUE(entry->hubPlayerRig->GetTrellin()->ActiveSelf()) << "the cutscene's own rig";
    // Where the two characters' voices come from.
    std::vector<Smeltry::InstanceId> voices;
    for (const auto* npc : Smeltry::FindObjectsOfType<Hub::HubNpcDialogue>())
        voices.push_back(npc->audioTarget->GetInstanceID());
    ASSERT_EQ(voices.size(), 2u);
    // The characters' heads, which turn to the player while the cutscene plays.
    std::vector<Smeltry::Ref<Smeltry::Transform>> heads;
    for (const auto* npc : Smeltry::FindObjectsOfType<Hub::HubNpcDialogue>())
        heads.emplace_back(npc->GetTransform()->Find("Head"));
    float facing = 2.0f;
    Smeltry::AudioEngine::ClearRecord();

    // Frame by frame: how long each subtitle stayed up, and the texts it showed.
    std::vector<int> shownFrames;
    std::vector<std::string> shownTexts;
    bool wasShowing = false;
    int stoppedAt = -1;
    const int start = Smeltry::Time::frameCount();
    const Smeltry::Subscription stopped =
        control->OnCutsceneStopped.Add([&] { stoppedAt = Smeltry::Time::frameCount() - start; });
    Dialogue::Subtitles* panel = Core::Cameras::HeadsetCamera::Instance()->Subtitles();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(StepUntil([&] {
        const bool showing = control.Get() != nullptr && control->IsSubtitleTimerRunning();
        if (showing && !wasShowing) {
            shownFrames.push_back(0);
            shownTexts.push_back(panel->QueuedSentences().empty() ? ""
                                                                  : panel->QueuedSentences().front().text);
        }
        if (showing) ++shownFrames.back();
        if (stoppedAt < 0 && control.Get() != nullptr && control->Enabled()) {
            const glm::vec3 eye = Core::Cameras::HeadsetCamera::Instance()->GetTransform()->Position();
            facing = 2.0f;
            for (const auto& head : heads) {
                if (head.Get() != nullptr)
                    facing =
                        std::min(facing, glm::dot(head->Forward(), glm::normalize(eye - head->Position())));
            }
        }
        wasShowing = showing;
        return InHub();
    }));
    EXPECT_TRUE(loaded);
    EXPECT_GT(facing, 0.95f) << "both characters look at the headset camera to the end";
    EXPECT_LE(facing, 1.0f + 1e-5f) << "measured";
    EXPECT_EQ(stoppedAt, 7 * kFps) << "ended at its playback duration";
    ASSERT_EQ(shownFrames.size(), 2u) << "two subtitle clips";
    EXPECT_NEAR(shownFrames[0], 2 * kFps, 1);
    EXPECT_NEAR(shownFrames[1], 3 * kFps, 1);
    EXPECT_EQ(shownTexts, (std::vector<std::string>{"That one's dry.", "Get up."}));

    // After the cutscene the two characters speak their exchange, each from its own place (the
    // second line is a radio line, between its radio sounds).
    constexpr Smeltry::AudioId kVeskaraLine = 1982935194;
    constexpr Smeltry::AudioId kQuillmereLine = 85532006;
    std::vector<std::pair<Smeltry::InstanceId, Smeltry::AudioId>> spoken;
    for (const auto& post : Smeltry::AudioEngine::Recorded(Smeltry::AudioCall::Posted)) {
        if (std::find(voices.begin(), voices.end(), post.objectId) != voices.end() &&
            (post.id == kVeskaraLine || post.id == kQuillmereLine))
            spoken.emplace_back(post.objectId, post.id);
    }
    ASSERT_EQ(spoken.size(), 2u);
    EXPECT_NE(spoken[0].first, spoken[1].first);
    EXPECT_EQ(spoken[0].second, kVeskaraLine);
    EXPECT_EQ(spoken[1].second, kQuillmereLine);

    int left = 0;
    int right = 0;
    for (const auto& command : Smeltry::InputDevices::SentHaptics()) {
        left += command.node == Smeltry::XRNode::LeftHand ? 1 : 0;
        right += command.node == Smeltry::XRNode::RightHand ? 1 : 0;
    }
    EXPECT_GE(left, 1) << "the signal vibrates both controllers";
    EXPECT_GE(right, 1);

    const std::vector<std::string> unlocked = Smeltry::OnlineService::UnlockedAchievements();
    EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), "CUTSCENE_1"), unlocked.end());
    EXPECT_EQ(onboarding.OnboardingState(), Save::OnboardingState::State4_FamilyStarted);
    const nlohmann::json saved = nlohmann::json::parse(ReadFile(SaveFile()), nullptr, false);
    ASSERT_FALSE(saved.is_discarded());
    EXPECT_EQ(saved["onboardingData"]["onboardingState"], 3) << "the hub's change saved it";
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(CutsceneSceneTest, HeldFullyTheSkipButtonEndsTheCutsceneAndAShorterHoldDoesNothing) {
    EnterCutscene();
    Save::OnboardingData& onboarding = Save::SaveGameData::Instance()->OnboardingData();
    const Save::OnboardingState before = onboarding.OnboardingState();
    auto* invoker = Smeltry::FindObjectOfType<Gameplay::UI::PauseMenu::PauseMenuInvoker>();
    ASSERT_NE(invoker, nullptr);
    invoker->SetPauseInvoked(true);
    Smeltry::Application::Step();
    Smeltry::Application::Step();
    EXPECT_EQ(Smeltry::Time::timeScale(), 0.0f) << "the pause request freezes the cutscene";
    // The headset is back on: no request is pending any more, the cutscene's menu stays up.
    invoker->SetPauseInvoked(false);
    auto* skip = Smeltry::FindObjectOfType<Utils::HoldChargeButton>();
    ASSERT_NE(skip, nullptr) << "the cutscene's pause menu shows";
    const Smeltry::Ref<Utils::HoldChargeButton> button(skip);
    const auto hold = [&](float seconds) {
        Smeltry::PointerEventData pointer{nullptr};
        skip->OnPointerEnter(pointer);
        skip->OnPointerDown(pointer);
        const float until = Smeltry::Time::unscaledTime() + seconds;
        while (Smeltry::Time::unscaledTime() < until && control.Get() != nullptr && control->Enabled())
            Smeltry::Application::Step();
        if (button.Get() != nullptr) button->OnPointerUp(pointer);
    };
    hold(1.0f);
    for (int i = 0; i < kFps; ++i) Smeltry::Application::Step();
    ASSERT_NE(control.Get(), nullptr);
    EXPECT_TRUE(control->Enabled()) << "1 s is not enough";
    hold(1.3f);
    EXPECT_FALSE(control->Enabled()) << "a full hold ends it at once";
    EXPECT_EQ(Smeltry::Time::timeScale(), 1.0f);
    EXPECT_TRUE(StepUntil([this] { return InHub(); }));
    EXPECT_EQ(onboarding.OnboardingState(), before) << "advances only from the loadout state";
}

}  // namespace
}  // namespace Grimhollow
