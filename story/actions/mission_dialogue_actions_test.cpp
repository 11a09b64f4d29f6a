/*
 * Runs the dialogue actions against the fixture's dialogue service and compares the audio events
 * posted, in order, with the expected ones. Each action is built on its own object and injected
 * from a container, and the tests then advance frames so that a line can end before the next
 * trigger. The memory of heard lines outlives a single action, so a test that needs a line again
 * calls RefreshSetDialogues first.
 */
#include <gtest/gtest.h>

#include "combat/damage/explosion_behaviour.h"
#include "combat/damage/zombie_damage_info.h"
#include "combat/enemies/special/zombie_throwing_behaviour.h"
#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_logic.h"
#include "combat/enemies/zombie_rig.h"
#include "engine/async/task.h"
#include "foundation/di/dependency_container.h"
#include "mission/flow/combat_test_support.h"
#include "mission/session/loadout_service.h"
#include "story/actions/barrel_explosion_dialogue_action.h"
#include "story/actions/dunderkin_intro_dialogue_action.h"
#include "story/actions/play_set_line_action.h"
#include "story/actions/thrower_introduction_dialogue_action.h"
#include "story/actions/zombie_introduction_kill_dialogue_action.h"
#include "story/dialogue/dialogue_test_support.h"

namespace Grimhollow::Gameplay::Actions {
namespace {

using Dialogue::Testing::kLineA;
using Dialogue::Testing::kLineB;
using Tarsk::Utils::AsyncActions::ActionContext;

// Sets the flag only once the awaited action has completed, which lets a test tell a finished Exec
// from one still waiting. The flag is a raw pointer, so it must outlive the run.
Smeltry::Task<> Drive(Smeltry::Task<> run, bool* finished) {
    co_await std::move(run);
    *finished = true;
}

// Node actions with the session's line player; line 1 (event A, 1 s) and line 2 (event B, 0.5 s).
class MissionDialogueActionsTest : public Dialogue::Testing::DialogueFixture {
  protected:
    void SetUp() override {
        DialogueFixture::SetUp();
        loadout = std::make_unique<LoadoutService>();
        container = std::make_unique<Sockwell::DependencyContainer>();
        // The dialogue service comes from the base fixture, so the base SetUp has to run before
        // this.
        container->Add(service.get());
        container->Add(loadout.get());
    }
    void TearDown() override {
        // The container was given raw pointers to both services, so it goes before them.
        container.reset();
        loadout.reset();
        DialogueFixture::TearDown();
    }
    template <class T>
    T* Make() {
        T* action = Smeltry::Trellin::Create("Action")->AddComponent<T>();
        // Fills the Inject members. Without this an action such as PlaySetLineAction would find no
        // service and be done at once, with nothing played.
        container->InjectTo(action);
        return action;
    }
    PlaySetLineAction* SetLines(bool wait, float delay) {
        auto* action = Make<PlaySetLineAction>();
        action->dialogueLines = {{1}, {2}};
        action->waitUntilAllComplete = wait;
        action->delayBetweenLines = delay;
        return action;
    }
    // Keeps just the event of each post, in the order posted, and drops the other half of the
    // pair.
    std::vector<std::uint32_t> Events() const {
        std::vector<std::uint32_t> events;
        for (const auto& post : Posts()) events.push_back(post.second);
        return events;
    }

