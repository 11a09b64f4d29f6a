/*
 * Tests the zombie intro and the broken-gun cut scene in a started mission session with a player
 * holding two test guns. ArmedMissionFixture builds the session and records the slow motions it
 * starts; the intro's fixture adds a configured action and the node it belongs to. The tests
 * advance in frames of 0.125 s, then look at the gun locks, the chatter, the captions and the
 * recorded slow motions. The save is a shared instance, so cases that depend on its tutorial marks
 * or arcade flag set these up themselves.
 */
#include "mission/actions/zombie_intro_action.h"

#include <gtest/gtest.h>

#include <memory>

#include "combat/guns/gun.h"
#include "combat/guns/gun_breaker.h"
#include "combat/guns/gun_test_support.h"
#include "core/save/mission_summary_info.h"
#include "core/save/save_game_data.h"
#include "engine/ui/text.h"
#include "mission/actions/cut_scene_broken_gun_action.h"
#include "mission/actions/scene_exit_test_support.h"
#include "mission/flow/end_mission_service.h"
#include "mission/navigation/nav_node.h"
#include "mission/player/abstract_player_gun_behaviour.h"
#include "mission/session/i_player_gun_behaviour_access_service.h"
#include "mission/session/i_player_input_consumer_access_service.h"
#include "mission/session/i_player_transform_access_service.h"
#include "scoring/coolshots/cool_shot_recorder_test_support.h"
#include "scoring/coolshots/cool_shot_service.h"
#include "story/dialogue/dialogue_service.h"
#include "story/dialogue/gameplay_dialogue_service.h"

namespace Grimhollow::Gameplay::NavNodes::Actions {
namespace {

// The player's two guns without the belt and hands that arm them in a mission.
class TestGunBehaviour : public AbstractPlayerGunBehaviour {
  public:
    // Fills the base class's gun slots directly; the actions then read them through PrimaryGun and
    // SecondaryGun.
    void Arm(Weapons::Gun* primary, Weapons::Gun* secondary) {
        primaryGun = primary;
        secondaryGun = secondary;
    }
};

// One object answers for the player's transform, input and guns, handing back what it was built
// with.
class TestArmedPlayerAccess final : public Smeltry::Object,
                                    public IPlayerTransformAccessService,
                                    public IPlayerInputConsumerAccessService,
                                    public IPlayerGunBehaviourAccessService {
  public:
    TestArmedPlayerAccess(Smeltry::Transform* player, Core::Input::InputConsumer* consumer,
                          AbstractPlayerGunBehaviour* guns)
        : player(player), consumer(consumer), guns(guns) {}
    Smeltry::Transform* PlayerTransform() const override { return player.Get(); }
    Core::Input::InputConsumer* InputConsumer() const override { return consumer.Get(); }
    AbstractPlayerGunBehaviour* GunBehaviour() const override { return guns.Get(); }

  private:
    Smeltry::Ref<Smeltry::Transform> player;
    Smeltry::Ref<Core::Input::InputConsumer> consumer;
    Smeltry::Ref<AbstractPlayerGunBehaviour> guns;
};

// A started mission over the game's core scene (its dialogue lines and sound bank), with a player
// holding two guns.
class ArmedMissionFixture : public Testing::SceneExitFixture {
  protected:
    void SetUp() override {
        SceneExitFixture::SetUp();
        Dialogue::DialogueService::RefreshSetDialogues();
        auto* guns = player->GetTrellin()->AddComponent<TestGunBehaviour>();
        primary =
            Smeltry::Trellin::Create("Primary", player.Get())->AddComponent<Weapons::Testing::TestGun>();
        secondary =
            Smeltry::Trellin::Create("Secondary", player.Get())->AddComponent<Weapons::Testing::TestGun>();
        guns->Arm(primary.Get(), secondary.Get());
        // The order matters: services are registered before Init, and the recorder is made from
        // the session's own cool shot service before Start, so it is already there when the
        // mission begins.
        session = std::make_unique<GameSession>(GameMode::Mission);
        session->Register(std::make_unique<TestArmedPlayerAccess>(player.Get(), consumer.Get(), guns));
        session->Register(std::make_unique<MissionTasks::MissionTaskService>(missionConfig.get()));
        session->Register(std::make_unique<MissionConfigAccessService>(missionConfig.get()));
        session->Register(std::make_unique<LoadoutService>());
        session->Init();
        coolShots =
            std::make_unique<CoolShots::Testing::CoolShotRecorder>(*Service<CoolShots::CoolShotService>());
        session->Start();
    }
    void TearDown() override {
        // The recorder was built on a reference to the session's service, so it goes before the
        // base fixture takes down the rest.
        coolShots.reset();
        Dialogue::DialogueService::RefreshSetDialogues();
        SceneExitFixture::TearDown();
    }
    // Not the opposite of Free: with just one gun locked both are false, so a lock or release that
    // misses a gun fails either check.
    bool Locked() const { return primary->LockedFiring() && secondary->LockedFiring(); }
    bool Free() const { return !primary->LockedFiring() && !secondary->LockedFiring(); }

