/*
 * Drives whole sessions through their life: registration, injection, start, frames, end and
 * destruction. The session fixture supplies the player's access and the mode's creator services,
 * and small probe classes defined between the tests record when the session calls them. Some tests
 * take a session already initialised, while those about Init's own behaviour start from an
 * uninitialised one and call Init themselves or through WithProbes. What is expected rests on
 * registration order, which also decides injection, update and end order.
 */
#include "mission/session/game_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/enemies/zombie_rig.h"
#include "core/config/wise_ids.h"
#include "engine/object/exceptions.h"
#include "engine/object/time.h"
#include "engine/testing/allocation_counter.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"
#include "mission/flow/combat_service.h"
#include "mission/flow/combat_test_support.h"
#include "mission/flow/mission_timer_service.h"
#include "mission/session/end_session_service.h"
#include "mission/session/game_mode_access_service.h"
#include "mission/session/i_session_ended_event_receiver.h"
#include "mission/session/i_session_started_event_receiver.h"
#include "mission/session/session_test_support.h"
#include "mission/session/time_service.h"

namespace Grimhollow::Gameplay {
namespace {

using Testing::SessionFixture;
using Testing::TestPlayerAccess;

class GameSessionTest : public SessionFixture {
  protected:
    // Asking for the base type returns everything in the container in registration order, the
    // container itself included, which is why the expected lists begin with it.
    std::vector<std::string> RegisteredTypeNames() const {
        std::vector<std::string> names;
        for (const Smeltry::Object* object :
             session->DependencyContainer().GetDependencies<Smeltry::Object>()) {
            names.push_back(TypeName(*object));
        }
        return names;
    }
    std::vector<std::string> UpdateReceiverNames() const {
        std::vector<std::string> names;
        for (const auto& receiver : session->UpdateReceivers()) {
            // Crosses from the interface to the same service's Object side, which carries the type
            // name. The result is dereferenced at once, so this is for a session whose receivers
            // are alive.
            names.push_back(TypeName(*dynamic_cast<const Smeltry::Object*>(receiver.Get())));
        }
        return names;
    }
};

// Must follow RegisterCommonServices line for line, since the lists are compared in order.
const std::vector<std::string> kCommonServices = {"EndSessionService",     "TimeService",
                                                  "GameModeAccessService", "DialogueService",
                                                  "AchievementsService",   "TournamentService"};

std::vector<std::string> Concat(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

struct ModeCase {
    GameMode mode;
    std::vector<std::string> registered;
    // The subset of `registered` that Update calls, in the same order; empty for the hub and the
    // range.
    std::vector<std::string> perFrame;
};

// For a mission the list holds 33 names: the container and four from the creator, the common six,
// then the mode's 22. The hub has 2 + 6 + 2 = 10 and the range 3 + 6 + 5 = 14. A service added,
// dropped or moved in GameSession therefore needs the same change here.
TEST_F(GameSessionTest, RegistersTheCreatorsServicesThenTheCommonSixThenTheModesOwnInOrder) {
    const std::vector<ModeCase> cases = {
        {GameMode::Mission,
         Concat({{"DependencyContainer", "TestPlayerAccess", "MissionTaskService",
                  "MissionConfigAccessService", "LoadoutService"},
                 kCommonServices,
                 {"GameplayDialogueService",
                  "MissionTimerService",
                  "PlayerMovementService",
                  "EndMissionService",
                  "LootService",
                  "CombatService",
                  "ImpactFeedbackService",
                  "PlayerHealthService",
                  "PlayerStunService",
                  "CoolShotService",
                  "MissionPauseMenuHandlers",
                  "AccuracyService",
                  "DynamicAvoidanceService",
                  "ApprenticeNoobDetectionService",
                  "GunNoobDetectionService",
                  "AdrenalineNoobDetectionService",
                  "ProjectileNoobDetectionService",
                  "TrainingWheelsNoobDetectoinService",
                  "ExtraMagPerkService",
                  "PlayerStatsTrackingService",
                  "NavNodeVisualizationService",
                  "BulletImpactService"}}),
         {"MissionTaskService", "MissionTimerService", "CombatService"}},
        {GameMode::Hub,
         Concat({{"DependencyContainer", "TestPlayerAccess"},
                 kCommonServices,
                 {"PlayerMovementService", "HubPauseMenuHandlers"}}),
         {}},
        {GameMode::ShootingRange,
         Concat({{"DependencyContainer", "TestPlayerAccess", "LoadoutService"},
                 kCommonServices,
                 {"PlayerMovementService", "ShootingRangePauseMenuHandlers", "ExtraMagPerkService",
                  "PlayerStatsTrackingService", "BulletImpactService"}}),
         {}},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        MakeSession(c.mode);
        EXPECT_EQ(RegisteredTypeNames(), c.registered);
        EXPECT_EQ(UpdateReceiverNames(), c.perFrame);
        EXPECT_EQ(Service<GameModeAccessService>()->CurrentGameMode(), c.mode);
        // Freed inside the loop, so warnings raised by a session's destruction are also in the log
        // when it is checked below.
        session.reset();
    }
    // The streamed message is evaluated only if the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Warnings().empty()) << log.Warnings().front();
}

// Two services of the creator that note, when their injection completes, what is filled by then.
class ProbeLog {
  public:
    std::vector<std::string> lines;
};

// Each probe holds a ref to the other, so one has to be declared ahead.
class LateProbe;

// Registered ahead of LateProbe but holding a ref to it, this shows what an injection handler can
// see of a service whose turn has not come.
class EarlyProbe final : public Smeltry::Object,
                         public Sockwell::IDependencyInjectionCompleteHandler,
                         public ISessionStartedEventReceiver,
                         public ISessionEndedEventReceiver {
    SMELTRY_TYPE(EarlyProbe, Smeltry::Object)

  public:
    explicit EarlyProbe(ProbeLog& log) : probeLog(&log) {}
    static void Describe(Smeltry::TypeBuilder<EarlyProbe>& t) {
        t.Inject("timeService", &EarlyProbe::timeService);
        t.Inject("endSessionService", &EarlyProbe::endSessionService);
        t.Inject("late", &EarlyProbe::late);
    }
    bool FieldsFilled() const { return timeService && endSessionService && late; }
    void HandleDependencyInjectionComplete() override;
    void HandleSessionStarted() override { probeLog->lines.push_back("early started"); }
    void HandleSessionEnd() override {
        // Asks in the middle of the end step, which is how the test sees that the step does not
        // count as done yet.
        probeLog->lines.push_back(std::string("early ended, ended ") +
                                  (endSessionService->HasSessionEnded() ? "true" : "false"));
    }

    ProbeLog* probeLog;
    Smeltry::Ref<TimeService> timeService;
    Smeltry::Ref<EndSessionService> endSessionService;
    Smeltry::Ref<LateProbe> late;
};

class LateProbe final : public Smeltry::Object,
                        public Sockwell::IDependencyInjectionCompleteHandler,
                        public ISessionEndedEventReceiver {
    SMELTRY_TYPE(LateProbe, Smeltry::Object)

  public:
    explicit LateProbe(ProbeLog& log) : probeLog(&log) {}
    static void Describe(Smeltry::TypeBuilder<LateProbe>& t) { t.Inject("early", &LateProbe::early); }
    bool FieldsFilled() const { return static_cast<bool>(early); }
    void HandleDependencyInjectionComplete() override {
        probeLog->lines.push_back(std::string("late injected, own ") + (FieldsFilled() ? "filled" : "empty") +
                                  ", early's " + (early->FieldsFilled() ? "filled" : "empty"));
    }
    void HandleSessionEnd() override { probeLog->lines.push_back("late ended"); }

    ProbeLog* probeLog;
    Smeltry::Ref<EarlyProbe> early;
};

// Defined down here because it calls into LateProbe, which must be a complete type by then.
void EarlyProbe::HandleDependencyInjectionComplete() {
    probeLog->lines.push_back(std::string("early injected, own ") + (FieldsFilled() ? "filled" : "empty") +
                              ", late's " + (late->FieldsFilled() ? "filled" : "empty"));
}

// A session whose creator registered the two probes after its own services, initialised.
std::unique_ptr<GameSession> WithProbes(std::unique_ptr<GameSession> session, ProbeLog& probes) {
    Smeltry::TypeRegistry::Instance().Register<EarlyProbe>();
    Smeltry::TypeRegistry::Instance().Register<LateProbe>();
    // Early goes in first: the lines the tests expect depend on this order.
    session->Register(std::make_unique<EarlyProbe>(probes));
    session->Register(std::make_unique<LateProbe>(probes));
    session->Init();
    return session;
}

TEST_F(GameSessionTest, EachInjectionHandlerRunsRightAfterItsOwnObjectsFields) {
    ProbeLog probes;
    session = WithProbes(MakeUninitialisedSession(GameMode::Hub), probes);
    // On the early probe's turn its ref to the late one is already set, as both were registered
    // before injection began, but the late one's own field is not. By the late probe's turn both
    // are filled.
    EXPECT_EQ(probes.lines, (std::vector<std::string>{"early injected, own filled, late's empty",
                                                      "late injected, own filled, early's filled"}));
}

TEST_F(GameSessionTest, EndHandlersRunInRegistrationOrderBeforeTheEndCounts) {
    ProbeLog probes;
    session = WithProbes(MakeUninitialisedSession(GameMode::Mission), probes);
    // Slows time first, so the scale of 1 checked at the end shows a real reset and not an
    // untouched default.
    Service<TimeService>()->TransitionToTimeScale(0.3f, 0.0f);
    probes.lines.clear();

    session->Start();
    EXPECT_EQ(probes.lines, std::vector<std::string>{"early started"});
    auto* endSession = Service<EndSessionService>();
    endSession->RequestEndSession();
    // The early handler still reads false, since the callback is cleared only after every end
    // handler has returned.
    EXPECT_EQ(probes.lines,
              (std::vector<std::string>{"early started", "early ended, ended false", "late ended"}));
    EXPECT_TRUE(endSession->HasSessionEnded());
    // The cool-shot service resets its sound when injected and again, putting time back to normal
    // speed, when the session ends.
    EXPECT_EQ(PostedOn(nullptr),
              (std::vector<std::uint32_t>{WiseIds::EVENTS::CSS_RESET, WiseIds::EVENTS::CSS_RESET}));
    EXPECT_FLOAT_EQ(Smeltry::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(TimeService::CurrentPlayerTimeScale(), 1.0f);
}

// A per-frame service with an injected field, registered once the session is running.
class LateUpdateReceiver final : public Smeltry::Object,
                                 public IUpdateReceiver,
                                 public Sockwell::IDependencyInjectionCompleteHandler {
    SMELTRY_TYPE(LateUpdateReceiver, Smeltry::Object)

  public:
    static void Describe(Smeltry::TypeBuilder<LateUpdateReceiver>& t) {
        t.Inject("timeService", &LateUpdateReceiver::timeService);
    }
    void Update() override { ++updates; }
    void HandleDependencyInjectionComplete() override { injected = true; }

    // The three fields below keep these defaults unless the session updates or injects the
    // service.
    int updates = 0;
    bool injected = false;
    Smeltry::Ref<TimeService> timeService;
};

TEST_F(GameSessionTest, AServiceRegisteredAfterInitIsNeitherInjectedNorUpdated) {
    Smeltry::TypeRegistry::Instance().Register<LateUpdateReceiver>();
    MakeSession(GameMode::Mission);
    auto* late = session->Register(std::make_unique<LateUpdateReceiver>());
    session->Start();
    // Three frames give the service a chance to be called; Update walks the list Init took, so it
    // is not.
    RunSessionFrames(3);
    EXPECT_EQ(late->updates, 0);
    EXPECT_FALSE(late->injected);
    EXPECT_FALSE(late->timeService);
    // Lookups go to the live container, so they do find it.
    EXPECT_EQ(session->DependencyContainer().GetDependency<LateUpdateReceiver>(), late);
}

// A component of the creator's scene object, registered as the level controller registers itself.
class SceneComponentService final : public Smeltry::Cogwork {
    SMELTRY_TYPE(SceneComponentService, Smeltry::Cogwork)
};

TEST_F(GameSessionTest, TheSessionFreesTheServicesRegisteredWithItButNotComponents) {
    Smeltry::TypeRegistry::Instance().Register<SceneComponentService>();
    session = MakeUninitialisedSession(GameMode::Hub);
    auto* component = Smeltry::Trellin::Create("Creator")->AddComponent<SceneComponentService>();
    session->Register(component);
    session->Init();
    // Refs do not keep their objects alive and read as false once these are freed, which makes
    // them fit to watch the services from outside.
    const Smeltry::Ref<TimeService> time(Service<TimeService>());
    const Smeltry::Ref<TestPlayerAccess> access(Service<TestPlayerAccess>());
    Service<EndSessionService>()->RequestEndSession();
    Service<EndSessionService>()->RequestDestroySession();
    // Destroyed, the services still answer (a second destroy is told, not crashed) until the session goes.
    EXPECT_TRUE(time && access);
    session.reset();
    EXPECT_FALSE(time);
    EXPECT_FALSE(access);
    // Only the scene object owns the component, so it outlives the session that had it registered.
    EXPECT_TRUE(Smeltry::Ref<SceneComponentService>(component));
}

TEST_F(GameSessionTest, ThePlayersInputIsOffFromInitUntilStart) {
    session = MakeUninitialisedSession(GameMode::Mission);
    EXPECT_TRUE(consumer->Enabled());
    session->Init();
    EXPECT_FALSE(consumer->Enabled());
    // Frames alone must not turn the input back on; that is left to Start.
    RunSessionFrames(2);
    EXPECT_FALSE(consumer->Enabled());
    session->Start();
    EXPECT_TRUE(consumer->Enabled());
}

// The player's access without its input consumer.
class AccessWithoutConsumer final : public Smeltry::Object, public IPlayerInputConsumerAccessService {
    SMELTRY_TYPE(AccessWithoutConsumer, Smeltry::Object)

  public:
    Core::Input::InputConsumer* InputConsumer() const override { return nullptr; }
};

TEST_F(GameSessionTest, InitFailsClearlyWithoutThePlayersInputConsumerAndRegistersNothing) {
    struct Case {
        const char* name;
        bool registerAccess;
        const char* message;
    };
    const Case cases[] = {
        {"no access service", false, GameSession::kNoInputConsumerAccessMessage},
        {"an access service without a consumer", true, GameSession::kNoInputConsumerMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameSession failing(GameMode::Hub);
        if (c.registerAccess) failing.Register(std::make_unique<AccessWithoutConsumer>());
        // Counted for each case, since the second starts with one more service than the first.
        const std::size_t before = failing.DependencyContainer().GetDependencies<Smeltry::Object>().size();
        try {
            failing.Init();
            ADD_FAILURE() << "Init did not fail";
        } catch (const Smeltry::InvalidOperationException& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(failing.DependencyContainer().GetDependencies<Smeltry::Object>().size(), before);
        EXPECT_FALSE(failing.IsInitialized());
        // The update list is still empty after a failed Init, so this must simply do nothing.
        failing.Update();
    }
}

TEST_F(GameSessionTest, DestructionEmptiesTheContainerResetsBothScalesAndDropsThePauseListeners) {
    MakeSession(GameMode::Mission);
    // Both service pointers are fetched before destruction, because the emptied container could no
    // longer find them. The session still owns the objects, so the pointers stay valid for the
    // checks below.
    auto* time = Service<TimeService>();
    time->TransitionToTimeScale(0.25f, 0.0f);
    int pauses = 0;
    auto listener = time->OnPause.Add([&pauses] { ++pauses; });
    auto* endSession = Service<EndSessionService>();

    endSession->RequestEndSession();
    endSession->RequestDestroySession();

    EXPECT_TRUE(session->DependencyContainer().GetDependencies<Smeltry::Object>().empty());
    EXPECT_FLOAT_EQ(Smeltry::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(TimeService::CurrentPlayerTimeScale(), 1.0f);
    EXPECT_EQ(time->OnPause.ListenerCount(), 0u);
    EXPECT_EQ(time->OnResume.ListenerCount(), 0u);
    // The service can still be called after destruction, but its listeners are gone, so the pause
    // is not heard and the count stays 0.
    time->SetPauseState(true);
    EXPECT_EQ(pauses, 0);
}

TEST_F(GameSessionTest, AWarmMissionFrameAllocatesNothing) {
    MakeSession(GameMode::Mission);
    session->Start();
    std::vector<Smeltry::Ref<Enemies::ZombieRig>> zombies;
    for (int i = 0; i < 12; ++i) zombies.emplace_back(Testing::MakeZombie("Zombie"));
    RunFrames(1);
    Service<CombatService>()->RegisterForCombat(zombies);
    Service<MissionTimerService>()->StartTimer();
    // Warm-up frames, so anything allocated on first use happens before the counter starts. They
    // count towards the elapsed time checked below.
    RunSessionFrames(3);

    Smeltry::Testing::AllocationCounter allocations;
    // Calls the session directly instead of running engine frames, so only its own services are
    // measured.
    for (int i = 0; i < 100; ++i) session->Update();
    EXPECT_EQ(allocations.Allocations(), 0u);
    // 3 warm-up updates plus 100 measured ones give 103, each adding 0.125 seconds: 12.875 in all.
    // 0.125 is exact in binary, so the sum gathers no rounding error.
    EXPECT_FLOAT_EQ(Service<MissionTimerService>()->TimeElapsed(), 103 * 0.125f);
}

}  // namespace
}  // namespace Grimhollow::Gameplay
