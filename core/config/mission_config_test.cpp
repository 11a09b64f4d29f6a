/*
 * Checks MissionConfig from two sides: missions loaded from JSON that the tests write, and
 * missions built directly in code. SetUp registers the types and writes three small scene sets.
 * Scenes loads one of them by name, and WithPhases uses it to fill phasesConfigs without a mission
 * file. The tests compare assets by pointer, so they rely on a path loaded twice giving the same
 * object. Several of them pin down the quality lookup, whose table is built on the first call, so
 * phases have to be in place before that call.
 */
#include "core/config/mission_config.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/register_types.h"
#include "engine/data/asset_database.h"
#include "engine/object/exceptions.h"
#include "engine/reflect/type_registry.h"
#include "engine/testing/content_root_fixture.h"
#include "foundation/register_types.h"
#include "scoring/tasks/time_trial_mission_task.h"

namespace Grimhollow::Config {
namespace {

using Levels = Utils::QualityConfig::Levels;
using Tarsk::SceneMagic::SceneConfig;

// A task kind that is not a time trial, to show that the target time looks past it.
class HeadshotProbeTask : public Gameplay::MissionTasks::AbstractMissionTask {
    SMELTRY_TYPE(HeadshotProbeTask, Gameplay::MissionTasks::AbstractMissionTask)
  public:
    // Binds the probe's own timeLimit; the guid that the mission file also gives this task is not
    // bound here.
    static void Describe(Smeltry::TypeBuilder<HeadshotProbeTask>& t) {
        t.Field("timeLimit", &HeadshotProbeTask::timeLimit);
    }
    // Needed to make the class concrete; no test here asks the probe for a tracker.
    std::unique_ptr<Gameplay::MissionTasks::IMissionTaskTracker> CreateTracker() const override {
        return nullptr;
    }
    std::string GetName() const override { return {}; }
    std::string GetDescription() const override { return {}; }
    // Shares its name with the time trial's JSON field, so a search that went by field rather than
    // by type would pick up the probe's value.
    float timeLimit = 7;
};

class MissionConfigTest : public Smeltry::Testing::ContentRootFixture {
  protected:
    // The base set-up comes first, and the types are registered before a test loads a file that
    // names them under "type".
    void SetUp() override {
        ContentRootFixture::SetUp();
        RegisterFoundationTypes();
        RegisterCoreTypes();
        Smeltry::TypeRegistry::Instance().Register<HeadshotProbeTask>();
        // Three separate files, so that a pointer comparison can tell which set a lookup returned.
        for (const char* name : {"PhaseA", "PhaseB", "PhaseLow"}) {
            // The raw string is cut where the name goes in: "PhaseA" gives the file
            // Game/Configs/PhaseA.asset.json with the scene path Game/Scenes/PhaseA.
            Write(
                std::string("Game/Configs/") + name + ".asset.json",
                std::string(R"({"type": "SceneConfig", "fields": {"scenes": [{"scenePath": "Game/Scenes/)") +
                    name + R"("}]}})");
        }
    }

    template <class T>
    T* Load(const std::string& path) {
        // An asset of another type turns into null here, so a test that dereferences the result
        // has to assert on it first.
        return dynamic_cast<T*>(Smeltry::AssetDatabase::LoadAtPath(path));
    }

    SceneConfig* Scenes(const char* name) {
        return Load<SceneConfig>(std::string("Game/Configs/") + name + ".asset.json");
    }

    // A mission in code whose phases are the given (mask, set names) pairs.
    std::unique_ptr<MissionConfig> WithPhases(
        std::initializer_list<std::pair<Levels, std::vector<const char*>>> phases) {
        // Entries keep the order and masks they are given. Overlapping masks are not refused here,
        // so a conflict surfaces in GetPhasesByQuality.
        auto mission = std::make_unique<MissionConfig>();
        for (const auto& [mask, names] : phases) {
            MissionConfig::SceneConfigs sets;
            for (const char* n : names) sets.emplace_back(Scenes(n));
            mission->phasesConfigs.emplace_back(mask, sets);
        }
        return mission;
    }
};

