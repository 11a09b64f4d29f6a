// Bullet flight: 15 rounds and 32 pellets (four shells) a second, each flying its 100 m range at
// 250 m/s through a lane of ten penetrable targets, as whole engine frames, with the heap
// allocations of each frame. The yardstick flies the same number of plain projectiles with the
// same casts (straight into a buffer of its own) through the same colliders, so the difference is
// what the rounds, bullets, targets and events cost on top of the casts.

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include "combat/guns/semi_auto_pistol.h"
#include "combat/register_types.h"
#include "combat/weapons/bullet.h"
#include "combat/weapons/bullet_target.h"
#include "combat/weapons/cartridge.h"
#include "combat/weapons/shell.h"
#include "core/config/gun_config.h"
#include "core/config/layer_masks.h"
#include "core/register_types.h"
#include "engine/app/application.h"
#include "engine/app/register_engine_types.h"
#include "engine/data/json_utility.h"
#include "engine/object/debug.h"
#include "engine/object/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/testing/allocation_counter.h"
#include "foundation/register_types.h"
#include "mission/register_types.h"
#include "mission/session/time_service.h"

namespace {

using namespace Grimhollow::Gameplay::Weapons;

constexpr int kRoundEveryFrames = 5;   // 14.4 a second at 72 frames a second
constexpr int kShellEveryFrames = 18;  // 4 shells of 8 pellets a second
constexpr int kPellets = 8;
// Speed and range here serve the yardstick; the real bullets get theirs from the JSON in Lane. The
// two places must change together, or the comparison no longer flies the same distance.
constexpr float kSpeed = 250.0f;
constexpr float kRange = 100.0f;

// Sets up the engine and the target lane for both benchmarks. Types are registered before any
// component is added or JSON is read, since both work on registered types.
struct Lane {
    Lane() {
        Smeltry::Debug::SetPrintLevel(Smeltry::LogLevel::None);
        Smeltry::Application::Initialize();
        Smeltry::RegisterEngineTypes();
        Grimhollow::RegisterFoundationTypes();
        Grimhollow::RegisterCoreTypes();
        Grimhollow::RegisterCombatTypes();
        Grimhollow::RegisterMissionTypes();
        // The slabs stand at z = 8, 17 and so on up to 89, all within the 100 m range, and are 20
        // m wide and high, so a shot along z crosses every one.
        for (int i = 0; i < 10; ++i) {
            Smeltry::Trellin* slab = Smeltry::Trellin::Create("Target");
            slab->GetTransform()->SetPosition({0.0f, 0.0f, 8.0f + 9.0f * static_cast<float>(i)});
            slab->AddComponent<Smeltry::BoxCollider>()->SetSize({20.0f, 20.0f, 0.1f});
            slab->AddComponent<BulletTarget>()->SetStoppingPower(5.0f);
        }
        config = std::make_unique<Grimhollow::Config::GunConfig>();
        // Equal ends of the speed range leave no spread, so each bullet flies at exactly 250 m/s.
        Smeltry::JsonUtility::FromJsonOverwrite(
            R"({"gunId": 5, "gunStats": {"damage": 40}, "effectiveRange": 100, "bulletSpeed": {"from": 250, "to": 250}})",
            *config);
        gun = Smeltry::Trellin::Create("Gun")->AddComponent<SemiAutoPistol>();
        gun->Init(nullptr, config.get());
        holder = Smeltry::Trellin::Create("Holder")->GetTransform();
        // Twelve rounds fired every 5 frames come round again after 60. A flight of 100 m at 250
        // m/s lasts 0.4 s, about 29 frames, so a round has landed before it is reused. The four
        // shells below return after 72 frames.
        for (int i = 0; i < 12; ++i) {
            Smeltry::Trellin* object = Smeltry::Trellin::Create("Round", holder);
            auto* round = object->AddComponent<Cartridge>();
            // The bullet is attached before Init, as the pellets are for the shells, so Init finds
            // the ammunition complete.
            round->bullet =
                Smeltry::Trellin::Create("Bullet", object->GetTransform())->AddComponent<Bullet>();
            round->Init();
            rounds.emplace_back(round);
        }
        for (int i = 0; i < 4; ++i) {
            Smeltry::Trellin* object = Smeltry::Trellin::Create("Shell", holder);
            auto* shell = object->AddComponent<Shell>();
            for (int p = 0; p < kPellets; ++p) {
                shell->pellets.emplace_back(
                    Smeltry::Trellin::Create("Pellet", object->GetTransform())->AddComponent<Bullet>());
            }
            shell->Init();
            shells.emplace_back(shell);
        }
    }
    ~Lane() {
        // Released by hand because members are destroyed after the destructor's body, which would
        // be after the engine has shut down.
        config.reset();
        Smeltry::Application::Shutdown();
    }