    int CinematicCss() const { return static_cast<int>(coolShots->started.size()); }
    // With nothing recorded this gives (-1, -1, -1), which matches no position the tests expect.
    glm::vec3 LastCssPosition() const {
        return coolShots->Last() != nullptr ? coolShots->Last()->Position : glm::vec3(-1.0f);
    }

    Smeltry::Ref<Weapons::Gun> primary;
    Smeltry::Ref<Weapons::Gun> secondary;
    // The slow motions the session's cool shots started.
    std::unique_ptr<CoolShots::Testing::CoolShotRecorder> coolShots;
};

class ZombieIntroActionTest : public ArmedMissionFixture {
  protected:
    // An intro of tough zombies whose captions take `captionSeconds`, with its node.
    ZombieIntroAction* MakeIntro(std::uint32_t line, float captionSeconds = 2.0f) {
        Smeltry::Trellin* object = Smeltry::Trellin::Create("Intro");
        // Kept inactive while its fields are filled in, because Awake builds the captions from the
        // texts, offsets and duration; set afterwards, they would come too late.
        object->SetActive(false);
        auto* intro = object->AddComponent<ZombieIntroAction>();
        intro->tutorialItem = Save::TutorialItem::Toughs;
        intro->introDialogueLine.value = line;
        intro->title =
            Smeltry::Trellin::Create("Title", object->GetTransform())->AddComponent<Smeltry::Text>();
        intro->subTitle =
            Smeltry::Trellin::Create("SubTitle", object->GetTransform())->AddComponent<Smeltry::Text>();
        intro->titleFlyInOffset = {0.0f, 0.0f, 1.0f};
        intro->subTitleFlyInOffset = {1.0f, 0.0f, 0.0f};
        intro->totalAnimationDuration = captionSeconds;
        intro->cssFocusTarget = Smeltry::Trellin::Create("Tough")->GetTransform();
        intro->cssFocusTarget->SetPosition({0.0f, 1.5f, 9.0f});
        object->SetActive(true);
        // The services arrive after Awake, which is soon enough: they are first used in Exec.
        session->DependencyContainer().InjectTo(intro);
        node = Smeltry::Trellin::Create("Node")->AddComponent<NavNode>();
        return intro;
    }
    // Hands over the node made by the latest MakeIntro, so that the intro can subscribe to the
    // player leaving it.
    void Exec(ZombieIntroAction& intro) {
        Tarsk::Utils::AsyncActions::ActionContext context;
        context.AddContextualData<NavNode>(node.Get());
        intro.Exec(context);
    }
    bool Chatter() const { return !Service<Dialogue::GameplayDialogueService>()->IsDisabled(); }

