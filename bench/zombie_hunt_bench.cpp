// The heavy encounter: the Quarry's walkers and more of the same template, 24 zombies chasing a player who
// circles the quarry, each planning its path over the navigation mesh every second, steering round the other
// 23 and off the mesh's borders, walking by root motion and feeling for the floor, while two guns fire on
// every frame (each round cast as a ray through the quarry). Beside it in the same run: the same frame with
// the zombies in play but standing (no target), the frame with them parked (the engine's own cost), and a
// plain loop that plans the same paths and steers 24 bare points with the same pairwise push, and the field's
// own yardstick: Detour's crowd steering 24 agents after the same player over the same mesh. Each reports its
// allocations per frame and the headless seconds of play it runs per second of wall time; the hunting frame
// is printed against the crowd's at the end.

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "bench/player_access.h"
#include "bench/yardstick_report.h"
#include "combat/enemies/dynamic_avoidance_service.h"
#include "combat/enemies/zombie_rig.h"
#include "combat/guns/round_gun_test_support.h"
#include "combat/register_types.h"
#include "core/register_types.h"
#include "engine/app/application.h"
#include "engine/app/register_engine_types.h"
#include "engine/data/resources.h"
#include "engine/math/vector3.h"
#include "engine/navmesh/nav_mesh.h"
#include "engine/navmesh/nav_mesh_builder.h"
#include "engine/navmesh/nav_mesh_path.h"
#include "engine/navmesh/nav_mesh_source.h"
#include "engine/object/debug.h"
#include "engine/physics/physics.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/trellin.h"
#include "engine/testing/allocation_counter.h"
#include "foundation/di/dependency_container.h"
#include "foundation/register_types.h"
#include "foundation/update/distributive_update_system.h"
#include "mission/flow/player_health_service.h"
#include "mission/session/i_player_transform_access_service.h"
#include "mission/session/loadout_service.h"
#include "scoring/coolshots/cool_shot_service.h"

namespace {

using Grimhollow::Gameplay::Enemies::ZombieRig;
using Grimhollow::Gameplay::Weapons::Testing::RoundGun;

constexpr int kZombies = 24;
constexpr int kMagazine = 30;
// 40 s of play after 10 s of warming up: well inside the minute after which the kill switch ends a
// zombie that has not touched a new floor.
constexpr int kMeasuredFrames = 72 * 40;
constexpr const char* kPhase = "Game/Scenes/Missions/Quarry_Phase1";
constexpr const char* kWalker = "Zombies/Walker";

enum class Mode { Hunting, Standing, Parked };

using Grimhollow::Bench::PlayerAccess;

void Boot() {
    Smeltry::Debug::SetPrintLevel(Smeltry::LogLevel::None);
    Smeltry::ApplicationSettings settings;
    settings.audio.startupBanks = {"Audio/SampleBank.json"};
    Smeltry::Application::Initialize(settings);
    Smeltry::RegisterEngineTypes();
    Grimhollow::RegisterFoundationTypes();
    Grimhollow::RegisterCoreTypes();
    Grimhollow::RegisterCombatTypes();
    Grimhollow::Gameplay::Weapons::Testing::RegisterRoundGunTypes();
    Smeltry::TypeRegistry::Instance().Register<PlayerAccess>();
}

// Where the player runs: a circle of 6 m round the middle of the quarry, at 1.5 m/s, a little faster
// than a walker shambles, so the horde keeps chasing.
glm::vec3 PlayerAt(int frame) {
    const float t = static_cast<float>(frame) / 72.0f * 0.25f;
    return {6.0f * std::sin(t), 0.0f, 9.0f + 6.0f * std::cos(t)};
}

// The starting places: six columns of four rows behind the boulder.
glm::vec3 SpawnAt(int i) {
    return {-6.0f + 2.4f * static_cast<float>(i % 6), 0.0f, 12.0f + 2.0f * static_cast<float>(i / 6)};
}

struct Hunt {
    explicit Hunt(Mode mode) : mode(mode) {
        Boot();
        Smeltry::Trellin::Create("Scheduler")
            ->AddComponent<Tarsk::Utils::DistributiveUpdate::DistributiveUpdateSystem>();
        Smeltry::SceneManager::LoadScene(kPhase, Smeltry::LoadSceneMode::Additive);
        // The phase places its own walkers; the rest are instances of the same template.
        const auto* walker = Smeltry::Resources::Load<Smeltry::Trellin>(kWalker);
        for (auto n = Smeltry::FindObjectsOfType<ZombieRig>(true).size(); walker != nullptr && n < kZombies;
             ++n)
            Smeltry::Instantiate(walker);
        int placed = 0;
        for (ZombieRig* rig : Smeltry::FindObjectsOfType<ZombieRig>(true)) {
            rig->GetTransform()->SetPosition(SpawnAt(placed++));
            rigs.emplace_back(rig);
        }
        for (int i = 0; i < 30; ++i) Smeltry::Application::Step();

        player = Smeltry::Trellin::Create("Player")->GetTransform();
        coolShots = std::make_unique<Grimhollow::Gameplay::CoolShots::CoolShotService>(nullptr);
        health = std::make_unique<Grimhollow::Gameplay::PlayerHealthService>();
        loadout = std::make_unique<Grimhollow::Gameplay::LoadoutService>();
        avoidance = std::make_unique<Grimhollow::Gameplay::Enemies::DynamicAvoidanceService>();
        container = std::make_unique<Sockwell::DependencyContainer>();
        container->Add(coolShots.get());
        container->Add(health.get());
        container->Add(loadout.get());
        container->Add(avoidance.get());
        if (mode == Mode::Hunting) {
            access = std::make_unique<PlayerAccess>(player.Get());
            container->Add(access.get());
        }
        container->InjectToSceneObjects(true);
        if (mode != Mode::Parked) {
            for (const Smeltry::Ref<ZombieRig>& rig : rigs) {
                rig->SetActive();
                rig->Activate();
            }
        }
        for (auto& gun : guns) {
            gun = Smeltry::Trellin::Create("Gun")->AddComponent<RoundGun>();
            gun->LoadRounds(kMagazine);
        }
        // Past the voices' first emote loop: the headless sound engine allocates on every frame
        // while a sound plays, which is not the encounter's cost. The shots' own sounds never all
        // end (two a frame, each longer than a frame), so their share of it is in every engine
        // frame below alike: a cost of the shots, not of the zombies.
        for (int i = 0; i < 720; ++i) Frame();
    }
    ~Hunt() {
        container.reset();
        access.reset();
        avoidance.reset();
        loadout.reset();
        health.reset();
        coolShots.reset();
        Smeltry::Application::Shutdown();
    }

