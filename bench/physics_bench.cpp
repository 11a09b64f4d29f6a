// Cost of the game's hot physics query: sphere casts into a scene of a few hundred colliders, as
// bullets and sensors do every frame.
#include <array>
#include <cmath>

#include <benchmark/benchmark.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"
#include "engine/reflect/type_registry.h"
#include "engine/runtime/application.h"
#include "engine/runtime/random.h"
#include "engine/runtime/transform.h"
#include "engine/runtime/trellin.h"

namespace {

using namespace Smeltry;

// 300 colliders scattered over a 40 m square, a third each of boxes, balls and capsules.
void BuildScene() {
    Random::InitState(7);
    for (int i = 0; i < 300; ++i) {
        Trellin* t = Trellin::Create("Collider");
        t->GetTransform()->SetPosition(
            {Random::Range(-20.0f, 20.0f), Random::Range(0.0f, 3.0f), Random::Range(-20.0f, 20.0f)});
        switch (i % 3) {
            case 0:
                t->AddComponent<BoxCollider>()->SetSize({1.0f, 2.0f, 1.0f});
                break;
            case 1:
                t->AddComponent<SphereCollider>()->SetRadius(0.5f);
                break;
            default:
                t->AddComponent<CapsuleCollider>()->SetRadius(0.3f);
                break;
        }
    }
}

void SphereCastsInto300Colliders(benchmark::State& state) {
    RegisterEngineTypes();
    Application::Initialize();
    BuildScene();
    std::array<RaycastHit, 32> hits;
    for (auto _ : state) {
        int total = 0;
        for (int i = 0; i < 1000; ++i) {
            const float angle = static_cast<float>(i) * 0.37f;
            const glm::vec3 direction{std::cos(angle), 0.0f, std::sin(angle)};
            total += Physics::SphereCastNonAlloc({0.0f, 1.0f, 0.0f}, 0.1f, direction, hits, 30.0f);
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    Application::Shutdown();
}
BENCHMARK(SphereCastsInto300Colliders)->Unit(benchmark::kMillisecond);

}  // namespace
