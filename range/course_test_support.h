/*
 * Builds a small shooting range in code for the range's tests: registered types, an empty save, a
 * course config with grade boundaries, and courses made of groups of targets. SetUp has to finish
 * before the Make helpers are used, because they read the config and the container it fills.
 * MakeCourse calls MakeWave for each group, MakeWave calls MakeTarget for each target, and
 * dependencies are handed out last, over the finished tree. Tests then hit targets with Shoot and
 * read them back with TargetOf and IsUp.
 */
#pragma once

#include <memory>
#include <vector>

#include "core/config/shooting_range_course_config.h"
#include "core/register_types.h"
#include "core/save/save_game_data.h"
#include "engine/online/online_service.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/raycast_hit.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "foundation/di/dependency_container.h"
#include "foundation/register_types.h"
#include "mission/session/i_player_gun_behaviour_access_service.h"
#include "range/abstract_shooting_range_course.h"
#include "range/register_types.h"
#include "range/shooting_range_grade_config.h"
#include "range/shooting_range_player_gun_behaviour.h"
#include "range/targets/shooting_range_movement_animator.h"
#include "range/targets/shooting_range_practice_speed_object.h"
#include "range/targets/shooting_range_target.h"
#include "range/targets/shooting_range_target_wave.h"

namespace Grimhollow::ShootingRange::Testing {

// Hands a course the range's gun behaviour, as the range's player access service does.
class TestGunAccess final : public Smeltry::Object, public Gameplay::IPlayerGunBehaviourAccessService {
    SMELTRY_TYPE(TestGunAccess, Smeltry::Object)

  public:
    explicit TestGunAccess(Gameplay::AbstractPlayerGunBehaviour* guns = nullptr) : guns(guns) {}
    Gameplay::AbstractPlayerGunBehaviour* GunBehaviour() const override { return guns.Get(); }
    Smeltry::Ref<Gameplay::AbstractPlayerGunBehaviour> guns;
};

// Frames of 1/8 s keep the course's waits exact. A new game in the save, a range gun behaviour
// without hands (a course with no guns in its loadout gives none), and groups of speed objects that
// stand until they are shot.
class CourseFixture : public Smeltry::Testing::EngineFixture {
  protected:
    Smeltry::ApplicationSettings MakeSettings() const override {
        // Keeps the base settings and changes only the frame length. 0.125 has an exact binary
        // form, so eight frames add up to exactly 1 s with no rounding.
        Smeltry::ApplicationSettings s = EngineFixture::MakeSettings();
        s.frameDelta = 0.125f;
        return s;
    }
    void SetUp() override {
        EngineFixture::SetUp();
        // Registration comes before the first component is made further down. TestGunAccess exists
        // only for the tests, so it is added to the registry by hand.
        RegisterFoundationTypes();
        RegisterCoreTypes();
        RegisterShootingRangeTypes();
        Smeltry::TypeRegistry::Instance().Register<TestGunAccess>();
        grades = std::make_unique<ShootingRangeGradeConfig>();
        config = std::make_unique<Config::ShootingRangeCourseConfig>();
        // The save is in place before the gun behaviour is created, so whatever reads it from here
        // on finds a new game.
        NewGame();
        guns = Smeltry::Trellin::Create("Rig")->AddComponent<ShootingRangePlayerGunBehaviour>();
        access = std::make_unique<TestGunAccess>(guns);
        container = std::make_unique<Sockwell::DependencyContainer>();
        // The container is given a raw pointer; the fixture keeps ownership through access.
        container->Add(access.get());
        // The boundaries run from S at 2 to D at 10, two apart. No course type is set here; a test
        // that needs a certain one calls SetCourseType on grades.
        grades->SetGradeBoundaries(
            {GradeBoundary(ShootingRangeGrade::S, 2), GradeBoundary(ShootingRangeGrade::A, 4),
             GradeBoundary(ShootingRangeGrade::B, 6), GradeBoundary(ShootingRangeGrade::C, 8),
             GradeBoundary(ShootingRangeGrade::D, 10)});
        config->SetCourseId(7);
        config->SetCourseName("Practice");
        config->SetLeaderboardApiName("range_practice");
        config->SetGradeConfig(grades.get());
        // Boards answer once the platform has started, as the core scene starts it.
        auto online = Smeltry::OnlineService::Initialize();
        // The limit of 100 makes a platform that does not answer fail the test instead of hanging
        // it. A failed ASSERT in SetUp also keeps the test body from running.
        ASSERT_TRUE(RunUntil([&online] { return online.IsAnswered(); }, 100));
    }
    void TearDown() override {
        // The container was handed a raw pointer to access, and config one to grades, so the
        // container goes before access and config before grades.
        container.reset();
        access.reset();
        config.reset();
        grades.reset();
        Save::SaveGameData::ResetInstance();
        EngineFixture::TearDown();
    }

