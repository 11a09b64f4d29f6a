/*
 * Drives the mission banter through a small set of real services and checks which pools it offers
 * and which lines get posted. The fixture writes the dialogue content, makes the services and
 * injects them. Tests then raise the services' events or call the banter's notify methods by hand.
 * Two records are read back: ReportedEvents() shows what was offered, whatever the chance did, and
 * Posts() shows what the line player really started. Tests that need a best time store it before
 * the mission is made, and frames are run by hand wherever a delay or a lock has to pass.
 */
#include "story/dialogue/gameplay_dialogue_service.h"

#include <gtest/gtest.h>

#include "combat/enemies/special/zombie_screamer_behaviour.h"
#include "combat/guns/gun.h"
#include "combat/guns/round_gun_test_support.h"
#include "combat/weapons/bullet.h"
#include "combat/weapons/bullet_helper.h"
#include "core/config/gameplay_dialogue_config.h"
#include "core/config/gun_config.h"
#include "core/config/mission_config.h"
#include "core/save/current_session_data.h"
#include "core/save/mission_data.h"
#include "core/save/save_game_data.h"
#include "foundation/di/dependency_container.h"
#include "mission/flow/checkpoint_info.h"
#include "mission/flow/combat_service.h"
#include "mission/flow/combat_test_support.h"
#include "mission/flow/mission_timer_service.h"
#include "mission/flow/player_health_service.h"
#include "mission/session/loadout_service.h"
#include "mission/session/mission_config_access_service.h"
#include "story/dialogue/dialogue_test_support.h"