TEST_F(MissionConfigTest, LoadsEveryAuthoredFieldFromItsFile) {
    // Gives the mission's missionGameplayDialogue path a real asset to resolve to; the test
    // compares the two pointers further down.
    Write("Game/Configs/MissionDialogue.asset.json", R"({"type": "DialoguePoolCollection", "fields": {}})");
    Write("Game/Configs/Missions/Quarry.asset.json", R"({
      "guid": "file-guid",
      "type": "MissionConfig",
      "fields": {
        "guid": "3f1c6a52-8d0e-4b7a-9c21-5e4f3a2b1c0d",
        "missionTournamentId": "quarry_cup",
        "missionNoobFlags": 5,
        "displayName": "Quarry",
        "addressText": "12 Pit Lane",
        "missionPreviewSprite": {"name": "quarry_preview"},
        "lockedMissionPreviewSprite": {"name": "quarry_locked"},
        "isTutorial": false, "isInvitational": true, "isMainStory": true,
        "shouldIncreaseOnboardingStateOnCompletion": true,
        "stateRequiredToAdvance": 2,
        "skinUnlockedOnFullTicked": null,
        "leaderboardApiName": "quarry_times",
        "eventLeaderboardApiName": "quarry_event",
        "levelMusicState": {"wiseStatePair": {"stateGroupID": 11, "stateID": 12}},
        "deathNodeMusicState": {"wiseStatePair": {"stateGroupID": 11, "stateID": 99}},
        "loadedAudioBanks": [{"name": "Quarry_SFX"}, {"name": "Quarry_VO"}],
        "phasesConfigs": [
          {"qualitySetting": 1, "sceneConfigs": [{"path": "Game/Configs/PhaseLow.asset.json"}]},
          {"qualitySetting": 6, "sceneConfigs": [{"path": "Game/Configs/PhaseA.asset.json"},
                                                 {"path": "Game/Configs/PhaseB.asset.json"}]}
        ],
        "missionTasks": [
          {"type": "HeadshotProbeTask", "fields": {"guid": "task-1", "timeLimit": 3}},
          null,
          {"type": "TimeTrialMissionTask", "fields": {"guid": "task-2", "timeLimit": 95.5, "description": "Fast"}},
          {"type": "TimeTrialMissionTask", "fields": {"guid": "task-3", "timeLimit": 40}}
        ],
        "unlockStrategy": 1,
        "missionRankConfig": {"rankTimes": [300, 240, 180, 120]},
        "enforceLoadout": true,
        "overrideLoadout": {"perk1": 3, "perk2": 6},
        "missionGameplayDialogue": {"path": "Game/Configs/MissionDialogue.asset.json"},
        "canPlayTriggerDialogue": false,
        "checkpointVersion": 4
      }
    })");
    auto* mission = Load<MissionConfig>("Game/Configs/Missions/Quarry.asset.json");
    // Fatal on purpose: the lines below dereference the mission.
    ASSERT_NE(mission, nullptr);
    // The file holds two guids. Guid() answers the one under "fields", while the qualified call
    // reaches the asset's own, taken from the top level of the file.
    EXPECT_EQ(mission->Guid(), "3f1c6a52-8d0e-4b7a-9c21-5e4f3a2b1c0d");
    EXPECT_EQ(mission->Smeltry::Asset::Guid(), "file-guid");
    EXPECT_EQ(mission->MissionTournamentId(), "quarry_cup");
    // The file's 5 is 1 + 4, Apprentice and Adrenaline.
    EXPECT_TRUE(mission->HasNoobFlag(NoobFlags::Apprentice | NoobFlags::Adrenaline));
    EXPECT_EQ(mission->DisplayName(), "Quarry");
    EXPECT_EQ(mission->AddressText(), "12 Pit Lane");
    EXPECT_EQ(mission->MissionPreviewSprite().Name(), "quarry_preview");
    EXPECT_EQ(mission->LockedMissionPreviewSprite().Name(), "quarry_locked");
    EXPECT_FALSE(mission->IsTutorial());
    EXPECT_TRUE(mission->IsInvitational());
    EXPECT_TRUE(mission->IsMainStory());
    EXPECT_TRUE(mission->ShouldIncreaseOnboardingStateOnCompletion());
    EXPECT_EQ(static_cast<int>(mission->StateRequiredToAdvance()), 2);
    EXPECT_EQ(mission->SkinUnlockedOnFullTicked(), nullptr);
    EXPECT_EQ(mission->LeaderboardApiName(), "quarry_times");
    EXPECT_EQ(mission->EventLeaderboardApiName(), "quarry_event");
    EXPECT_EQ(mission->LevelMusicState().Group(), 11u);
    EXPECT_EQ(mission->LevelMusicState().Value(), 12u);
    EXPECT_EQ(mission->DeathNodeMusicState().Value(), 99u);
    // The file gives no first node state, so this checks the default group of 0.
    EXPECT_EQ(mission->FirstNodeMusicState().Group(), 0u);
    ASSERT_EQ(mission->LoadedAudioBanks().size(), 2u);
    EXPECT_EQ(mission->LoadedAudioBanks()[1].Name(), "Quarry_VO");
    // A null entry keeps its slot, so code that walks the tasks must expect null. The slots are a
    // probe with 3, null, and trials with 95.5 and 40; the target time expected below is 95.5,
    // neither the probe's value nor the lowest trial.
    ASSERT_EQ(mission->MissionTasks().size(), 4u);
    EXPECT_EQ(mission->MissionTasks()[0]->Guid(), "task-1");
    EXPECT_EQ(mission->MissionTasks()[1], nullptr);
    EXPECT_EQ(static_cast<int>(mission->UnlockStrategy()), 1);
    EXPECT_EQ(mission->MissionRankConfig().rankTimes, (std::vector<float>{300, 240, 180, 120}));
    EXPECT_TRUE(mission->EnforceLoadout());
    EXPECT_EQ(static_cast<int>(mission->OverrideLoadout().Perk2()), 6);
    EXPECT_EQ(mission->MissionGameplayDialogue().Get(),
              Load<DialoguePoolCollection>("Game/Configs/MissionDialogue.asset.json"));
    EXPECT_FALSE(mission->CanPlayTriggerDialogue());
    EXPECT_EQ(mission->CheckpointVersion(), 4u);

    // The first time trial in list order, past other kinds and empty slots.
    EXPECT_FLOAT_EQ(mission->GetMissionTargetTime(), 95.5f);

    // The phase with mask 6 (bits 2 and 4) answers for both PC and Quest2, and the one with mask 1
    // for Quest. The sets come back in authored order.
    const auto& high = mission->GetPhasesByQuality(Levels::PC);
    ASSERT_EQ(high.size(), 2u);
    EXPECT_EQ(high[0].Get(), Scenes("PhaseA"));
    EXPECT_EQ(high[1].Get(), Scenes("PhaseB"));
    // Equal addresses show that the call returns a reference to a stored list and not a fresh
    // copy.
    EXPECT_EQ(&mission->GetPhasesByQuality(Levels::Quest2), &mission->GetPhasesByQuality(Levels::Quest2));
    EXPECT_EQ(mission->GetPhasesByQuality(Levels::Quest).at(0).Get(), Scenes("PhaseLow"));
}