    void Frame() {
        if (mode == Mode::Hunting) player->SetPosition(PlayerAt(frame));
        Fire(guns, player->Position() + glm::vec3(0.0f, 1.4f, 0.0f),
             rigs[static_cast<std::size_t>(frame) % rigs.size()]->GetTransform()->Position());
        Smeltry::Application::Step();
        ++frame;
    }

    // Both guns fire a round through their shot path, a trigger press each (reloading when empty),
    // each round cast through the quarry at a zombie.
    static void Fire(std::array<RoundGun*, 2>& guns, const glm::vec3& from, const glm::vec3& at) {
        for (RoundGun* gun : guns) {
            if (!gun->Shoot()) {
                gun->RequestEjectMagazine();
                gun->LoadRounds(kMagazine);
                gun->Shoot();
            }
            Smeltry::RaycastHit hit;
            Smeltry::Physics::Raycast(from, at + glm::vec3(0.0f, 1.0f, 0.0f) - from, hit, 100.0f);
        }
    }

    Mode mode;
    std::vector<Smeltry::Ref<ZombieRig>> rigs;
    Smeltry::Ref<Smeltry::Transform> player;
    std::unique_ptr<Grimhollow::Gameplay::CoolShots::CoolShotService> coolShots;
    std::unique_ptr<Grimhollow::Gameplay::PlayerHealthService> health;
    std::unique_ptr<Grimhollow::Gameplay::LoadoutService> loadout;
    std::unique_ptr<Grimhollow::Gameplay::Enemies::DynamicAvoidanceService> avoidance;
    std::unique_ptr<PlayerAccess> access;
    std::unique_ptr<Sockwell::DependencyContainer> container;
    std::array<RoundGun*, 2> guns{};
    int frame = 0;
};

void Report(benchmark::State& state, const Smeltry::Testing::AllocationCounter& allocations,
            std::size_t frames) {
    const double n = static_cast<double>(frames);
    state.counters["allocs/frame"] = frames > 0 ? static_cast<double>(allocations.Allocations()) / n : 0.0;
    // Headless seconds of play (72 frames a second) per second of wall time.
    state.counters["play_s/wall_s"] = benchmark::Counter(n / 72.0, benchmark::Counter::kIsRate);
}

// A yardstick's step run past the same warm-up as the hunt's frames, then timed frame by frame.
template <class Step>
void WarmThenMeasure(benchmark::State& state, Step& step) {
    for (int i = 0; i < 720; ++i) step();
    Smeltry::Testing::AllocationCounter allocations;
    std::size_t frames = 0;
    for (auto _ : state) {
        step();
        ++frames;
    }
    Report(state, allocations, frames);
}

void Frames(benchmark::State& state, Mode mode) {
    Hunt hunt(mode);
    std::size_t navigating = 0;
    Smeltry::Testing::AllocationCounter allocations;
    std::size_t frames = 0;
    for (auto _ : state) {
        hunt.Frame();
        ++frames;
    }
    for (const Smeltry::Ref<ZombieRig>& rig : hunt.rigs) {
        if (rig->GetTrellin()->ActiveSelf() && !rig->Data().IsDead() && rig->Data().PlayerTarget() != nullptr)
            ++navigating;
    }
    Report(state, allocations, frames);
    state.counters["hunting"] = static_cast<double>(navigating);
}

void ZombieHuntFrame(benchmark::State& state) {
    Frames(state, Mode::Hunting);
}
BENCHMARK(ZombieHuntFrame)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredFrames);