namespace Grimhollow::Dialogue {
namespace {

using Gameplay::CheckpointInfo;
using Testing::kLineA;
using Testing::kLineB;
using Testing::kLineC;

// A mission's banter with the mission services it listens to, the content's chances at 100 % and
// one-line pools for the checkpoint colours, the checkpoint banter and the player's death.
class GameplayDialogueServiceTest : public Testing::DialogueFixture {
  protected:
    // The line assets come first because the pool collection refers to them by path. Fewer events
    // have a pool than have a chance: CssCombo1, for instance, can pass its chance here but has no
    // line, so tests on it read ReportedEvents() and not Posts().
    void SetUp() override {
        DialogueFixture::SetUp();
        Write("Game/Dialogue/Green.asset.json", Entry(kLineA));
        Write("Game/Dialogue/Amber.asset.json", Entry(kLineB));
        Write("Game/Dialogue/Red.asset.json", Entry(kLineC));
        pools = Load<Config::DialoguePoolCollection>(
            "Game/Dialogue/Global.asset.json", R"({"type": "DialoguePoolCollection", "fields": {"pools": [
                {"dialoguePoolId": "CheckPointGreen", "sourceLineConfigs": [{"path": "Game/Dialogue/Green.asset.json"}]},
                {"dialoguePoolId": "CheckPointAmber", "sourceLineConfigs": [{"path": "Game/Dialogue/Amber.asset.json"}]},
                {"dialoguePoolId": "CheckPointRed", "sourceLineConfigs": [{"path": "Game/Dialogue/Red.asset.json"}]},
                {"dialoguePoolId": "CheckPoint2AmberAmber", "sourceLineConfigs": [{"path": "Game/Dialogue/Amber.asset.json"}]},
                {"dialoguePoolId": "CheckPoint2AmberAmberBanter", "sourceLineConfigs": [{"path": "Game/Dialogue/Red.asset.json"}]},
                {"dialoguePoolId": "PlayerKilled", "sourceLineConfigs": [{"path": "Game/Dialogue/Red.asset.json"}]}]}})");
        // An event left out of this list has no configured chance: its offer returns false, yet it
        // still appears in ReportedEvents(). ZombieKilled is such an event and is counted all the
        // same, while DravikDodged stands for the refused offer. Adding an event here can
        // therefore change what an offer returns.
        config = Load<Config::GameplayDialogueConfig>(
            "Game/Dialogue/Chances.asset.json",
            R"({"type": "GameplayDialogueConfig", "fields": {"eventConfigs": [
                {"eventType": "CheckPointGreen", "initialChancePercentage": 100, "chanceDecreasePercentage": 0},
                {"eventType": "CheckPointAmber", "initialChancePercentage": 100, "chanceDecreasePercentage": 0},
                {"eventType": "CheckPointRed", "initialChancePercentage": 100, "chanceDecreasePercentage": 0},
                {"eventType": "CheckPoint2AmberAmber", "initialChancePercentage": 100},
                {"eventType": "CheckPoint2AmberAmberBanter", "initialChancePercentage": 100},
                {"eventType": "ToughSpawn", "initialChancePercentage": 100, "chanceDecreasePercentage": 0},
                {"eventType": "ToughKilled", "initialChancePercentage": 100, "chanceDecreasePercentage": 0},
                {"eventType": "ToughKilledWithShotgun", "initialChancePercentage": 100, "chanceDecreasePercentage": 0},
                {"eventType": "ScreamerInterrupted", "initialChancePercentage": 100, "chanceDecreasePercentage": 0},
                {"eventType": "OutOfLives", "initialChancePercentage": 100, "chanceDecreasePercentage": 0},
                {"eventType": "CssCombo1", "initialChancePercentage": 100, "chanceDecreasePercentage": 0},
                {"eventType": "CssCombo2", "initialChancePercentage": 100, "chanceDecreasePercentage": 0},
                {"eventType": "CssCombo4", "initialChancePercentage": 100, "chanceDecreasePercentage": 0},
                {"eventType": "PlayerKilled", "initialChancePercentage": 100}]}})");
        // The guid is the key StoreBest() uses to find the mission's save entry, and the display
        // name turns up in the error expected for a fourth checkpoint.
        mission = Load<Config::MissionConfig>("Game/Missions/Quarry.asset.json",
                                              R"({"type": "MissionConfig", "fields": {"guid": "quarry",
                                                  "displayName": "Quarry"}})");
        // A failed ASSERT leaves SetUp() at once and the test body is skipped, so no null content
        // is used. TearDown() still runs, which is one reason it checks whether a container
        // exists.
        ASSERT_NE(pools, nullptr);
        ASSERT_NE(config, nullptr);
        ASSERT_NE(mission, nullptr);
        service->RegisterCompoundPools({pools});
    }
    void TearDown() override {
        // The container holds raw pointers, so it is destroyed while the services still exist,
        // then the services go, and last the base fixture, whose line player was in the container
        // too. Another order would leave the container with pointers to dead objects.
        if (container) container->Destroy();
        container.reset();
        owned.clear();
        DialogueFixture::TearDown();
    }
    // Makes a one-line record whose line id and audio event are the same number, so a posted event
    // tells which asset was chosen. With event 7 both "id" and the "akEvent" value become 7. The
    // zero initial delay lets tests look at Posts() right after the trigger, without running
    // frames.
    static std::string Entry(std::uint32_t event) {
        return R"({"type": "DialogueLinesConfig", "fields": {"dialogueLines": [{"id": )" +
               std::to_string(event) + R"(, "akEvent": {"value": )" + std::to_string(event) +
               R"(}, "initialDelay": 0}]}})";
    }
    // Gives the mission a completed run in the save data, which makes it a mission with a best
    // time. Init() comes first so that the lookup by guid has an entry to find. The number of
    // seconds matters little to the checkpoint tests, since Checkpoint() passes its own best with
    // each event.
    void StoreBest(float seconds) {
        Save::SaveGameData& game = *Save::SaveGameData::Instance();
        std::vector<Config::MissionConfig*> missions{mission};
        game.MissionData().Init(missions);
        Save::MissionTime run;
        run.RecordFinalTime(seconds);
        game.MissionData().TryGetMissionDataEntry(mission->Guid())->NotifyCompletion(run);
    }
    // Splits lifetime from lookup: `owned` keeps the object alive and the container gets a plain
    // pointer. The pointer is taken before the move, because the moved-from unique_ptr is empty
    // afterwards.
    template <class T>
    T* Own(std::unique_ptr<T> object) {
        T* raw = object.get();
        container->Add(raw);
        owned.push_back(std::move(object));
        return raw;
    }
    // The services in the session's order, injected as a session injects them.
    void MakeMission() {
        // Everything is added before SelfInject(), because the banter stands ahead of the timer,
        // combat and health services whose events it has to hear.
        container = std::make_unique<Sockwell::DependencyContainer>();
        // The line player belongs to the base fixture, so it is added without Own(). It therefore
        // outlives RemakeMission() and is shared by the missions of one test.
        container->Add(service.get());
        Own(std::make_unique<Gameplay::MissionConfigAccessService>(mission));
        Own(std::make_unique<Gameplay::LoadoutService>());
        banter = Own(std::make_unique<GameplayDialogueService>(config));
        timer = Own(std::make_unique<Gameplay::MissionTimerService>());
        combat = Own(std::make_unique<Gameplay::CombatService>());
        health = Own(std::make_unique<Gameplay::PlayerHealthService>());
        container->SelfInject();
    }
    // A new mission after the last one, as the next session makes it.
    void RemakeMission() {
        // Same order as in TearDown(): container first, then the objects it points to. The save
        // data is left alone, so one StoreBest() serves all the cases of a loop, while the new
        // banter starts with no events, no checkpoint and no running timers. Pointers to the old
        // services kept by a test are invalid after this.
        if (container) container->Destroy();
        container.reset();
        owned.clear();
        MakeMission();
    }
    // Returns the events added since a mark. A caller stores ReportedEvents().size() before acting
    // and passes it here: with a mark of 3 and 5 events now, it gets the last two. The mark must
    // come from the current mission, since RemakeMission() starts an empty list.
    std::vector<DialoguePoolId> Offered(std::size_t from) const {
        return {banter->ReportedEvents().begin() + static_cast<long>(from), banter->ReportedEvents().end()};
    }
    // Registers the zombies in a single call, so the combat begins with all `count` of them; the
    // combo rules depend on that total. The frame in between gives the new objects one update
    // before the combat service receives them.
    void RegisterZombies(int count) {
        std::vector<Smeltry::Ref<Gameplay::Enemies::ZombieRig>> zombies;
        for (int i = 0; i < count; ++i) zombies.emplace_back(Gameplay::Testing::MakeZombie("Walker"));
        RunFrames(1);
        combat->RegisterForCombat(zombies);
    }
    // A zombie of `type`, registered on its own while the run is falling behind.
    Gameplay::Enemies::ZombieRig* RegisterBehind(Gameplay::Enemies::ZombieType type) {
        // Does not make the run fall behind itself: the caller must have reported a red checkpoint
        // first. The type is set before registration because that is when the banter learns which
        // special zombie it is listening to.
        Gameplay::Enemies::ZombieRig* rig = Gameplay::Testing::MakeZombie("Special");
        rig->Logic()->zombieType = type;
        RunFrames(1);
        combat->RegisterForCombat(std::vector<Smeltry::Ref<Gameplay::Enemies::ZombieRig>>{rig});
        return rig;
    }
    // Counts over the whole mission, unlike Offered(), so events from before the step under test
    // are included.
    std::ptrdiff_t Count(DialoguePoolId id) const {
        return std::count(banter->ReportedEvents().begin(), banter->ReportedEvents().end(), id);
    }
    // A gun of `gunId`, from the content's gun record.
    Gameplay::Weapons::Testing::RoundGun* GunWith(int gunId) {
        // The component types are registered before AddComponent() needs them. The id is part of
        // the path, so guns with different ids get records of their own and do not overwrite each
        // other.
        Gameplay::Weapons::Testing::RegisterRoundGunTypes();
        auto* gunConfig = Load<Config::GunConfig>(
            "Game/Guns/Gun" + std::to_string(gunId) + ".asset.json",
            R"({"type": "GunConfig", "fields": {"gunId": )" + std::to_string(gunId) + "}}");
        auto* gun = Smeltry::Trellin::Create("Gun")->AddComponent<Gameplay::Weapons::Testing::RoundGun>();
        gun->Init(nullptr, gunConfig);
        return gun;
    }
    // Raises the timer's event directly, so no mission time has to pass. The index counts from 0
    // and the gap is `elapsed` minus `best`: 21.2 against 20 is 1.2 s slower, 14 against 20 is 6 s
    // faster.
    void Checkpoint(int index, float elapsed, float best) {
        timer->OnCheckpointReached.Invoke(CheckpointInfo(index, elapsed, 1.0f, best, true));
    }

    Config::DialoguePoolCollection* pools = nullptr;
    Config::GameplayDialogueConfig* config = nullptr;
    Config::MissionConfig* mission = nullptr;
    // Has to go before `owned`. Members are destroyed in reverse order of declaration, which would
    // be the wrong way round here, so TearDown() empties both explicitly.
    std::unique_ptr<Sockwell::DependencyContainer> container;
    std::vector<std::unique_ptr<Smeltry::Object>> owned;
    // This and the three pointers below are set by MakeMission() and refer to objects in `owned`;
    // they are null before the first call and stale once `owned` is cleared.
    GameplayDialogueService* banter = nullptr;
    Gameplay::MissionTimerService* timer = nullptr;
    Gameplay::CombatService* combat = nullptr;
    Gameplay::PlayerHealthService* health = nullptr;
};

