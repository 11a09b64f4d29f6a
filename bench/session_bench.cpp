// The per-frame cost of a mission's session (the task service, the mission clock and the fight's
// bookkeeping, called through the session's snapshot) and of a change of the game's time scale,
// each beside a plain yardstick: the same three services called straight, and the engine's time
// scale set with the player's curve worked out by hand.

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_logic.h"
#include "combat/enemies/zombie_rig.h"
#include "core/config/mission_config.h"
#include "core/input/input_consumer.h"
#include "core/register_types.h"
#include "engine/app/application.h"
#include "engine/app/register_engine_types.h"
#include "engine/object/debug.h"
#include "engine/object/time.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/trellin.h"
#include "foundation/register_types.h"
#include "mission/flow/combat_service.h"
#include "mission/flow/mission_timer_service.h"
#include "mission/session/game_session.h"
#include "mission/session/i_player_head_access_service.h"
#include "mission/session/i_player_input_consumer_access_service.h"
#include "mission/session/i_player_transform_access_service.h"
#include "mission/session/loadout_service.h"
#include "mission/session/mission_config_access_service.h"
#include "mission/session/time_service.h"
#include "scoring/tasks/mission_task_service.h"

namespace {

using namespace Grimhollow::Gameplay;

// One object answers for all three player services, and the player's own transform doubles as the
// head, so the mission needs no real player rig.
class BenchPlayerAccess final : public Smeltry::Object,
                                public IPlayerTransformAccessService,
                                public IPlayerInputConsumerAccessService,
                                public IPlayerHeadAccessService {
    SMELTRY_TYPE(BenchPlayerAccess, Smeltry::Object)

  public:
    BenchPlayerAccess(Smeltry::Transform* player, Grimhollow::Core::Input::InputConsumer* consumer)
        : player(player), consumer(consumer) {}
    Smeltry::Transform* PlayerTransform() const override { return player.Get(); }
    Smeltry::Transform* PlayerHead() const override { return player.Get(); }
    Grimhollow::Core::Input::InputConsumer* InputConsumer() const override { return consumer.Get(); }

  private:
    Smeltry::Ref<Smeltry::Transform> player;
    Smeltry::Ref<Grimhollow::Core::Input::InputConsumer> consumer;
};

// A running mission: its session started, the clock running and a fight with twelve zombies to
// kill.
struct Mission {
    Mission() {
        Smeltry::Debug::SetPrintLevel(Smeltry::LogLevel::None);
        Smeltry::Application::Initialize();
        Smeltry::RegisterEngineTypes();
        Grimhollow::RegisterFoundationTypes();
        Grimhollow::RegisterCoreTypes();
        // This type is defined in the bench, so the shared registration calls above cannot cover
        // it.
        Smeltry::TypeRegistry::Instance().Register<BenchPlayerAccess>();

        Smeltry::Trellin* player = Smeltry::Trellin::Create("Player");
        auto* consumer = player->AddComponent<Grimhollow::Core::Input::InputConsumer>();
        config = std::make_unique<Grimhollow::Config::MissionConfig>();
        session = std::make_unique<GameSession>(GameMode::Mission);
        session->Register(std::make_unique<BenchPlayerAccess>(player->GetTransform(), consumer));
        // The services take a bare pointer to the config, which Mission owns; the destructor
        // therefore lets go of the session before the config.
        session->Register(std::make_unique<MissionTasks::MissionTaskService>(config.get()));
        session->Register(std::make_unique<MissionConfigAccessService>(config.get()));
        session->Register(std::make_unique<LoadoutService>());
        // Everything the bench supplies is registered before Init, and Start follows it.
        session->Init();
        session->Start();

        std::vector<Smeltry::Ref<Enemies::ZombieRig>> zombies;
        for (int i = 0; i < 12; ++i) {
            Smeltry::Trellin* root = Smeltry::Trellin::Create("Zombie");
            // The root stays inactive while its children and components are added and `health` is
            // linked, and is switched on only when the zombie is complete.
            root->SetActive(false);
            zombies.emplace_back(root->AddComponent<Enemies::ZombieRig>());
            Smeltry::Trellin* logicObject = Smeltry::Trellin::Create("Logic", root->GetTransform());
            auto* logic = logicObject->AddComponent<Enemies::ZombieLogic>();
            logic->health = logicObject->AddComponent<Enemies::ZombieHealth>();
            root->SetActive(true);
        }
        // One engine frame passes between switching the zombies on and handing them to the fight.
        Smeltry::Application::Step();
        Service<CombatService>()->RegisterForCombat(zombies);
        Service<MissionTimerService>()->StartTimer();
        // A few updates run here so that the first frames after the start fall outside the
        // measurement.
        for (int i = 0; i < 3; ++i) session->Update();
    }
    // Teardown runs from the users to what they use: the session, then the config its services
    // point to, and the engine last.
    ~Mission() {
        session.reset();
        // A temporary TimeService exists just for this call, made after the session has been
        // reset.
        TimeService().HandleDependenciesDestroyed();
        config.reset();
        Smeltry::Application::Shutdown();
    }