    // Fires the next round or shell when its turn comes; a used one goes back to the holder first.
    template <class T>
    void FireNext(std::vector<Smeltry::Ref<T>>& pool, std::size_t& next) {
        T* ammo = pool[next].Get();
        next = (next + 1) % pool.size();
        ammo->ResetTransform(holder);
        ammo->Detonate(gun);
    }
    // Firing comes before the step, so new ammunition is already under way in that frame. At frame
    // 0, and every 90 frames after it, a round and a shell go off together, launching nine
    // projectiles at once.
    void Frame() {
        if (frame % kRoundEveryFrames == 0) FireNext(rounds, nextRound);
        if (frame % kShellEveryFrames == 0) FireNext(shells, nextShell);
        ++frame;
        Smeltry::Application::Step();
    }

    std::unique_ptr<Grimhollow::Config::GunConfig> config;
    SemiAutoPistol* gun = nullptr;
    Smeltry::Transform* holder = nullptr;
    std::vector<Smeltry::Ref<Cartridge>> rounds;
    std::vector<Smeltry::Ref<Shell>> shells;
    std::size_t nextRound = 0;
    std::size_t nextShell = 0;
    long frame = 0;
};

void BulletFlightFrame(benchmark::State& state) {
    Lane lane;
    // In 300 frames 60 rounds and 17 shells are fired, so every pooled object has been used at
    // least four times and first-use allocations are over before counting starts.
    for (int i = 0; i < 300; ++i) lane.Frame();
    const Smeltry::Testing::AllocationCounter counter;
    std::size_t frames = 0;
    for (auto _ : state) {
        lane.Frame();
        ++frames;
    }
    state.counters["allocs/frame"] =
        frames > 0 ? static_cast<double>(counter.Allocations()) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BulletFlightFrame);

// The plain yardstick: the same launches and casts, the projectiles kept as plain values.
struct Plain {
    glm::vec3 origin{0.0f};
    // Metres still to fly. Zero or less marks a free slot, which is why the default-made array
    // starts with nothing in flight.
    float range = 0.0f;
    float power = 0.0f;
};

// Builds the same lane for its colliders but never calls its Frame, so no real round is fired; the
// engine is stepped directly.
void BulletFlightFrameYardstick(benchmark::State& state) {
    Lane lane;
    // With flights of about 29 frames, at most 6 rounds and 2 shells overlap, which makes 22
    // projectiles. The ring of 64 therefore does not overwrite one still flying.
    std::array<Plain, 64> flying{};
    std::array<Smeltry::RaycastHit, 32> hits;
    const std::uint32_t mask = Grimhollow::Config::LayerMasks::BulletLayer().value;
    long frame = 0;
    std::size_t next = 0;
    const auto launch = [&](int count) {
        for (int i = 0; i < count; ++i) {
            flying[next] = Plain{glm::vec3(0.0f), kRange, 100.0f};
            next = (next + 1) % flying.size();
        }
    };
    const auto step = [&] {
        // Keeps the order of Lane's Frame: launch, count the frame, step the engine. The casts
        // follow the step and use that frame's player time.
        if (frame % kRoundEveryFrames == 0) launch(1);
        if (frame % kShellEveryFrames == 0) launch(kPellets);
        ++frame;
        Smeltry::Application::Step();
        const float distance = kSpeed * Grimhollow::Gameplay::TimeService::PlayerDeltaTime();
        for (Plain& p : flying) {
            if (p.range <= 0.0f) continue;
            // Casts just the stretch covered in this frame, about 3.47 m at 72 frames a second,
            // and then moves the origin by the same distance, so successive casts join without a
            // gap.
            const int count =
                Smeltry::Physics::SphereCastNonAlloc(p.origin, 0.01f, {0.0f, 0.0f, 1.0f}, hits, distance,
                                                     mask, Smeltry::QueryTriggerInteraction::UseGlobal);
            // Stands in for the targets' stopping power of 5: ten targets hit once each take the
            // power from 100 to 50.
            for (int h = 0; h < count; ++h) p.power -= 5.0f;
            p.origin.z += distance;
            p.range -= distance;
        }
    };
    // The same warm-up as the measured case, so both start counting at the same point of the
    // firing pattern.
    for (int i = 0; i < 300; ++i) step();
    const Smeltry::Testing::AllocationCounter counter;
    std::size_t frames = 0;
    for (auto _ : state) {
        step();
        ++frames;
    }
    state.counters["allocs/frame"] =
        frames > 0 ? static_cast<double>(counter.Allocations()) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BulletFlightFrameYardstick);

}  // namespace