// The state keeps the last two colours, the older one first. Amber, amber and red thus give Amber,
// then AmberAmber, then AmberRed, where the first amber has dropped out. The colour changes even
// when the gap is too large for a line.
TEST_F(GameplayDialogueServiceTest, CheckpointsAgainstTheBestSpeakTheirColoursPool) {
    StoreBest(100.0f);
    MakeMission();
    struct Case {
        float elapsed;
        float best;
        CheckpointState state;
        std::vector<DialoguePoolId> offered;
    };
    // 1.2 s slower: amber, spoken. 1 s slower again: amber twice (the banter draw decides which
    // of the two pools). 5 s slower: red, but too far behind to say anything.
    const Case cases[] = {
        {21.2f, 20.0f, CheckpointState::Amber, {DialoguePoolId::CheckPointAmber}},
        {41.0f, 40.0f, CheckpointState::AmberAmber, {}},
        {65.0f, 60.0f, CheckpointState::AmberRed, {}},
    };
    // Marks how much of the event list earlier checkpoints account for, so each round compares
    // just its own offers.
    std::size_t seen = 0;
    for (int i = 0; i < 3; ++i) {
        Checkpoint(i, cases[i].elapsed, cases[i].best);
        EXPECT_EQ(banter->CurrentState(), cases[i].state) << i;
        std::vector<DialoguePoolId> offered(banter->ReportedEvents().begin() + static_cast<long>(seen),
                                            banter->ReportedEvents().end());
        seen = banter->ReportedEvents().size();
        // The second checkpoint may draw the banter pool in place of the colour pool, at a chance
        // of 0.1, so either is accepted but there must be exactly one. The empty list in that
        // case's row is not compared.
        if (i == 1) {
            ASSERT_EQ(offered.size(), 1u);
            EXPECT_TRUE(offered[0] == DialoguePoolId::CheckPoint2AmberAmber ||
                        offered[0] == DialoguePoolId::CheckPoint2AmberAmberBanter);
            continue;
        }
        EXPECT_EQ(offered, cases[i].offered) << i;
    }
    EXPECT_FALSE(banter->IsNotBadRun()) << "the last colour is red";
    // The amber line was handed to the line player on the headset's voice channel.
    ASSERT_FALSE(Posts().empty());
    EXPECT_EQ(Posts()[0].second, kLineB);

    // Indices 0 to 2 are the three checkpoints a mission may have. Index 3 is reported as an error
    // and must leave the last state as it was.
    Checkpoint(3, 80.0f, 80.0f);
    ASSERT_FALSE(log.Errors().empty());
    EXPECT_EQ(log.Errors().back(), " Error! Quarryhas more than 3 checkpoints!!");
    EXPECT_EQ(banter->CurrentState(), CheckpointState::AmberRed);
}