    Smeltry::Ref<NavNode> node;
};

// The line with the intro of tough zombies, in the bundled dialogue (a radio line of 3 s).
constexpr std::uint32_t kToughIntroLine = 101;

// The line was heard earlier in this run of the game: as a set line it is refused.
void HearEarlier(Dialogue::DialogueService& dialogue) {
    // Playing the line once marks it as heard, and stopping it at once leaves that as the reason
    // for the later refusal. A failed assertion here returns from this helper only, not from the
    // calling test.
    ASSERT_TRUE(dialogue.TryPlaySetLine(kToughIntroLine, nullptr));
    dialogue.StopDialogue(nullptr);
}

TEST_F(ZombieIntroActionTest, ARefusedLineFreesTheGunsAtTheScaledStartWithoutSlowMotion) {
    struct Case {
        float timeScale;
        int framesLocked;  // frames with the guns still locked after arrival
    };
    HearEarlier(*Service<Dialogue::DialogueService>());
    // The delay is 0.25 s of game time. At full speed two frames of 0.125 s reach it, so the guns
    // are still locked after one; at half speed a frame counts 0.0625 s, so it takes four and they
    // are locked after three.
    for (const Case& c : {Case{1.0f, 1}, Case{0.5f, 3}}) {
        SetTimeScale(c.timeScale);
        ZombieIntroAction* intro = MakeIntro(kToughIntroLine);
        Exec(*intro);
        EXPECT_TRUE(Locked()) << "locked within the call, which returns at once";
        EXPECT_FALSE(Chatter());
        RunFrames(c.framesLocked);
        EXPECT_TRUE(Locked()) << c.timeScale;
        RunFrames(1);
        EXPECT_TRUE(Free()) << c.timeScale;
        EXPECT_TRUE(Chatter()) << c.timeScale;
        EXPECT_TRUE(intro->title->Enabled()) << "the captions play all the same";
        EXPECT_EQ(CinematicCss(), 0);
        SetTimeScale(1.0f);
    }
}

TEST_F(ZombieIntroActionTest,
       ACustomCeaseFireFreesTheGunsAfterItsRealTimeWhileTheLineGoesOnAndSilencesTheChatterToItsEnd) {
    ZombieIntroAction* intro = MakeIntro(kToughIntroLine);
    // These can be set after Awake because StartIntro reads both when the line begins.
    intro->customCeaseFire = true;
    intro->ceaseFireDuration = 1.0f;
    Exec(*intro);
    // Two frames make up the 0.25 s start delay, so the line and its slow motion have just begun.
    RunFrames(2);
    EXPECT_EQ(CinematicCss(), 1) << "the line plays, so time slows";
    EXPECT_EQ(LastCssPosition(), glm::vec3(0.0f, 1.5f, 9.0f));
    // Nine frames in all, one short of the release at 0.25 s of delay plus 1 s of cease-fire. The
    // count holds in spite of the slow motion, since the cease-fire runs on real time.
    RunFrames(7);
    EXPECT_TRUE(Locked()) << "1.125 s";
    RunFrames(1);
    EXPECT_TRUE(Free()) << "1.25 s: the cease-fire is over";
    EXPECT_FALSE(Chatter()) << "the line still plays";
    // The wait is limited to 48 frames, or 6 s. The line starts at 0.25 s and lasts 3 s, so the
    // chatter may return no earlier than 3.25 s.
    ASSERT_TRUE(RunUntil([this] { return Chatter(); }, 8 * 6));
    EXPECT_GE(Smeltry::Time::unscaledTime(), 3.25f) << "the chatter waits for the line's end";
}

TEST_F(ZombieIntroActionTest, OnlyACompletedMissionMarksTheKindIntroducedSoAnotherEndPlaysItAgain) {
    struct Case {
        EndMissionReason reason;
        bool done;
    };
    // Completed comes last because its mark stays in the save: an intro made after it would return
    // from Exec at once and the other reasons would test nothing.
    for (const Case& c : {Case{EndMissionReason::Died, false}, Case{EndMissionReason::TimeOut, false},
                          Case{EndMissionReason::Completed, true}}) {
        ZombieIntroAction* intro = MakeIntro(kToughIntroLine);
        Exec(*intro);
        // One frame past the start delay, so the mission ends with the intro under way.
        RunFrames(3);
        // The end as the end-of-mission service announces it, before its summary takes the scene.
        LevelSummary::MissionSummaryInfo summary;
        summary.SetEndMissionReason(c.reason);
        Service<EndMissionService>()->OnMissionEnded.Invoke(summary);
        EXPECT_EQ(Save::SaveGameData::Instance()->TutorialData().HasDoneTutorial(Save::TutorialItem::Toughs),
                  c.done)
            << static_cast<int>(c.reason);
        // Destroying the intro stops its timers and captions before the next case makes its own.
        Smeltry::Object::DestroyImmediate(intro->GetTrellin());
    }
}

TEST_F(ZombieIntroActionTest, AnIntroAlreadySeenOrInAnArcadeRunLeavesTheGunsFreeAndShowsNothing) {
    for (bool arcade : {false, true}) {
        Save::SaveGameData* save = Save::SaveGameData::Instance();
        // Clears the mark left by the first case, so that the arcade run is the only reason for
        // the second to skip the intro.
        save->TutorialData().ResetAllTutorials();
        if (arcade) {
            save->CurrentSessionData().ArcadeModeSessionData()->SetIsArcadeMode(true);
        } else {
            save->TutorialData().SetTutorialComplete(Save::TutorialItem::Toughs);
        }
        ZombieIntroAction* intro = MakeIntro(kToughIntroLine);
        Exec(*intro);
        // Four frames are 0.5 s, twice the start delay, so an intro that had started would show by
        // now.
        RunFrames(4);
        EXPECT_TRUE(Free()) << arcade;
        EXPECT_TRUE(Chatter()) << arcade;
        EXPECT_FALSE(intro->title->Enabled()) << arcade;
        EXPECT_EQ(CinematicCss(), 0);
        // The flag lives in the shared save and would otherwise carry over beyond this test.
        save->CurrentSessionData().ArcadeModeSessionData()->SetIsArcadeMode(false);
        Smeltry::Object::DestroyImmediate(intro->GetTrellin());
    }
}

TEST_F(ZombieIntroActionTest, LeavingTheNodeCutsEveryPartOfTheCaptionsShort) {
    ZombieIntroAction* intro = MakeIntro(kToughIntroLine, 8.0f);
    Exec(*intro);
    // The captions start at 0.25 s, so at 0.5 s they are still in their first part, which takes
    // 0.8 s of the 8 s.
    RunFrames(4);
    ASSERT_TRUE(intro->title->Enabled()) << "the captions are playing";
    node->OnPlayerLeft.Invoke();
    // A second at most for what is left of the captions, which had 7.5 s to go: every part, the
    // switches of the text renderers included, now takes 0.15 s.
    RunFrames(8);
    EXPECT_FALSE(intro->title->Enabled());
    EXPECT_FALSE(intro->subTitle->Enabled());
}

class CutSceneBrokenGunActionTest : public ArmedMissionFixture {};

// Runs the same action twice, first with no breaker on the primary gun and then with one, so the
// only difference between the two results is the breaker.
TEST_F(CutSceneBrokenGunActionTest, BreaksAPrimaryGunThatCanBreakInSlowMotionAndLeavesOthersAlone) {
    auto* action = Smeltry::Trellin::Create("Action")->AddComponent<CutSceneBrokenGunAction>();
    session->DependencyContainer().InjectTo(action);
    Tarsk::Utils::AsyncActions::ActionContext context;
    action->Exec(context);
    EXPECT_EQ(CinematicCss(), 0) << "no breaker, no effect";

    Smeltry::Trellin* part = Smeltry::Trellin::Create("Slide", primary->GetTransform());
    // The breaker sits on a child of the gun, placed apart from it, so the last check shows that
    // the slow motion centres on the breaking part.
    part->GetTransform()->SetPosition({0.3f, 1.2f, 0.4f});
    auto* breaker = part->AddComponent<Weapons::GunBreaker>();
    action->Exec(context);
    EXPECT_TRUE(breaker->IsBroken());
    EXPECT_EQ(CinematicCss(), 1);
    EXPECT_EQ(LastCssPosition(), glm::vec3(0.3f, 1.2f, 0.4f));
}

}  // namespace
}  // namespace Grimhollow::Gameplay::NavNodes::Actions