    std::unique_ptr<LoadoutService> loadout;
    std::unique_ptr<Sockwell::DependencyContainer> container;
};

TEST_F(MissionDialogueActionsTest, SetLinesPlayInTurnAndAReplayInTheSameRunSkipsThem) {
    bool finished = false;
    PlaySetLineAction* first = SetLines(true, 1.0f);
    Drive(first->Exec(ActionContext()), &finished).Forget(flows);
    EXPECT_FALSE(finished) << "waits for both lines";
    RunFrames(8 * 2);
    EXPECT_EQ(Events(), std::vector<std::uint32_t>{kLineA}) << "line 2 waits its second after line 1";
    RunFrames(8 * 3);
    EXPECT_EQ(Events(), (std::vector<std::uint32_t>{kLineA, kLineB}));
    EXPECT_TRUE(finished);

    // The same node again in this run of the game: both lines were heard, so nothing waits.
    finished = false;
    // No frame runs between this call and the check: both lines are refused in one pass of
    // TryNextLine, which sets isDone before Exec begins to wait.
    Drive(SetLines(true, 1.0f)->Exec(ActionContext()), &finished).Forget(flows);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(log.Contains("Skipped Set Line: Line A"));
    EXPECT_TRUE(log.Contains("Skipped Set Line: Line B"));
    // Still the two events of the first run; the replay posted none.
    EXPECT_EQ(Events().size(), 2u);
}

TEST_F(MissionDialogueActionsTest, AHeardLineIsSkippedAtOnceAndTheNextTried) {
    ASSERT_TRUE(service->TryPlaySetLine(2, headset));
    RunFrames(8 * 2);
    PlaySetLineAction* action = SetLines(false, 5.0f);
    action->dialogueLines = {{2}, {1}};
    bool finished = false;
    Drive(action->Exec(ActionContext()), &finished).Forget(flows);
    EXPECT_TRUE(finished) << "does not wait for its lines";
    RunFrames(8 * 2);
    EXPECT_EQ(Events(), (std::vector<std::uint32_t>{kLineB, kLineA}));
    RunFrames(8 * 6);
    EXPECT_TRUE(action->IsDone());
}

TEST_F(MissionDialogueActionsTest, FollowUpsComeOnlyAfterAnAcceptedIntroductionAndDunderkinLinesRunOut) {
    auto zombieHealth = [this] {
        Enemies::ZombieRig* rig = Testing::MakeZombie("Dunderkin");
        RunFrames(1);
        return rig->Logic()->Health();
    };
    // Line 1 was heard already: the introduction is refused and the kill says nothing.
    ASSERT_TRUE(service->TryPlaySetLine(1, headset));
    RunFrames(8 * 2);
    auto* refused = Make<ZombieIntroductionKillDialogueAction>();
    refused->introductionLine = {1};
    refused->killedLine = {2};
    refused->zombie = zombieHealth();
    ActionContext context;
    refused->Exec(context);
    refused->zombie->ForceKill();
    RunFrames(8 * 2);
    EXPECT_EQ(Events(), std::vector<std::uint32_t>{kLineA});

    // Two lines for three Dunderkin zombies: the third kill is silent.
    Dialogue::DialogueService::RefreshSetDialogues();
    // The loadout here is fresh and holds no perk; with the Dunderkin one, Exec would return
    // before subscribing.
    auto* dunderkin = Make<DunderkinIntroDialogueAction>();
    // Listed as 2 then 1, so the result shows list order rather than id order.
    dunderkin->killedLines = {{2}, {1}};
    for (int i = 0; i < 3; ++i) dunderkin->zombies.emplace_back(zombieHealth());
    dunderkin->Exec(context);
    for (int i = 0; i < 3; ++i) {
        dunderkin->zombies[static_cast<std::size_t>(i)]->ForceKill();
        // Gives the line time to end. A line still playing would get the next one refused, and the
        // cursor would have moved past it.
        RunFrames(8 * 3);
    }
    // The first kLineA is left from the refused introduction's part above; the kills add B, then
    // A, then nothing.
    EXPECT_EQ(Events(), (std::vector<std::uint32_t>{kLineA, kLineB, kLineA}));
}

// The thrower's introduction: its kill and its first ended projectile have their say, each case with
// only the line under test known (99 names no line, so it is silent).
TEST_F(MissionDialogueActionsTest, TheThrowersFirstEndedProjectileAndItsKillHaveTheirSay) {
    using Result = Enemies::ZombieThrowingBehaviour::ProjectileResult;
    // One row holds the line ids for the three follow-ups, the projectile results to raise in
    // turn, whether the zombie is then killed, and the events expected from that row alone,
    // starting with the arrival line.
    struct Case {
        const char* what;
        std::uint32_t shotDown, hit, dead;
        std::vector<Result> projectiles;
        bool kill;
        std::vector<std::uint32_t> heard;
    };
    // In the fourth row both projectile lines are known, yet DestroyedBeforeLaunch speaks nothing
    // and ends the subscription, so the later HitTarget is not heard.
    const Case cases[] = {
        {"shot down", 2, 99, 99, {Result::FlightIntercepted}, false, {kLineA, kLineB}},
        {"hitting the player", 99, 2, 99, {Result::HitTarget}, false, {kLineA, kLineB}},
        {"a miss first silences a later shot-down one",
         2,
         99,
         99,
         {Result::MissedTarget, Result::FlightIntercepted},
         false,
         {kLineA}},
        {"one burst in the hand first too",
         2,
         2,
         99,
         {Result::DestroyedBeforeLaunch, Result::HitTarget},
         false,
         {kLineA}},
        {"the kill", 99, 99, 2, {}, true, {kLineA, kLineB}},
    };
    for (const Case& c : cases) {
        Dialogue::DialogueService::RefreshSetDialogues();
        // Posts pile up over the whole test, so a row compares just what came after this count.
        // The second row starts at 2, after the first row's two events.
        const std::size_t before = Events().size();
        Enemies::ZombieRig* rig = Testing::MakeZombie("Thrower");
        RunFrames(1);
        Smeltry::Trellin* hands = Smeltry::Trellin::Create("Hands");
        // Switched off before the behaviour is added; the test raises the completion event by
        // hand, so no throw needs to run.
        hands->SetActive(false);
        auto* thrower = hands->AddComponent<Enemies::ZombieThrowingBehaviour>();
        auto* action = Make<ThrowerIntroductionDialogueAction>();
        action->arrivalLine = {1};
        action->projectileShotLine = {c.shotDown};
        action->playerHitLine = {c.hit};
        action->zombieDeadLine = {c.dead};
        action->throwerHealth = rig->Logic()->Health();
        action->throwingBehaviour = thrower;
        ActionContext context;
        action->Exec(context);
        // Lets the arrival line end, or it would still be playing when the first follow-up is
        // tried.
        RunFrames(8 * 2);
        for (const Result result : c.projectiles) {
            thrower->OnAnyThrowingCompleted.Invoke(result);
            RunFrames(8 * 2);
        }
        if (c.kill) rig->Logic()->Health()->ForceKill();
        RunFrames(8 * 2);
        const std::vector<std::uint32_t> all = Events();
        EXPECT_EQ(std::vector<std::uint32_t>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()),
                  c.heard)
            << c.what;
        // In rows without a kill the action is still subscribed to the death, so it is removed
        // along with its row.
        Smeltry::Object::Destroy(action->GetTrellin());
        Smeltry::Object::Destroy(hands);
        RunFrames(1);
    }
}

TEST_F(MissionDialogueActionsTest, OnlyTheFirstBarrelToBlowUpIsRemarkedOn) {
    auto* action = Make<BarrelExplosionDialogueAction>();
    action->explosionLine = {1};
    for (float x : {-50.0f, 50.0f}) {
        auto* barrel = Smeltry::Trellin::Create("Barrel")->AddComponent<Damage::ExplosionBehaviour>();
        // The barrels stand 100 units apart, at -50 and 50, to keep the two explosions separate.
        barrel->GetTransform()->SetPosition({x, 0.0f, 0.0f});
        action->barrels.emplace_back(barrel);
    }
    ActionContext context;
    action->Exec(context);
    // The second barrel in the list goes first, so what counts is the order of the explosions, not
    // of the list.
    action->barrels[1]->Explode();
    RunFrames(8 * 2);
    EXPECT_EQ(Events(), std::vector<std::uint32_t>{kLineA});
    // A fresh run of the game, so the line could be heard again, were anything still listening.
    Dialogue::DialogueService::RefreshSetDialogues();
    if (Damage::ExplosionBehaviour* other = action->barrels[0].Get()) other->Explode();
    RunFrames(8 * 2);
    EXPECT_EQ(Events(), std::vector<std::uint32_t>{kLineA});
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Actions