// The run is 6 s faster, beyond the 4 s limit past which nothing is said. That limit holds in both
// directions, but the state must still turn green because later checkpoints build on it.
TEST_F(GameplayDialogueServiceTest, FasterByMoreThanFourSecondsIsGreenButSilent) {
    StoreBest(100.0f);
    MakeMission();
    Checkpoint(0, 14.0f, 20.0f);
    EXPECT_EQ(banter->CurrentState(), CheckpointState::Green);
    EXPECT_TRUE(banter->ReportedEvents().empty());
}

// The checkpoint event carries a best of 20 s, but the save data has none for this mission, so it
// stays silent. The player's death does not depend on a best, and its one post shows that the
// checkpoint posted nothing.
TEST_F(GameplayDialogueServiceTest, WithoutABestOnlyDeathLinesCome) {
    MakeMission();
    Checkpoint(0, 21.0f, 20.0f);
    EXPECT_TRUE(banter->ReportedEvents().empty());
    health->OnPlayerKilled.Invoke();
    EXPECT_EQ(banter->ReportedEvents(), (std::vector<DialoguePoolId>{DialoguePoolId::PlayerKilled}));
    ASSERT_EQ(Posts().size(), 1u);
    EXPECT_EQ(Posts()[0].second, kLineC);
}

