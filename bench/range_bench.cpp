// The range's hot paths: one frame of a course whose group holds 24 targets sliding back and forth
// (their animators' tweens, the course's clock and timers), and one scoring hit on a target board
// (the ring search, the score, the burst or the rings' release). Beside each, its plain yardstick:
// the same arithmetic on bare values. Each reports its allocations per frame or hit.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>

#include "bench/yardstick_report.h"
#include "core/config/shooting_range_course_config.h"
#include "core/register_types.h"
#include "core/save/save_game_data.h"
#include "engine/app/application.h"
#include "engine/app/register_engine_types.h"
#include "engine/object/debug.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/testing/allocation_counter.h"
#include "foundation/di/dependency_container.h"
#include "foundation/register_types.h"
#include "foundation/tween/ease.h"
#include "mission/session/i_player_gun_behaviour_access_service.h"
#include "range/abstract_shooting_range_course.h"
#include "range/shooting_range_grade_config.h"
#include "range/shooting_range_player_gun_behaviour.h"
#include "range/targets/practice_target_ring.h"
#include "range/targets/shooting_range_movement_animator.h"
#include "range/targets/shooting_range_practice_speed_object.h"
#include "range/targets/shooting_range_practice_target_board.h"
#include "range/targets/shooting_range_target.h"
#include "range/targets/shooting_range_target_wave.h"

namespace {

using namespace Grimhollow;
using namespace Grimhollow::ShootingRange;

// Shared by the course and its yardstick, so both slide the same number of targets; changing it
// changes both loads together.
constexpr int kTargets = 24;

// Answers the course's request for the player's guns through the access interface, so no player
// rig has to be built. The container is given its address, not ownership: it is a local declared
// before the container and so outlives it.
class BenchGunAccess final : public Smeltry::Object, public Gameplay::IPlayerGunBehaviourAccessService {
    SMELTRY_TYPE(BenchGunAccess, Smeltry::Object)