    // Replaces the current save with one read from an empty JSON object, so progress from an
    // earlier step does not carry over. A test may call it again to start afresh.
    void NewGame() {
        Save::SaveGameData::ResetInstance();
        Save::SaveGameData::Instance()->LoadFromText("{}");
    }

    // A target whose speed object breaks at its first hit and never leaves by itself.
    ShootingRangeTarget* MakeTarget(Smeltry::Trellin* parent) {
        // The target and its animator share one object, while the speed object and its collider
        // sit on a child, Body. That child can be switched off without touching the target itself.
        Smeltry::Trellin* object = Smeltry::Trellin::Create("Target", parent->GetTransform());
        auto* target = object->AddComponent<ShootingRangeTarget>();
        auto* animator = object->AddComponent<ShootingRangeMovementAnimator>();
        animator->hasDuration = false;
        Smeltry::Trellin* body = Smeltry::Trellin::Create("Body", object->GetTransform());
        auto* receiver = body->AddComponent<ShootingRangePracticeSpeedObject>();
        receiver->collider = body->AddComponent<Smeltry::BoxCollider>();
        target->shootingRangeAnimator = animator;
        target->shootingRangeBulletHitReceiver = receiver;
        return target;
    }
    // The targets become children of the wave's object. A count of zero gives a wave with no
    // targets.
    ShootingRangeTargetWave* MakeWave(Smeltry::Trellin* parent, int targets, float additionalDelay = 0.0f) {
        auto* wave = Smeltry::Trellin::Create("Group", parent->GetTransform())
                         ->AddComponent<ShootingRangeTargetWave>();
        wave->additionalDelay = additionalDelay;
        for (int i = 0; i < targets; ++i)
            wave->shootingRangeTargets.emplace_back(MakeTarget(wave->GetTrellin()));
        return wave;
    }
    // Makes one group for each entry of groupSizes: {2, 3} gives group 0 two targets and group 1
    // three. Only group 0 gets firstAdditionalDelay. The course is neither initialized nor started
    // here; the test calls Init and StartGame itself.
    template <class Course>
    Course* MakeCourse(std::vector<int> groupSizes, float firstAdditionalDelay = 0.0f) {
        auto* course = Smeltry::Trellin::Create("Course")->AddComponent<Course>();
        course->courseConfig = config.get();
        for (std::size_t i = 0; i < groupSizes.size(); ++i) {
            course->groups.emplace_back(
                MakeWave(course->GetTrellin(), groupSizes[i], i == 0 ? firstAdditionalDelay : 0.0f));
        }
        // Runs after the groups and targets are attached, so the whole tree exists when
        // dependencies are handed out.
        container->InjectToTrellin(course->GetTrellin(), true);
        return course;
    }
    // Hands the hit straight to the receiver, with no bullet or raycast involved. The target must
    // carry a practice speed object, as those from MakeTarget do; the cast gives null for any
    // other kind of receiver.
    static void Shoot(ShootingRangeTarget& target) {
        auto* receiver = dynamic_cast<ShootingRangePracticeSpeedObject*>(target.Receiver());
        Smeltry::RaycastHit hit;
        hit.normal = {0.0f, 0.0f, -1.0f};
        receiver->TakeHit(1.0f, hit);
    }
    // Both indices count from zero and must be in range, so group 1, index 0 is the first target
    // of the second group.
    static ShootingRangeTarget& TargetOf(const AbstractShootingRangeCourse& course, int group, int index) {
        return *course.Groups()[static_cast<std::size_t>(group)]
                    ->shootingRangeTargets[static_cast<std::size_t>(index)];
    }
    static bool IsUp(const ShootingRangeTarget& target) {
        return target.Receiver()->GetTrellin()->ActiveSelf();
    }

    std::unique_ptr<ShootingRangeGradeConfig> grades;
    std::unique_ptr<Config::ShootingRangeCourseConfig> config;
    // Belongs to the Rig object in the scene, so TearDown does not release it.
    ShootingRangePlayerGunBehaviour* guns = nullptr;
    std::unique_ptr<TestGunAccess> access;
    std::unique_ptr<Sockwell::DependencyContainer> container;
};

}  // namespace Grimhollow::ShootingRange::Testing