TEST_F(GameplayDialogueServiceTest, AnOfferIsTrueWhenTheChancePassedEvenIfNothingPlays) {
    MakeMission();
    // Occupies the line player, so the offer below passes its chance but cannot be spoken. The
    // single post counted afterwards is this line.
    service->TryPlayDialogue(Line(9, kLineA, 0.0f), nullptr);
    EXPECT_TRUE(banter->NotifyDialogueEventOccurred(DialoguePoolId::CheckPointGreen));
    EXPECT_EQ(Posts().size(), 1u) << "the line player was busy";
    EXPECT_FALSE(banter->NotifyDialogueEventOccurred(DialoguePoolId::DravikDodged)) << "no chance configured";
    banter->SetIsDisabled(true);
    // The same event was accepted a moment ago at a chance of 100, so the refusal can come from
    // the disabled flag alone.
    EXPECT_FALSE(banter->NotifyDialogueEventOccurred(DialoguePoolId::CheckPointGreen));
}

// Frames here last 1/8 s, so RunFrames(2) is the 0.25 s of DIALOGUE_DELAY. Arrival and kill lines
// are limited separately, while the plain ZombieKilled event has no lock and is offered for each
// of the three deaths.
TEST_F(GameplayDialogueServiceTest, FallingBehindSpecialZombiesSpeakWithQuarterSecondLocks) {
    StoreBest(100.0f);
    MakeMission();
    auto tough = [] {
        Gameplay::Enemies::ZombieRig* rig = Gameplay::Testing::MakeZombie("Tough");
        rig->Logic()->zombieType = Gameplay::Enemies::ZombieType::Tough;
        return Smeltry::Ref<Gameplay::Enemies::ZombieRig>(rig);
    };
    auto count = [this](DialoguePoolId id) {
        return std::count(banter->ReportedEvents().begin(), banter->ReportedEvents().end(), id);
    };
    // Not behind yet: a tough zombie's arrival is not remarked on.
    std::vector<Smeltry::Ref<Gameplay::Enemies::ZombieRig>> first = {tough()};
    RunFrames(1);
    combat->RegisterForCombat(first);
    EXPECT_EQ(count(DialoguePoolId::ToughSpawn), 0);
    // 3 s slower is past the 1.5 s limit for red but within the 4 s limit for speaking, so the run
    // now counts as falling behind.
    Checkpoint(0, 23.0f, 20.0f);
    ASSERT_EQ(banter->CurrentState(), CheckpointState::Red);
    std::vector<Smeltry::Ref<Gameplay::Enemies::ZombieRig>> group = {tough(), tough(), tough()};
    RunFrames(1);
    combat->RegisterForCombat(group);
    EXPECT_EQ(count(DialoguePoolId::ToughSpawn), 1) << "one arrival line for the group";
    // Both die with no frame in between: the first offers its line and starts the lock, the second
    // falls inside it.
    group[0]->Logic()->Health()->ForceKill();
    group[1]->Logic()->Health()->ForceKill();
    EXPECT_EQ(count(DialoguePoolId::ToughKilled), 1) << "the second dies within the lock";
    RunFrames(2);
    group[2]->Logic()->Health()->ForceKill();
    EXPECT_EQ(count(DialoguePoolId::ToughKilled), 2) << "the lock has passed";
    EXPECT_EQ(count(DialoguePoolId::ZombieKilled), 3) << "every tracked kill is offered";
}