  public:
    explicit BenchGunAccess(Gameplay::AbstractPlayerGunBehaviour* guns) : guns(guns) {}
    Gameplay::AbstractPlayerGunBehaviour* GunBehaviour() const override { return guns.Get(); }
    Smeltry::Ref<Gameplay::AbstractPlayerGunBehaviour> guns;
};

// Starts the engine for one benchmark run; each caller pairs it with Application::Shutdown at its
// end. The benchmark library may call a function several times while it settles on an iteration
// count, so this has to work repeatedly in one process.
void Boot() {
    Smeltry::Debug::SetPrintLevel(Smeltry::LogLevel::None);
    Smeltry::Application::Initialize();
    Smeltry::RegisterEngineTypes();
    RegisterFoundationTypes();
    RegisterCoreTypes();
    // Drops any save left by an earlier run, then loads an empty JSON object, so that every run
    // starts from the same state.
    Save::SaveGameData::ResetInstance();
    Save::SaveGameData::Instance()->LoadFromText("{}");
}

// Builds a course with one group of sliding targets, steps the engine until the run's timer is
// going, then times whole engine frames. Setup and teardown stay outside the timed loop.
void CourseFrameWithTwentyFourMovingTargets(benchmark::State& state) {
    Boot();
    {
        // The configs, the gun access and the container live in this inner scope, so they are gone
        // before the engine shuts down. The course is handed the config's address, so it must be
        // destroyed before the scope closes.
        ShootingRangeGradeConfig grades;
        Config::ShootingRangeCourseConfig config;
        config.SetGradeConfig(&grades);
        auto* guns = Smeltry::Trellin::Create("Rig")->AddComponent<ShootingRangePlayerGunBehaviour>();
        BenchGunAccess access(guns);
        Sockwell::DependencyContainer container;
        container.Add(&access);
        auto* course = Smeltry::Trellin::Create("Course")->AddComponent<SpeedShootingRangeCourse>();
        course->courseConfig = &config;
        course->delayBetweenGroups = 0.0f;
        auto* wave = Smeltry::Trellin::Create("Group", course->GetTransform())
                         ->AddComponent<ShootingRangeTargetWave>();
        for (int i = 0; i < kTargets; ++i) {
            Smeltry::Trellin* object = Smeltry::Trellin::Create("Target", wave->GetTransform());
            // The target stays inactive while its components are added and linked, and is switched
            // on only once the animator, the can and the collider are all in place.
            object->SetActive(false);
            auto* target = object->AddComponent<ShootingRangeTarget>();
            auto* animator = object->AddComponent<ShootingRangeMovementAnimator>();
            animator->hasDuration = false;
            animator->isMoving = true;
            // Targets stand one unit apart, from x = -12 for the first to x = 11 for the last, and
            // each slides between z = 8 and z = 10.
            animator->fromPosition = {static_cast<float>(i) - 12.0f, 1.0f, 8.0f};
            animator->toPosition = animator->fromPosition + glm::vec3(0.0f, 0.0f, 2.0f);
            animator->movingAnimationDuration = 2.0f;
            Smeltry::Trellin* body = Smeltry::Trellin::Create("Can", object->GetTransform());
            auto* can = body->AddComponent<ShootingRangePracticeSpeedObject>();
            can->collider = body->AddComponent<Smeltry::BoxCollider>();
            target->shootingRangeAnimator = animator;
            target->shootingRangeBulletHitReceiver = can;
            object->SetActive(true);
            wave->shootingRangeTargets.emplace_back(target);
        }
        course->groups.emplace_back(wave);
        // Injection waits until the group and its targets hang under the course, and comes before
        // Init and StartGame.
        container.InjectToTrellin(course->GetTrellin(), true);
        course->Init();
        course->StartGame();
        // Steps until the timer runs, so that the lead-in is not measured. The bound of 72 frames
        // keeps the loop from spinning forever.
        for (int i = 0; i < 72 && !course->IsTimerRunning(); ++i) Smeltry::Application::Step();
        for (int i = 0; i < 10; ++i) Smeltry::Application::Step();  // warm
        // Created after the warm-up, so the allocations of building the scene are not counted.
        Smeltry::Testing::AllocationCounter allocations;
        std::size_t frames = 0;
        for (auto _ : state) {
            Smeltry::Application::Step();
            ++frames;
        }
        state.counters["allocs/frame"] =
            frames > 0 ? static_cast<double>(allocations.Allocations()) / static_cast<double>(frames) : 0.0;
        // Destroyed at once, since no further frame is stepped and the locals they refer to are
        // about to go out of scope.
        Smeltry::Object::DestroyImmediate(course->GetTrellin());
        Smeltry::Object::DestroyImmediate(guns->GetTrellin());
    }
    Smeltry::Application::Shutdown();
}
BENCHMARK(CourseFrameWithTwentyFourMovingTargets);

// Yardstick: the same slides on bare positions and the run's clock.
void CourseFrameYardstick(benchmark::State& state) {
    std::array<glm::vec3, kTargets> positions{};
    float elapsed = 0.0f;
    float runTime = 0.0f;
    Smeltry::Testing::AllocationCounter allocations;
    std::size_t frames = 0;
    for (auto _ : state) {
        // Time advances by a fixed 1/72 s per iteration, however long the iteration really takes.
        elapsed += 1.0f / 72.0f;
        runTime += 1.0f / 72.0f;
        // Folds the time into a phase from 0 up to 1 that repeats every 2 s, the duration given to
        // the animators: at 2.5 s, fmod leaves 0.5 and the phase is 0.25. One eased value serves
        // all targets.
        const float k = VORN::Tween::Easings::Ease::PingPong::Sine(std::fmod(elapsed, 2.0f) / 2.0f);
        for (int i = 0; i < kTargets; ++i)
            positions[static_cast<std::size_t>(i)] = {static_cast<float>(i) - 12.0f, 1.0f, 8.0f + 2.0f * k};
        // Makes the compiler keep the position writes, which nothing else reads; the clock gets
        // the same treatment after the loop.
        benchmark::DoNotOptimize(positions);
        ++frames;
    }
    benchmark::DoNotOptimize(runTime);
    state.counters["allocs/frame"] =
        frames > 0 ? static_cast<double>(allocations.Allocations()) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(CourseFrameYardstick);

// Times a single hit on a board of three rings, setting the board up again between hits with the
// clock stopped.
void BoardHit(benchmark::State& state) {
    Boot();
    {
        Smeltry::Trellin* object = Smeltry::Trellin::Create("Board");
        object->SetActive(false);
        auto* board = object->AddComponent<ShootingRangePracticeTargetBoard>();
        board->collider = object->AddComponent<Smeltry::BoxCollider>();
        board->preHitTransform = Smeltry::Trellin::Create("Whole", object->GetTransform())->GetTransform();
        board->explodedPiecesParent = Smeltry::Trellin::Create("Broken", object->GetTransform());
        // Only the 0.05 ring is the centre one. The lower ends of the score ranges come out as 9,
        // 7 and 4, the values the yardstick's formula gives for the same radii.
        for (float radius : {0.05f, 0.15f, 0.3f}) {
            Smeltry::Trellin* r = Smeltry::Trellin::Create("Ring", board->preHitTransform.Get());
            auto* ring = r->AddComponent<PracticeTargetRing>();
            ring->radius = radius;
            ring->isCenterRing = radius < 0.1f;
            ring->scoreRange = {10.0f, 10.0f - 20.0f * radius};
            ring->rigidbody = r->AddComponent<Smeltry::Rigidbody>();
            board->rings.emplace_back(ring);
        }
        object->SetActive(true);
        float score = 0.0f;
        // Captures the local score by reference, so the board must not report hits after this
        // scope ends; it is destroyed before that.
        board->OnHitCallback = [&score](const TargetHitData& hit) { score += hit.scoreChangeData; };
        Smeltry::RaycastHit hit;
        // Lies 0.1 from the origin, beyond the 0.05 radius and within 0.15; the yardstick uses the
        // same point.
        hit.point = {0.1f, 0.0f, 0.0f};
        hit.normal = {0.0f, 0.0f, -1.0f};
        board->Init();
        Smeltry::Testing::AllocationCounter allocations;
        std::size_t hits = 0;
        for (auto _ : state) {
            board->HandleBulletHit(nullptr, hit);
            // Each hit needs a freshly initialised board, and the pause keeps that Init out of the
            // measured time.
            state.PauseTiming();
            board->Init();
            state.ResumeTiming();
            ++hits;
        }
        benchmark::DoNotOptimize(score);
        state.counters["allocs/hit"] =
            hits > 0 ? static_cast<double>(allocations.Allocations()) / static_cast<double>(hits) : 0.0;
        Smeltry::Object::DestroyImmediate(object);
    }
    Smeltry::Application::Shutdown();
}
BENCHMARK(BoardHit);

// Yardstick: the ring search and the score on bare radii.
void BoardHitYardstick(benchmark::State& state) {
    // Must stay in ascending order, because the search takes the first radius that reaches the
    // point.
    const std::array<float, 3> radii{0.05f, 0.15f, 0.3f};
    const glm::vec3 centre{0.0f};
    const glm::vec3 point{0.1f, 0.0f, 0.0f};
    float score = 0.0f;
    Smeltry::Testing::AllocationCounter allocations;
    std::size_t hits = 0;
    for (auto _ : state) {
        const float distance = glm::distance(point, centre);
        for (float radius : radii) {
            // With a distance of 0.1, radius 0.05 is skipped, 0.15 adds 10 - 3 = 7 and the break
            // keeps 0.3 from scoring too. A point exactly on a radius counts as inside it.
            if (radius < distance) continue;
            score += 10.0f - 20.0f * radius;
            break;
        }
        benchmark::DoNotOptimize(score);
        ++hits;
    }
    state.counters["allocs/hit"] =
        hits > 0 ? static_cast<double>(allocations.Allocations()) / static_cast<double>(hits) : 0.0;
}
BENCHMARK(BoardHitYardstick);

}  // namespace

// Each entry names a benchmark, its yardstick and the counter both of them report. These are plain
// strings, so renaming a function or a counter key means changing it here as well.
int main(int argc, char** argv) {
    return Grimhollow::Bench::RunWithYardsticks(
        argc, argv,
        {{"CourseFrameWithTwentyFourMovingTargets", "CourseFrameYardstick", "allocs/frame"},
         {"BoardHit", "BoardHitYardstick", "allocs/hit"}});
}