TEST_F(MissionConfigTest, ANewMissionHasItsOwnGuidAndTheDefaults) {
    MissionConfig a;
    MissionConfig b;
    // A guid in text form is 32 hex digits and 4 hyphens, 36 characters.
    EXPECT_EQ(a.Guid().size(), 36u);
    EXPECT_NE(a.Guid(), b.Guid());
    EXPECT_TRUE(a.CanPlayTriggerDialogue());
    // The stored default is -1, but the getter answers 0 for a mission without a time trial, so
    // callers do not see the -1.
    EXPECT_FLOAT_EQ(a.targetTime, -1);
    EXPECT_FLOAT_EQ(a.GetMissionTargetTime(), 0);
}

TEST_F(MissionConfigTest, HasNoobFlagNeedsEveryBit) {
    struct Case {
        NoobFlags set;
        NoobFlags asked;
        bool expected;
    };
    // Asking for None succeeds even when nothing is set. In the third case 1 is set and 3 is
    // asked: one shared bit is not enough, so the answer is false. Extra bits, as in the fifth
    // case, do no harm.
    const Case cases[] = {
        {NoobFlags::None, NoobFlags::None, true},
        {NoobFlags::Wheels, NoobFlags::None, true},
        {NoobFlags::Apprentice, NoobFlags::Apprentice | NoobFlags::Upgrade, false},
        {NoobFlags::Apprentice | NoobFlags::Upgrade, NoobFlags::Apprentice | NoobFlags::Upgrade, true},
        {NoobFlags::Apprentice | NoobFlags::Upgrade | NoobFlags::Wheels, NoobFlags::Upgrade, true},
        {NoobFlags::Adrenaline, NoobFlags::Wheels, false},
    };
    for (const Case& c : cases) {
        MissionConfig mission;
        mission.missionNoobFlags = c.set;
        EXPECT_EQ(mission.HasNoobFlag(c.asked), c.expected)
            << static_cast<int>(c.set) << " asked " << static_cast<int>(c.asked);
    }
}