// Chain indices count from 0, so index 3 means four zombies hit. Each case gets a new mission,
// because the banter remembers whether the current chain and combat already had a line and how
// many zombies the combat began with.
TEST_F(GameplayDialogueServiceTest, ComboLinesCloseWithAnEnderOrTheFinaleAfterTheSlowMotion) {
    StoreBest(100.0f);
    struct Case {
        int lastChainIndex;
        int framesToLine;  // of 1/8 s after the slow motion ends
        DialoguePoolId closing;
    };
    // Five zombies: a chain reaching index 3 killed 4 of them (3.5 rounds to 4), so the finale comes
    // after two quarter-second waits; a chain of two only earns its ender after one.
    const Case cases[] = {{3, 4, DialoguePoolId::CssComboFinale}, {1, 2, DialoguePoolId::CssComboEnder2}};
    for (const Case& c : cases) {
        RemakeMission();
        RegisterZombies(5);
        const std::size_t before = banter->ReportedEvents().size();
        // The expected pool is CssCombo1 plus the chain index, so index 3 gives CssCombo4 and
        // index 1 gives CssCombo2. This relies on the combo ids having consecutive values in the
        // enum.
        banter->NotifyCssTriggered(0, true);
        banter->NotifyCssTriggered(c.lastChainIndex, true);
        EXPECT_EQ(
            Offered(before),
            (std::vector<DialoguePoolId>{
                DialoguePoolId::CssCombo1,
                static_cast<DialoguePoolId>(static_cast<int>(DialoguePoolId::CssCombo1) + c.lastChainIndex)}))
            << c.lastChainIndex;
        const std::size_t combo = banter->ReportedEvents().size();
        banter->NotifyCssFinish(false);
        // Stops one frame short of the closing line, then runs the last one, which pins the delay
        // from both sides: 4 frames are 0.5 s for the finale, 2 frames are 0.25 s for the ender.
        RunFrames(c.framesToLine - 1);
        EXPECT_EQ(banter->ReportedEvents().size(), combo) << c.lastChainIndex << ": not yet";
        RunFrames(1);
        EXPECT_EQ(Offered(combo), std::vector<DialoguePoolId>{c.closing}) << c.lastChainIndex;
    }
    // Too few zombies left and no combo line yet in this combat: the chain gets no voice at all.
    RemakeMission();
    // Four zombies is the boundary: five were enough for a voice above, four are not. The four
    // frames run below cover the longer of the two waits, so a late closing line would be noticed.
    RegisterZombies(4);
    const std::size_t before = banter->ReportedEvents().size();
    banter->NotifyCssTriggered(0, true);
    banter->NotifyCssFinish(false);
    RunFrames(4);
    EXPECT_EQ(banter->ReportedEvents().size(), before);
}

TEST_F(GameplayDialogueServiceTest, TheEndOfACompletedRunSpeaksByTheLastColourAndTheFinalGap) {
    StoreBest(100.0f);
    struct Case {
        bool completed;
        bool newBest;
        float difference;
        std::vector<DialoguePoolId> offered;
    };
    // The last checkpoint is amber, which gives the first half of each pool's name; the final gap
    // gives the second. A new best is green, 1 s behind is amber, 3 s is over the 1.5 s limit and
    // red, and 5 s is over the 4 s limit and silent. A run that was not completed says nothing,
    // even with a new best.
    const Case cases[] = {
        {true, true, 0.0f, {DialoguePoolId::RunCompleteAmberGreen}},
        {true, false, 1.0f, {DialoguePoolId::RunCompleteAmberAmber}},
        {true, false, 3.0f, {DialoguePoolId::RunCompleteAmberRed}},
        {true, false, 5.0f, {}},
        {false, true, 0.0f, {}},
    };
    for (const Case& c : cases) {
        RemakeMission();
        // Called before any checkpoint has been reported, when there is no colour to build a line
        // from.
        banter->NotifyMissionEnded(c.completed, c.newBest, c.difference);
        EXPECT_TRUE(banter->ReportedEvents().empty()) << "one checkpoint is not enough";
        // Gaps of 1.2 s and 1 s, both under 1.5 s, give amber twice. Their own offers fall before
        // the mark taken below.
        Checkpoint(0, 21.2f, 20.0f);
        Checkpoint(1, 41.0f, 40.0f);
        ASSERT_EQ(banter->CurrentState(), CheckpointState::AmberAmber);
        const std::size_t before = banter->ReportedEvents().size();
        banter->NotifyMissionEnded(c.completed, c.newBest, c.difference);
        EXPECT_EQ(Offered(before), c.offered) << c.difference;
    }
}