    template <class T>
    T* Service() const {
        // The pointer is borrowed from the session's container, so it must not be used after the
        // session is reset. CombatService, MissionTimerService and TimeService are found here
        // although the constructor registers none of them: the session brings its own.
        return session->DependencyContainer().GetDependency<T>();
    }

    std::unique_ptr<Grimhollow::Config::MissionConfig> config;
    std::unique_ptr<GameSession> session;
};

void MissionSessionFrame(benchmark::State& state) {
    Mission mission;
    // The loop does not call Application::Step, so the time is that of the session's update alone
    // and not of a whole engine frame.
    for (auto _ : state) mission.session->Update();
    benchmark::DoNotOptimize(mission.Service<MissionTimerService>()->TimeElapsed());
}
BENCHMARK(MissionSessionFrame);

// The yardstick: the same three services' frames, called straight rather than through the
// session's checked handles.
void MissionSessionFrameYardstick(benchmark::State& state) {
    Mission mission;
    // The services are looked up once, ahead of the loop, which keeps the container's search out
    // of the yardstick.
    auto* tasks = mission.Service<MissionTasks::MissionTaskService>();
    auto* timer = mission.Service<MissionTimerService>();
    auto* combat = mission.Service<CombatService>();
    for (auto _ : state) {
        tasks->Update();
        timer->Update();
        combat->Update();
    }
    benchmark::DoNotOptimize(timer->TimeElapsed());
}
BENCHMARK(MissionSessionFrameYardstick);

// Both cases alternate between these two values, so no request repeats the one before it.
constexpr std::array<float, 2> kScales = {0.25f, 1.0f};

void GameTimeScaleChange(benchmark::State& state) {
    Mission mission;
    auto* time = mission.Service<TimeService>();
    std::size_t i = 0;
    // The low bit of the counter picks the entry: 0.25, 1, 0.25 and so on. The index cannot leave
    // the array, whatever `i` reaches.
    for (auto _ : state) time->TransitionToTimeScale(kScales[i++ & 1u], 0.0f);
    benchmark::DoNotOptimize(TimeService::CurrentPlayerTimeScale());
}
BENCHMARK(GameTimeScaleChange);

// The yardstick: the engine's scale set and the player's smooth step between the two keys around it
// written out by hand.
void GameTimeScaleChangeYardstick(benchmark::State& state) {
    Mission mission;
    // The inputs must rise strictly: the search below relies on their order, and two equal
    // neighbours would make the division by their gap a division by zero.
    constexpr std::array<float, 7> inputs = {0.0f, 0.03f, 0.05f, 0.25f, 1.0f, 2.0f, 4.0f};
    constexpr std::array<float, 7> outputs = {0.0f, 0.05f, 0.2f, 0.5f, 1.0f, 1.5f, 2.0f};
    float player = 1.0f;
    std::size_t i = 0;
    for (auto _ : state) {
        const float scale = kScales[i++ & 1u];
        Smeltry::Time::SetTimeScale(scale);
        // Starting at 1 keeps `k - 1` valid, and stopping at the last key makes a scale above 4
        // use the final pair. A scale of 0.25 stops at k = 3, between the keys 0.05 and 0.25.
        std::size_t k = 1;
        while (k < inputs.size() - 1 && scale > inputs[k]) ++k;
        const float s = (scale - inputs[k - 1]) / (inputs[k] - inputs[k - 1]);
        // The factor s * s * (3 - 2s) eases in and out of each key. Halfway between 0.05 and 0.25,
        // at 0.15, s is 0.5 and the result 0.35; the scales used here land on keys, so s is 1 and
        // the results are 0.5 and 1.
        player = outputs[k - 1] + (outputs[k] - outputs[k - 1]) * s * s * (3.0f - 2.0f * s);
        benchmark::DoNotOptimize(player);
    }
}
BENCHMARK(GameTimeScaleChangeYardstick);

}  // namespace