// The two masks overlap in Quest2 alone. The call asks for Quest, which one phase claims, and must
// still fail, because the whole list is checked and not just the tier asked for.
TEST_F(MissionConfigTest, ATierClaimedTwiceFailsOnEveryCall) {
    auto mission = WithPhases(
        {{Levels::Quest | Levels::Quest2, {"PhaseLow"}}, {Levels::Quest2 | Levels::PC, {"PhaseA"}}});
    // The second round shows that a failed build leaves no half-filled table behind for a later
    // call to answer from.
    for (int call = 0; call < 2; ++call) {
        try {
            mission->GetPhasesByQuality(Levels::Quest);
            FAIL() << "a conflict must fail";
        } catch (const Smeltry::InvalidOperationException& e) {
            EXPECT_STREQ(e.what(), "Scene Quality Conflict: Quest2 is assigned to multiple phases.");
        }
    }
}

TEST_F(MissionConfigTest, ATierWithoutPhasesFails) {
    auto mission = WithPhases({{Levels::Quest2, {"PhaseA"}}});
    EXPECT_EQ(mission->GetPhasesByQuality(Levels::Quest2).size(), 1u);
    // Once the table exists, a tier that no phase covers throws instead of giving an empty list.
    EXPECT_THROW(mission->GetPhasesByQuality(Levels::PC), Smeltry::KeyNotFoundException);

    // Having no phases at all ends in the same exception as a missing tier.
    MissionConfig empty;
    EXPECT_THROW(empty.GetPhasesByQuality(Levels::Quest), Smeltry::KeyNotFoundException);
}

TEST_F(MissionConfigTest, TheTierTableIsBuiltOnceAndKept) {
    auto mission = WithPhases({{Levels::PC, {"PhaseA"}}});
    const auto* first = &mission->GetPhasesByQuality(Levels::PC);
    // Emptying the source after the first lookup changes nothing, so edits to phasesConfigs must
    // come before it.
    mission->phasesConfigs.clear();
    EXPECT_EQ(&mission->GetPhasesByQuality(Levels::PC), first);
}

}  // namespace
}  // namespace Grimhollow::Config
