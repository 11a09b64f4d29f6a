#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/register_engine_types.h"
#include "engine/event/event.h"
#include "engine/object/debug.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/trellin.h"
#include "foundation/di/dependency_container.h"
#include "foundation/pooling/prefab_pool.h"
#include "foundation/register_types.h"
#include "foundation/update/distributive_update_system.h"
#include "foundation/update/timer.h"

namespace {

struct Listener {
    int hits = 0;
    void Handle(int value) { hits += value; }
};

// Eight member listeners and eight callables, as the game subscribes them.
void EventRaiseWith16Listeners(benchmark::State& state) {
    Smeltry::Event<int> event;
    std::vector<Listener> listeners(8);
    std::vector<Smeltry::Subscription> subscriptions;
    int lambdaHits = 0;
    for (auto& l : listeners) subscriptions.push_back(event.Add(&l, &Listener::Handle));
    for (int i = 0; i < 8; ++i) subscriptions.push_back(event.Add([&lambdaHits](int v) { lambdaHits += v; }));
    for (auto _ : state) event.Invoke(1);
    benchmark::DoNotOptimize(lambdaHits);
}
BENCHMARK(EventRaiseWith16Listeners);

// The same sixteen callables as the loop below, so that the two differ only in what holds them.
void EventRaiseWith16Callables(benchmark::State& state) {
    Smeltry::Event<int> event;
    std::vector<Listener> listeners(8);
    std::vector<Smeltry::Subscription> subscriptions;
    int lambdaHits = 0;
    for (auto& l : listeners) subscriptions.push_back(event.Add([&l](int v) { l.Handle(v); }));
    for (int i = 0; i < 8; ++i) subscriptions.push_back(event.Add([&lambdaHits](int v) { lambdaHits += v; }));
    for (auto _ : state) event.Invoke(1);
    benchmark::DoNotOptimize(lambdaHits);
}
BENCHMARK(EventRaiseWith16Callables);

// The yardstick for the two above: the same sixteen calls as plain callables in a loop. A member
// listener costs the event one call more than here, where the lambda has the member inlined.
void StdFunctionLoopWith16Callables(benchmark::State& state) {
    std::vector<Listener> listeners(8);
    std::vector<std::function<void(int)>> callables;
    int lambdaHits = 0;
    for (auto& l : listeners) callables.emplace_back([&l](int v) { l.Handle(v); });
    for (int i = 0; i < 8; ++i) callables.emplace_back([&lambdaHits](int v) { lambdaHits += v; });
    for (auto _ : state) {
        for (const auto& f : callables) f(1);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(lambdaHits);
}
BENCHMARK(StdFunctionLoopWith16Callables);

// The yardstick for member listeners: std::functions that, like the event, call through the
// member pointer they were given.
void StdFunctionLoopWith8BoundMembersAnd8Callables(benchmark::State& state) {
    std::vector<Listener> listeners(8);
    std::vector<std::function<void(int)>> callables;
    int lambdaHits = 0;
    for (auto& l : listeners) callables.emplace_back(std::bind_front(&Listener::Handle, &l));
    for (int i = 0; i < 8; ++i) callables.emplace_back([&lambdaHits](int v) { lambdaHits += v; });
    for (auto _ : state) {
        for (const auto& f : callables) f(1);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(lambdaHits);
}
BENCHMARK(StdFunctionLoopWith8BoundMembersAnd8Callables);

// Engine set-up shared by the benchmarks that need a running frame loop.
struct Engine {
    Engine() {
        Smeltry::Debug::SetPrintLevel(Smeltry::LogLevel::None);
        Smeltry::Application::Initialize();
        Smeltry::RegisterEngineTypes();
        Grimhollow::RegisterFoundationTypes();
    }
    ~Engine() { Smeltry::Application::Shutdown(); }
};

void TickThousandTimers(benchmark::State& state) {
    Engine engine;
    std::vector<std::unique_ptr<VORN::Utils::Timer>> timers;
    for (int i = 0; i < 1000; ++i) {
        timers.push_back(std::make_unique<VORN::Utils::Timer>(1.0e9f));
        timers.back()->Start([] {});
    }
    Smeltry::Application::Step();  // the hub's forwarder starts
    for (auto _ : state) Smeltry::Application::Step();
}
BENCHMARK(TickThousandTimers);

class Injected : public Smeltry::Cogwork {
    SMELTRY_TYPE(Injected, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<Injected>& t) { t.Inject("container", &Injected::container); }

  private:
    Smeltry::Ref<Sockwell::DependencyContainer> container;
};

class Plain : public Smeltry::Cogwork {
    SMELTRY_TYPE(Plain, Smeltry::Cogwork)
};

void InjectToSceneObjectsOver10000Components(benchmark::State& state) {
    Engine engine;
    Smeltry::TypeRegistry::Instance().Register<Injected>();
    Smeltry::TypeRegistry::Instance().Register<Plain>();
    // 2,500 objects, each a Transform, two injected components and a plain one.
    for (int i = 0; i < 2500; ++i) {
        Smeltry::Trellin* t = Smeltry::Trellin::Create("object");
        t->AddComponent<Injected>();
        t->AddComponent<Injected>();
        t->AddComponent<Plain>();
    }
    Sockwell::DependencyContainer container;
    for (auto _ : state) container.InjectToSceneObjects(true);
}
BENCHMARK(InjectToSceneObjectsOver10000Components);

struct CheapReceiver : Tarsk::Utils::DistributiveUpdate::IDistributedUpdateReceiver {
    int calls = 0;
    void DistributedUpdate() override { ++calls; }
};

// One scheduler frame with 5,000 receivers, 1,000 on each rank: the steady state must not allocate.
void DistributiveUpdateFrameWith5000Receivers(benchmark::State& state) {
    using System = Tarsk::Utils::DistributiveUpdate::DistributiveUpdateSystem;
    Engine engine;
    std::vector<CheapReceiver> receivers(5000);
    const System::Rank ranks[] = {System::Rank::Critical, System::Rank::Important, System::Rank::Normal,
                                  System::Rank::Low, System::Rank::Lowest};
    for (std::size_t i = 0; i < receivers.size(); ++i) System::Add(ranks[i % 5], &receivers[i]);
    for (auto _ : state) System::UpdateQueues();
    for (std::size_t i = 0; i < receivers.size(); ++i) System::Remove(ranks[i % 5], &receivers[i]);
    benchmark::DoNotOptimize(receivers.front().calls);
}
BENCHMARK(DistributiveUpdateFrameWith5000Receivers);

class PooledEffect : public Smeltry::Cogwork {
    SMELTRY_TYPE(PooledEffect, Smeltry::Cogwork)
};

// Hands out 1,000 pooled instances and takes them all back, once per iteration.
void PooledCreateAndReturnOf1000(benchmark::State& state) {
    Engine engine;
    Smeltry::TypeRegistry::Instance().Register<PooledEffect>();
    auto* prefab = Smeltry::Trellin::Create("effect")->AddComponent<PooledEffect>();
    Tarsk::Utils::Pooling::PrefabPool pool;
    pool.RegisterPrefab(prefab, 1000, nullptr);
    std::vector<PooledEffect*> out;
    out.reserve(1000);
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) out.push_back(pool.Create(prefab));
        for (PooledEffect* e : out) pool.Return(e);
        out.clear();
        Smeltry::Application::Step();
    }
    pool.Destroy();
}
BENCHMARK(PooledCreateAndReturnOf1000);

}  // namespace
