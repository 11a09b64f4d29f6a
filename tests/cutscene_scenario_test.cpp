/*
 * Plays whole cutscenes through the headless runner and checks what the player would see, hear and
 * feel, from the landing page until the hub is up. The fixture starts a run on an empty data
 * directory, starts the cutscene load as a task, then steps the application until the cutscene's
 * control is enabled. The tests do their measuring inside the predicate given to the stepping
 * helper, which runs once between frames, and they assert on the collected values once the hub has
 * been reached. Scene objects disappear on the way, so whatever is read across the scene change is
 * held in a Ref and tested for null first.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "app/headless_runner.h"
#include "core/cameras/camera_blackout.h"
#include "core/cameras/headset_camera.h"
#include "core/config/content_library.h"
#include "core/loading/scene_loader.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "core/vr/vr_player_rig.h"
#include "engine/animation/animator.h"
#include "engine/app/application.h"
#include "engine/async/task.h"
#include "engine/audio/audio_engine.h"
#include "engine/object/time.h"
#include "engine/online/online_service.h"
#include "engine/render/camera.h"
#include "engine/render/material_asset.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/testing/engine_fixture.h"
#include "engine/testing/temporary_directory.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/xr/input_device.h"
#include "foundation/widgets/hold_charge_button.h"
#include "foundation/widgets/tv_static_effect.h"
#include "hub/hub_entry_point.h"
#include "hub/npc/hub_npc_dialogue.h"
#include "ingame_ui/credits/credits_animator.h"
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
// The step limit for one wait: 72 * 40 = 2880 frames, 40 seconds of play, so a cutscene that hangs
// fails its test instead of blocking it.
constexpr int kCutsceneMaxFrames = kFps * 40;
constexpr const char* kHub = "Game/Scenes/Hub/Hub";
constexpr const char* kLandingPage = "Game/Scenes/Hub/LandingPage";

using Smeltry::Testing::ReadFile;

// The caller doesn't wait for this coroutine, so the flag must live until the load completes. The
// fixture passes its own member, which lasts as long as the test.
Smeltry::Task<> LoadCutscene(bool* done, Config::CutsceneId cutscene) {
    // The end of a completed tutorial run passes its session's destroy request; none here.
    co_await Cutscene::CutsceneScene::LoadAsync(cutscene, {});
    *done = true;
}

// The bundled "CharacterIntroduction" cutscene through the runner's code path, loaded from the
// landing page as the end of the tutorial mission loads it.
class CutsceneSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name together keep tests that run in parallel out of each other's
        // saves. The directory is emptied first, because a save left under the same name would
        // change the state the run starts from.
        data = fs::temp_directory_path() /
               ("grimhollow_cutscene_" + std::to_string(::getpid()) + "_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(data);
        RunOptions options;
        options.dataPath = data.string();
        ASSERT_TRUE(BeginRun(options));
        // Set only after BeginRun succeeded. GoogleTest calls TearDown even when SetUp fails, and
        // this flag keeps it from ending a run that never began.
        started = true;
        // A valid landing page is not enough: the scene change must have finished and the save's
        // start-up must be complete before a test touches the save data or asks for another scene.
        ASSERT_TRUE(StepUntil([] {
            return Smeltry::SceneManager::GetSceneByPath(kLandingPage).IsValid() &&
                   !Core::Loading::SceneLoader::IsChangingScene() &&
                   Save::SaveGameData::Instance()->IsStartUpComplete();
        }));
    }
    void TearDown() override {
        if (started) {
            // The exit code counts as a result too, and the captured errors are printed when it
            // isn't zero.
            EXPECT_EQ(EndRun(), 0) << ::testing::PrintToString(log.Errors());
        }
        fs::remove_all(data);
    }

    // Tests the predicate before each step and once more after the last, so a condition that
    // already holds costs no frame and one met by the final step still counts. The predicate
    // therefore runs once per frame, which lets the tests use it as a sampler; it captures by
    // reference so that the copy taken here writes to the test's own variables.
    template <class F>
    static bool StepUntil(F done, int frames = kCutsceneMaxFrames) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Smeltry::Application::Step();
        }
        return done();
    }
    // Loads the cutscene and steps until its control starts playing.
    void EnterCutscene(Config::CutsceneId cutscene = Config::CutsceneId::CharacterIntroduction) {
        Smeltry::InputDevices::ClearSentHaptics();
        LoadCutscene(&loaded, cutscene).ForgetUnowned("the change outlives the landing page");
        ASSERT_TRUE(StepUntil([this] {
            control = Smeltry::FindObjectOfType<Cutscene::CutsceneControl>();
            return control.Get() != nullptr && control->Enabled();
        }));
    }
    // Requires the scene change to be over as well, because the hub's scene can be valid while the
    // loader is still at work.
    bool InHub() const {
        return Smeltry::SceneManager::GetSceneByPath(kHub).IsValid() &&
               !Core::Loading::SceneLoader::IsChangingScene();
    }
    // Looks only below the top level: a save.json lying directly in the data directory is passed
    // over. Gives an empty path when there is none.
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
    // The story is moved through its states in order up to the gun range, so that the end of the
    // cutscene has a state to advance from. The test that skips the cutscene leaves this out and
    // expects no change.
    Save::OnboardingData& onboarding = Save::SaveGameData::Instance()->OnboardingData();
    ASSERT_TRUE(onboarding.TryMoveToNextState(Save::OnboardingState::State1_LevelSelect));
    ASSERT_TRUE(onboarding.TryMoveToNextState(Save::OnboardingState::State2_GunRange));
    EnterCutscene();
    const auto* entry = Smeltry::FindObjectOfType<Cutscene::CutsceneEntryPoint>();
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->Session(), nullptr);
    EXPECT_TRUE(entry->hubPlayerRig->GetTrellin()->ActiveSelf()) << "the cutscene's own rig";
    // Its first step seats the player in the rig the cutscene is watched from, which takes the
    // headset camera; the arrival rig goes dark.
    const Smeltry::Transform* eyes = Core::Cameras::HeadsetCamera::Instance()->GetTransform()->Parent();
    ASSERT_TRUE(eyes != nullptr && eyes->Parent() != nullptr);
    EXPECT_EQ(eyes->Parent()->GetTrellin()->Name(), "CutsceneRig");
    EXPECT_FALSE(entry->hubPlayerRig->MainRig()->GetTrellin()->ActiveSelf());
    // The seat's hands, zombie hands while the timeline plays and the player's own after it.
    const Smeltry::Ref<Smeltry::Renderer> hand = eyes->Parent()
                                                     ->Find("RightHand")
                                                     ->Find("VisualHand")
                                                     ->GetTrellin()
                                                     ->GetComponent<Smeltry::Renderer>();
    // Both materials are taken for the same saved skin tone, so comparing the hand's material with
    // them by pointer tells zombie from own hands and nothing else.
    Config::SkinToneLibrary* tones = Core::CoreScene::ContentLibrary()->SkinToneLibrary();
    const int tone = Save::SaveGameData::Instance()->OptionsData().SkinToneIndex();
    const std::shared_ptr<Smeltry::Material> zombieHand =
        tones->GetZombieSkinToneMaterialFromIndex(tone)->Material();
    const std::shared_ptr<Smeltry::Material> ownHand =
        tones->GetNormalSkinToneMaterialFromIndex(tone)->Material();
    bool zombieHandsInCutscene = false;
    bool ownHandsAfter = false;
    // Quillmere's mug, which the timeline's signals put in her hand and back down; Veskara, who
    // idles from pose to pose while it plays and then steps up to her mark.
    const Smeltry::Ref<Smeltry::Transform> mug = Smeltry::Trellin::Find("Table")->GetTransform()->Find("Mug");
    const Smeltry::Ref<Smeltry::Transform> veskara = Smeltry::Trellin::Find("Veskara")->GetTransform();
    const Smeltry::Ref<Smeltry::Animator> veskaraStates =
        veskara->Find("Model")->GetTrellin()->GetComponent<Smeltry::Animator>();
    const glm::vec3 mark = Smeltry::Trellin::Find("VeskaraMark")->GetTransform()->Position();
    bool mugInHand = false;
    bool mugPutDown = false;
    bool idledAround = false;
    // A distance can't be negative, so -1 still standing at the end means that Veskara was never
    // measured.
    float veskaraFromMark = -1.0f;
    // Where the two characters' voices come from.
    std::vector<Smeltry::InstanceId> voices;
    // Ids are copied instead of holding on to the characters, so the audio record can still be
    // matched after their scene has gone.
    for (const auto* npc : Smeltry::FindObjectsOfType<Hub::HubNpcDialogue>())
        voices.push_back(npc->audioTarget->GetInstanceID());
    ASSERT_EQ(voices.size(), 2u);
    // The characters' heads, which turn to the player while the cutscene plays.
    std::vector<Smeltry::Ref<Smeltry::Transform>> heads;
    for (const auto* npc : Smeltry::FindObjectsOfType<Hub::HubNpcDialogue>())
        heads.emplace_back(npc->GetTransform()->Find("Head"));
    // A cosine never exceeds 1, so 2 marks "not measured" and also serves as the starting value
    // for the minimum over both heads.
    float facing = 2.0f;
    // Drops what was recorded while the cutscene loaded, so the sounds and haptics checked below
    // come from this point on.
    Smeltry::AudioEngine::ClearRecord();
    Smeltry::InputDevices::ClearSentHaptics();

    // Frame by frame: how long each subtitle stayed up, and the texts it showed.
    std::vector<int> shownFrames;
    std::vector<std::string> shownTexts;
    bool wasShowing = false;
    int stoppedAt = -1;
    // The stop is counted in frames from here, and haptic commands are placed on the same scale by
    // subtracting this value from their own frame.
    const int start = Smeltry::Time::frameCount();
    const Smeltry::Subscription stopped =
        control->OnCutsceneStopped.Add([&] { stoppedAt = Smeltry::Time::frameCount() - start; });
    Dialogue::Subtitles* panel = Core::Cameras::HeadsetCamera::Instance()->Subtitles();
    ASSERT_NE(panel, nullptr);
    // Samples until the hub is up, not until the timeline stops, because the player's own hands,
    // the exchange and Veskara's walk are to be seen after the stop.
    ASSERT_TRUE(StepUntil([&] {
        const bool showing = control.Get() != nullptr && control->IsSubtitleTimerRunning();
        // Only the change from hidden to showing opens a new entry, so two subtitles need at least
        // one frame without a running timer between them to count as two. The text is read from
        // the head of the queue at that same moment.
        if (showing && !wasShowing) {
            shownFrames.push_back(0);
            shownTexts.push_back(panel->QueuedSentences().empty() ? ""
                                                                  : panel->QueuedSentences().front().text);
        }
        // There is always an entry to count into: wasShowing starts false, so the first showing
        // frame has just added one. That first frame is counted as well, which makes a two-second
        // subtitle about 144.
        if (showing) ++shownFrames.back();
        if (stoppedAt < 0 && control.Get() != nullptr && control->Enabled()) {
            const glm::vec3 eye = Core::Cameras::HeadsetCamera::Instance()->GetTransform()->Position();
            // Starts afresh on each playing frame, so what remains afterwards is the minimum of
            // the last such frame, the worse of the two heads. The heads thus have to be on the
            // player still at the end, and not just at some time.
            facing = 2.0f;
            for (const auto& head : heads) {
                if (head.Get() != nullptr)
                    facing =
                        std::min(facing, glm::dot(head->Forward(), glm::normalize(eye - head->Position())));
            }
        }
        wasShowing = showing;
        // Taken again here because the hand, the mug and the idles are judged only while the
        // timeline plays. The stop callback runs between two checks, so the first check after it
        // already counts as afterwards.
        const bool playing = stoppedAt < 0 && control.Get() != nullptr && control->Enabled();
        if (hand.Get() != nullptr) {
            if (playing)
                zombieHandsInCutscene = zombieHandsInCutscene || hand->sharedMaterial() == zombieHand;
            if (stoppedAt >= 0) ownHandsAfter = ownHandsAfter || hand->sharedMaterial() == ownHand;
        }
        if (mug.Get() != nullptr) {
            if (playing && mug->Parent() != nullptr)
                mugInHand = mugInHand || mug->Parent()->GetTrellin()->Name() == "RightHandSocket";
            // Worked out anew each frame, unlike the flags that stay set: being taken up again
            // would turn it back to false. It needs the mug to have been in the hand first and
            // then to have no parent at all. Once the mug is gone with its scene the last value
            // stands.
            mugPutDown = mugInHand && mug->Parent() == nullptr;
        }
        if (playing && veskaraStates.Get() != nullptr) {
            const Smeltry::AnimatorStateInfo state = veskaraStates->GetCurrentAnimatorStateInfo();
            idledAround = idledAround || state.IsName("IdleShiftWeight") || state.IsName("IdleLookAround");
        }
        // Measured after the stop too, since that is when she walks. The value left is the last
        // one before her scene goes.
        if (veskara.Get() != nullptr) veskaraFromMark = glm::distance(veskara->Position(), mark);
        return InHub();
    }));
    EXPECT_TRUE(loaded);
    // A cosine of 0.95 allows each head to be about 18 degrees off the line to the camera.
    EXPECT_GT(facing, 0.95f) << "both characters look at the headset camera to the end";
    // The small margin is for rounding in the normalised vectors; the starting value of 2 fails
    // here when no head was ever measured.
    EXPECT_LE(facing, 1.0f + 1e-5f) << "measured";
    // Exact to the frame: 7 * 72 = 504.
    EXPECT_EQ(stoppedAt, 7 * kFps) << "ended at its playback duration";
    EXPECT_TRUE(zombieHandsInCutscene);
    EXPECT_TRUE(ownHandsAfter);
    // Seated with zombie hands, both controllers twitch now and then.
    std::set<Smeltry::XRNode> twitched;
    int twitches = 0;
    for (const Smeltry::HapticCommand& sent : Smeltry::InputDevices::SentHaptics()) {
        // Twitches are told from the other vibrations by being impulses of exactly this amplitude,
        // so a change of the strength in the game has to be made here too.
        if (sent.kind != Smeltry::HapticCommand::Kind::Impulse || sent.amplitude != 0.15f) continue;
        // Keeps to the seated part: anything sent on or after the frame of the stop is left out.
        if (sent.frame - start >= stoppedAt) continue;
        ++twitches;
        twitched.insert(sent.node);
    }
    // With a twitch at least every 2.5 s, seven seconds hold two full intervals for one hand (5
    // s), which makes four for both.
    EXPECT_GE(twitches, 4) << "at least one a hand every 2.5 s of the timeline's seven";
    EXPECT_EQ(twitched, (std::set<Smeltry::XRNode>{Smeltry::XRNode::LeftHand, Smeltry::XRNode::RightHand}));
    EXPECT_TRUE(mugInHand);
    EXPECT_TRUE(mugPutDown);
    EXPECT_TRUE(idledAround) << "an idle's random wait moves Veskara on to another idle";
    EXPECT_GE(veskaraFromMark, 0.0f);
    EXPECT_LT(veskaraFromMark, 0.01f) << "Veskara walked to her mark";
    ASSERT_EQ(shownFrames.size(), 2u) << "two subtitle clips";
    // One frame of tolerance either way: 143 to 145 frames for the first clip and 215 to 217 for
    // the second.
    EXPECT_NEAR(shownFrames[0], 2 * kFps, 1);
    EXPECT_NEAR(shownFrames[1], 3 * kFps, 1);
    EXPECT_EQ(shownTexts, (std::vector<std::string>{"That one's dry.", "Get up."}));

    // After the cutscene the two characters speak their exchange, each from its own place (the
    // second line is a radio line, between its radio sounds).
    constexpr Smeltry::AudioId kVeskaraLine = 1982935194;
    constexpr Smeltry::AudioId kQuillmereLine = 85532006;
    // The record is walked in the order of posting, so the pairs keep the order of speech.
    // Filtering by both speaker and line drops other sounds, such as the radio's, that share an
    // emitter.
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
    // Parsing is told not to throw, so text that isn't valid JSON comes back as a discarded value
    // and fails the next assertion instead of ending the test with an exception.
    const nlohmann::json saved = nlohmann::json::parse(ReadFile(SaveFile()), nullptr, false);
    ASSERT_FALSE(saved.is_discarded());
    EXPECT_EQ(saved["onboardingData"]["onboardingState"], 3) << "the hub's change saved it";
    // GoogleTest evaluates the streamed message only on failure, so front() is called only when
    // there is an error to show.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(CutsceneSceneTest, HeldFullyTheSkipButtonEndsTheCutsceneAndAShorterHoldDoesNothing) {
    EnterCutscene();
    Save::OnboardingData& onboarding = Save::SaveGameData::Instance()->OnboardingData();
    const Save::OnboardingState before = onboarding.OnboardingState();
    auto* invoker = Smeltry::FindObjectOfType<Gameplay::UI::PauseMenu::PauseMenuInvoker>();
    ASSERT_NE(invoker, nullptr);
    invoker->SetPauseInvoked(true);
    // The pause is given two frames to take effect: time must stand still and the menu with the
    // skip button must be up before the lookups below.
    Smeltry::Application::Step();
    Smeltry::Application::Step();
    EXPECT_EQ(Smeltry::Time::timeScale(), 0.0f) << "the pause request freezes the cutscene";
    // The headset is back on: no request is pending any more, the cutscene's menu stays up.
    invoker->SetPauseInvoked(false);
    auto* skip = Smeltry::FindObjectOfType<Utils::HoldChargeButton>();
    ASSERT_NE(skip, nullptr) << "the cutscene's pause menu shows";
    // The pause menu may be gone once a full hold has ended the cutscene, so the release goes
    // through this Ref and is left out when the button no longer exists.
    const Smeltry::Ref<Utils::HoldChargeButton> button(skip);
    const auto hold = [&](float seconds) {
        Smeltry::PointerEventData pointer{nullptr};
        skip->OnPointerEnter(pointer);
        skip->OnPointerDown(pointer);
        // Game time stands still while paused, so a hold measured in scaled time would never end.
        // The loop also stops as soon as the cutscene does, so a full hold isn't stepped beyond
        // its effect.
        const float until = Smeltry::Time::unscaledTime() + seconds;
        while (Smeltry::Time::unscaledTime() < until && control.Get() != nullptr && control->Enabled())
            Smeltry::Application::Step();
        if (button.Get() != nullptr) button->OnPointerUp(pointer);
    };
    hold(1.0f);
    // A further second of frames after the release shows that a short hold has no delayed effect
    // either.
    for (int i = 0; i < kFps; ++i) Smeltry::Application::Step();
    ASSERT_NE(control.Get(), nullptr);
    EXPECT_TRUE(control->Enabled()) << "1 s is not enough";
    hold(1.3f);
    EXPECT_FALSE(control->Enabled()) << "a full hold ends it at once";
    // Skipping from the pause menu must also undo the freeze, or the hub would be entered with
    // time standing still.
    EXPECT_EQ(Smeltry::Time::timeScale(), 1.0f);
    EXPECT_TRUE(StepUntil([this] { return InHub(); }));
    // This run never moves the onboarding itself, so the state compared is the one a fresh save
    // starts with.
    EXPECT_EQ(onboarding.OnboardingState(), before) << "advances only from the loadout state";
}

// The invitational's ending is watched from the scene's own camera: a screen of static beside the
// stage, the game's logo once the timeline has played, the credits after it, then black and home.
TEST_F(CutsceneSceneTest, TheInvitationalsEndingShowsTheLogoThenTheCreditsFromItsOwnCameraAndGoesHome) {
    EnterCutscene(Config::CutsceneId::Gh100Complete);
    Core::Cameras::HeadsetCamera* headset = Core::Cameras::HeadsetCamera::Instance();
    const Smeltry::Transform* seat = headset->GetTransform()->Parent();
    ASSERT_NE(seat, nullptr);
    EXPECT_EQ(seat->GetTrellin()->Name(), "CutsceneCamera") << "the scene's placeholder holds the view";
    EXPECT_FLOAT_EQ(Core::Cameras::HeadsetCamera::CurrentCamera()->farClipPlane(), 40.0f)
        << "the small stage draws near";
    Smeltry::Ref<Smeltry::SpriteRenderer> logo;
    // The search is told to include inactive objects, as the logo is switched off until its step
    // and would otherwise not be found.
    for (auto* sprite : Smeltry::FindObjectsOfType<Smeltry::SpriteRenderer>(true)) {
        if (sprite->GetTrellin()->Name() == "Logo") logo = sprite;
    }
    ASSERT_NE(logo.Get(), nullptr);
    EXPECT_FALSE(logo->GetTrellin()->ActiveSelf()) << "hidden until its step";
    const auto* screen = Smeltry::FindObjectOfType<Utils::TvStaticEffect>();
    ASSERT_NE(screen, nullptr);
    const Smeltry::Ref<Smeltry::SpriteRenderer> tv = screen->image;
    const Smeltry::Ref<Gameplay::UI::PauseMenu::Credits::CreditsAnimator> credits =
        Smeltry::FindObjectOfType<Gameplay::UI::PauseMenu::Credits::CreditsAnimator>();
    ASSERT_NE(credits.Get(), nullptr);

    // Counts the checks of the loop below. The stop callback runs inside a step and so stores the
    // number of the check before it; the earliest check that can see the result is one higher.
    int frame = 0;
    int stoppedAt = -1;
    int logoAt = -1;
    int creditsAt = -1;
    int blackAt = -1;
    std::vector<const Smeltry::Sprite*> staticFrames;
    const Smeltry::Subscription stopped = control->OnCutsceneStopped.Add([&] { stoppedAt = frame; });
    ASSERT_TRUE(StepUntil([&] {
        ++frame;
        // Collects distinct sprites only, so a picture that stands still gives one entry however
        // long it shows.
        if (tv.Get() != nullptr &&
            std::find(staticFrames.begin(), staticFrames.end(), tv->sprite()) == staticFrames.end())
            staticFrames.push_back(tv->sprite());
        // The logo's moment is when it is practically opaque, not when its object is switched on,
        // so the distance to the stop includes the fade.
        if (logoAt < 0 && logo.Get() != nullptr && logo->GetTrellin()->ActiveSelf() &&
            logo->color().a > 0.99f)
            logoAt = frame;
        if (creditsAt < 0 && credits.Get() != nullptr && credits->IsScrolling()) creditsAt = frame;
        // Blackness counts only once the credits have rolled; an earlier dark moment is ignored.
        if (blackAt < 0 && creditsAt >= 0 && headset->CameraBlackout()->OtherOpacity() > 0.99f)
            blackAt = frame;
        return InHub();
    }));
    EXPECT_GE(staticFrames.size(), 3u) << "the screen flickers through its frames";
    // The chain of comparisons below rests on this: with the stop at 0 or later, a logo, credits
    // or blackness never seen keeps its -1 and fails its own comparison.
    ASSERT_GE(stoppedAt, 0);
    EXPECT_GT(logoAt, stoppedAt) << "the logo comes in after the timeline";
    EXPECT_GE(logoAt - stoppedAt, 2 * kFps) << "fading up over its 2.5 s";
    // 2.5 * 72 = 180 frames plus two for the order of steps and checks. The lower bound is 144,
    // since the opacity passes 0.99 before the fade is quite done.
    EXPECT_LE(logoAt - stoppedAt, static_cast<int>(2.5f * kFps) + 2);
    EXPECT_GT(creditsAt, logoAt) << "then the credits roll";
    EXPECT_GT(blackAt, creditsAt) << "and the view goes black before the hub";
    EXPECT_FLOAT_EQ(Core::Cameras::HeadsetCamera::CurrentCamera()->farClipPlane(), 300.0f)
        << "the hub gets the camera's full reach back";
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

}  // namespace
}  // namespace Grimhollow