// Yardstick: the zombies in play with nobody to chase, the guns still firing.
void ZombiesStandingFrameYardstick(benchmark::State& state) {
    Frames(state, Mode::Standing);
}
BENCHMARK(ZombiesStandingFrameYardstick)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredFrames);

// Yardstick: every zombie parked, the guns still firing: the engine's own frame.
void ZombiesParkedFrameYardstick(benchmark::State& state) {
    Frames(state, Mode::Parked);
}
BENCHMARK(ZombiesParkedFrameYardstick)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredFrames);

// Yardstick: the same navigation done plainly on 24 bare points over the same mesh: a path each
// second (staggered), a step towards the next corner, the same squared-ratio push from every other
// point within 3 m ahead and from a mesh border within 1 m ahead, and the two rounds' rays.
void PlainSteeringYardstick(benchmark::State& state) {
    Boot();
    Smeltry::SceneManager::LoadScene(kPhase, Smeltry::LoadSceneMode::Additive);
    {
        struct Agent {
            glm::vec3 position;
            glm::vec3 forward{0.0f, 0.0f, -1.0f};
            Smeltry::NavMeshPath path;
            std::size_t corner = 1;
        };
        std::vector<Agent> agents(kZombies);
        for (int i = 0; i < kZombies; ++i) agents[static_cast<std::size_t>(i)].position = SpawnAt(i);
        std::array<RoundGun*, 2> guns{};
        for (auto& gun : guns) {
            gun = Smeltry::Trellin::Create("Gun")->AddComponent<RoundGun>();
            gun->LoadRounds(kMagazine);
        }
        const float dt = 1.0f / 72.0f;
        int frame = 0;
        const auto step = [&] {
            const glm::vec3 target = PlayerAt(frame);
            for (std::size_t i = 0; i < agents.size(); ++i) {
                Agent& a = agents[i];
                if ((frame + static_cast<int>(i)) % 72 == 0) {
                    Smeltry::NavMesh::CalculatePath(a.position, target, Smeltry::NavMesh::AllAreas, a.path);
                    a.corner = 1;
                }
                const auto corners = a.path.corners();
                if (a.corner >= corners.size()) continue;
                glm::vec3 movement = Smeltry::Vector3::Normalize(corners[a.corner] - a.position);
                glm::vec3 push(0.0f);
                for (const Agent& other : agents) {
                    const glm::vec3 to = other.position - a.position;
                    const glm::vec3 n = Smeltry::Vector3::Normalize(to);
                    if (n == Smeltry::Vector3::zero() || glm::dot(n, a.forward) <= 0.0f) continue;
                    const float ratio = Smeltry::Vector3::SqrMagnitude(to - n * 0.5f) / 9.0f;
                    if (ratio >= 1.0f) continue;
                    push += Smeltry::Vector3::Reflect(a.forward, n) * (1.0f - std::pow(ratio, 0.1f));
                }
                Smeltry::NavMeshHit edge;
                if (Smeltry::NavMesh::FindClosestEdge(a.position, edge, Smeltry::NavMesh::AllAreas) &&
                    edge.distance < 1.0f && glm::dot(-edge.normal, a.forward) > 0.0f)
                    push += edge.normal * (1.0f - std::pow(edge.distance, 0.1f));
                movement = Smeltry::Vector3::Normalize(push + movement);
                a.forward = movement;
                a.position += movement * (1.2f * dt);
                if (Smeltry::Vector3::SqrMagnitude(corners[a.corner] - a.position) < 0.01f) ++a.corner;
            }
            Hunt::Fire(guns, target + glm::vec3(0.0f, 1.4f, 0.0f),
                       agents[static_cast<std::size_t>(frame) % agents.size()].position);
            ++frame;
        };
        WarmThenMeasure(state, step);
    }
    Smeltry::Application::Shutdown();
}
BENCHMARK(PlainSteeringYardstick)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredFrames);