// No best time is stored, since neither empty guns nor deaths need one. The empty-gun events have
// no configured chance either, so this checks what is offered, not what is spoken.
TEST_F(GameplayDialogueServiceTest, EmptyGunsAndTheLastLifeHaveTheirOwnLines) {
    MakeMission();
    Gameplay::Weapons::Testing::RegisterRoundGunTypes();
    auto gunWith = [this](int gunId) {
        auto* config = Load<Config::GunConfig>(
            "Game/Guns/Gun" + std::to_string(gunId) + ".asset.json",
            R"({"type": "GunConfig", "fields": {"gunId": )" + std::to_string(gunId) + "}}");
        auto* gun = Smeltry::Trellin::Create("Gun")->AddComponent<Gameplay::Weapons::Testing::RoundGun>();
        gun->Init(nullptr, config);
        return gun;
    };
    Gameplay::Weapons::Testing::RoundGun* shotgun = gunWith(2);
    Gameplay::Weapons::Testing::RoundGun* smg = gunWith(3);
    ASSERT_TRUE(shotgun->LoadRounds(1));
    banter->NotifyGunFired(*shotgun);
    EXPECT_TRUE(banter->ReportedEvents().empty()) << "a round is left";
    // Fires the last round. The shot adds no event by itself here; the two expected ones come from
    // the two NotifyGunFired() calls that follow. The second gun was never loaded and is empty
    // from the start.
    ASSERT_TRUE(shotgun->Shoot());
    banter->NotifyGunFired(*shotgun);
    banter->NotifyGunFired(*smg);
    EXPECT_EQ(banter->ReportedEvents(),
              (std::vector<DialoguePoolId>{DialoguePoolId::ShotgunEmpty, DialoguePoolId::SmgEmpty}));

    const std::size_t before = banter->ReportedEvents().size();
    // Zero med packs outside an arcade run is an ordinary death. In an arcade run the number
    // decides: 1 left is still PlayerKilled, 0 is OutOfLives.
    banter->NotifyPlayerKilled(0);
    Save::SaveGameData::Instance()->CurrentSessionData().ArcadeModeSessionData()->SetIsArcadeMode(true);
    banter->NotifyPlayerKilled(1);
    banter->NotifyPlayerKilled(0);
    // The flag lives in the shared save data, so it is switched off again once the calls are done.
    Save::SaveGameData::Instance()->CurrentSessionData().ArcadeModeSessionData()->SetIsArcadeMode(false);
    EXPECT_EQ(Offered(before),
              (std::vector<DialoguePoolId>{DialoguePoolId::PlayerKilled, DialoguePoolId::PlayerKilled,
                                           DialoguePoolId::OutOfLives}));
}

TEST_F(GameplayDialogueServiceTest, AToughZombieShotDeadWithAShotgunHasItsOwnLine) {
    StoreBest(100.0f);
    struct Case {
        int gunId;
        DialoguePoolId line;
    };
    // The double-barrel and the pump shotgun; any other gun's round earns the plain kill line.
    const Case cases[] = {{2, DialoguePoolId::ToughKilledWithShotgun},
                          {7, DialoguePoolId::ToughKilledWithShotgun},
                          {3, DialoguePoolId::ToughKilled}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gunId);
        RemakeMission();
        // A gap of 3 s makes the run red; special zombies get their own lines only while it is
        // falling behind.
        Checkpoint(0, 23.0f, 20.0f);
        Gameplay::Enemies::ZombieRig* rig = RegisterBehind(Gameplay::Enemies::ZombieType::Tough);
        Smeltry::Trellin* round = Smeltry::Trellin::Create("Bullet");
        auto* bullet = round->AddComponent<Gameplay::Weapons::Bullet>();
        // The banter finds the weapon through the damage info's bullet and the gun that launched
        // it, so the kill needs a launched round and not just a gun id.
        bullet->Launch(GunWith(c.gunId), Gameplay::Weapons::BulletHelper::NextDetonateID(), 0.0f, {});
        round->SetActive(false);
        Gameplay::Damage::ZombieDamageInfo kill(nullptr, {}, bullet, true, {});
        kill.IsKillingBlow = true;
        // The death is raised by hand because ForceKill() takes no damage info and could not carry
        // the bullet. Health is set to zero first, so the zombie's data agrees with the event.
        rig->Data().SetCurrentHealth(0.0f);
        const std::size_t before = banter->ReportedEvents().size();
        rig->Logic()->Health()->OnKilled.Invoke(kill);
        const std::vector<DialoguePoolId> offered = Offered(before);
        ASSERT_FALSE(offered.empty());
        // The plain ZombieKilled event may be in the list as well, so the special line is looked
        // for at the end.
        EXPECT_EQ(offered.back(), c.line);
        EXPECT_EQ(Count(DialoguePoolId::ToughKilled), c.line == DialoguePoolId::ToughKilled ? 1 : 0)
            << "the shotgun line passed its chance, so the plain one is not tried";
    }
}