// Yardstick: Detour's own crowd on the same mesh, built by the engine's builder from the quarry's
// navigation mesh source: 24 agents of the source's radius and height sent after the player at the
// plain loop's 1.2 m/s, each given the player's new place once a second (staggered, as our zombies
// replan), steered by the crowd's corridor, avoidance and separation within 3 m, and the two
// rounds' rays.
void DetourCrowdYardstick(benchmark::State& state) {
    Boot();
    Smeltry::SceneManager::LoadScene(kPhase, Smeltry::LoadSceneMode::Additive);
    {
        const std::string file =
            Smeltry::NavMeshSource::PathBesideScene(std::string("Assets/") + kPhase + ".smeltry");
        const Smeltry::NavMeshSource* source = Smeltry::NavMeshSource::Load(file);
        if (source == nullptr) {
            state.SkipWithError("the quarry has no navigation mesh source");
            Smeltry::Application::Shutdown();
            return;
        }
        const std::unique_ptr<Smeltry::detail::BuiltNavMesh> mesh =
            Smeltry::detail::BuiltNavMesh::Build(*source);
        const float radius = source->agentRadius;
        const float height = source->agentHeight;
        source = nullptr;
        dtCrowd* crowd = dtAllocCrowd();
        // The crowd only reads the mesh; Detour's init takes it without const all the same.
        if (crowd == nullptr || !crowd->init(kZombies, radius, const_cast<dtNavMesh*>(&mesh->Mesh()))) {
            dtFreeCrowd(crowd);
            state.SkipWithError("Detour's crowd did not start");
            Smeltry::Application::Shutdown();
            return;
        }
        dtCrowdAgentParams params{};
        params.radius = radius;
        params.height = height;
        params.maxAcceleration = 8.0f;
        params.maxSpeed = 1.2f;
        params.collisionQueryRange = 3.0f;
        params.pathOptimizationRange = 30.0f * radius;
        params.separationWeight = 2.0f;
        params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                             DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        params.obstacleAvoidanceType = 0;
        for (int i = 0; i < kZombies; ++i) {
            const glm::vec3 at = SpawnAt(i);
            const float position[3] = {at.x, at.y, at.z};
            crowd->addAgent(position, &params);
        }
        std::array<RoundGun*, 2> guns{};
        for (auto& gun : guns) {
            gun = Smeltry::Trellin::Create("Gun")->AddComponent<RoundGun>();
            gun->LoadRounds(kMagazine);
        }
        const float dt = 1.0f / 72.0f;
        int frame = 0;
        const auto step = [&] {
            const glm::vec3 target = PlayerAt(frame);
            const float wanted[3] = {target.x, target.y, target.z};
            for (int i = 0; i < kZombies; ++i) {
                if ((frame + i) % 72 != 0) continue;
                dtPolyRef polygon = 0;
                float nearest[3];
                crowd->getNavMeshQuery()->findNearestPoly(wanted, crowd->getQueryHalfExtents(),
                                                          crowd->getFilter(0), &polygon, nearest);
                if (polygon != 0) crowd->requestMoveTarget(i, polygon, nearest);
            }
            crowd->update(dt, nullptr);
            const float* shot = crowd->getAgent(frame % kZombies)->npos;
            Hunt::Fire(guns, target + glm::vec3(0.0f, 1.4f, 0.0f), glm::vec3(shot[0], shot[1], shot[2]));
            ++frame;
        };
        WarmThenMeasure(state, step);
        std::size_t moving = 0;
        for (int i = 0; i < kZombies; ++i) {
            const dtCrowdAgent* agent = crowd->getAgent(i);
            if (agent->active && agent->state == DT_CROWDAGENT_STATE_WALKING &&
                agent->targetState == DT_CROWDAGENT_TARGET_VALID)
                ++moving;
        }
        state.counters["hunting"] = static_cast<double>(moving);
        dtFreeCrowd(crowd);
    }
    Smeltry::Application::Shutdown();
}
BENCHMARK(DetourCrowdYardstick)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredFrames);

}  // namespace

int main(int argc, char** argv) {
    return Grimhollow::Bench::RunWithYardsticks(
        argc, argv, {{"ZombieHuntFrame", "DetourCrowdYardstick", "allocs/frame"}});
}