TEST_F(GameplayDialogueServiceTest, AnInterruptedScreamOfATrackedScreamerIsRemarkedOn) {
    StoreBest(100.0f);
    MakeMission();
    Checkpoint(0, 23.0f, 20.0f);
    Gameplay::Enemies::ZombieRig* rig = Gameplay::Testing::MakeZombie("Screamer");
    rig->Logic()->zombieType = Gameplay::Enemies::ZombieType::Screamer;
    // The behaviour is attached before registration, when the banter looks for a screamer to
    // track.
    auto* screamer = rig->Logic()->GetTrellin()->AddComponent<Gameplay::Enemies::ZombieScreamerBehaviour>();
    RunFrames(1);
    std::vector<Smeltry::Ref<Gameplay::Enemies::ZombieRig>> zombies{rig};
    combat->RegisterForCombat(zombies);
    // Registering the same zombie again must not add a second listener, or the one interrupted
    // scream below would be counted twice.
    combat->RegisterForCombat(zombies);
    screamer->OnScreamStop.Invoke(true);
    EXPECT_EQ(Count(DialoguePoolId::ScreamerInterrupted), 0) << "a completed scream";
    screamer->OnScreamStop.Invoke(false);
    EXPECT_EQ(Count(DialoguePoolId::ScreamerInterrupted), 1) << "once, however often it was registered";
}

TEST_F(GameplayDialogueServiceTest, AZombieIsHeardUntilItDies) {
    StoreBest(100.0f);
    MakeMission();
    Gameplay::Enemies::ZombieRig* rig = Gameplay::Testing::MakeZombie("Walker");
    RunFrames(1);
    std::vector<Smeltry::Ref<Gameplay::Enemies::ZombieRig>> zombies{rig};
    combat->RegisterForCombat(zombies);
    Gameplay::Enemies::ZombieHealth* health = rig->Logic()->Health();
    // Taken after registration, so it includes the banter's listener; a lower number after the
    // death shows that it was removed.
    const std::size_t listening = health->OnKilled.ListenerCount();
    health->ForceKill();
    EXPECT_EQ(Count(DialoguePoolId::ZombieKilled), 1);
    EXPECT_LT(health->OnKilled.ListenerCount(), listening) << "done with once dead";
    // Brought back into a later fight, as a parked zombie is: its one death is one kill.
    rig->Data().SetCurrentHealth(100.0f);
    // Health was restored first, so the zombie registers as a living fighter again. The count must
    // rise from 1 to 2: staying at 1 would mean it was not listened to again, and 3 that an old
    // listener was left behind.
    combat->RegisterForCombat(zombies);
    health->ForceKill();
    EXPECT_EQ(Count(DialoguePoolId::ZombieKilled), 2);
}

TEST_F(GameplayDialogueServiceTest, TheLastLifeOfAnArcadeRunIsTheOneWithoutMedPacks) {
    Save::ArcadeModeSessionData& arcade =
        *Save::SaveGameData::Instance()->CurrentSessionData().ArcadeModeSessionData();
    arcade.SetIsArcadeMode(true);
    MakeMission();
    std::vector<DialoguePoolId> offered;
    for (const int medPacks : {2, 0}) {
        // Changed after the services were injected and between the two deaths, so the banter has
        // to read the med packs at the moment of death. Here the death arrives through the health
        // service's event, which carries no number, and not through NotifyPlayerKilled() called by
        // the test.
        arcade.SetMedPacks(medPacks);
        const std::size_t before = banter->ReportedEvents().size();
        health->OnPlayerKilled.Invoke();
        const std::vector<DialoguePoolId> death = Offered(before);
        offered.insert(offered.end(), death.begin(), death.end());
    }
    arcade.SetIsArcadeMode(false);
    EXPECT_EQ(offered,
              (std::vector<DialoguePoolId>{DialoguePoolId::PlayerKilled, DialoguePoolId::OutOfLives}));
}

}  // namespace
}  // namespace Grimhollow::Dialogue
