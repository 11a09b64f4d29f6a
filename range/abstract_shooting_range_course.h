#pragma once

#include <vector>

#include "engine/async/task.h"
#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"
#include "foundation/update/timer.h"
#include "range/shooting_range_grade_config.h"
#include "range/target_hit_data.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}
namespace Grimhollow::Config {
class ShootingRangeCourseConfig;
class UnlockConfig;
}  // namespace Grimhollow::Config
namespace Grimhollow::Gameplay {
class IPlayerGunBehaviourAccessService;
class LoadoutService;
namespace Weapons {
class Gun;
}
}  // namespace Grimhollow::Gameplay

namespace Grimhollow::ShootingRange {

class ShootingRangePlayerGunBehaviour;
class ShootingRangeTargetWave;

// One timed run through the course's groups with the course's fixed guns: the targets' reports add
// up to the run's score and time, the run is graded, the bests are kept in the save, a good enough
// run grants the course's unlock once, and the result goes to the course's board.
class AbstractShootingRangeCourse : public Smeltry::Cogwork {
    SMELTRY_TYPE(AbstractShootingRangeCourse, Smeltry::Cogwork)

  public:
    static constexpr float INITIAL_GUN_FIRE_DELAY = 0.75f;
    static constexpr const char* kNoRangeGunBehaviourMessage =
        "ShootingRangePlayerGunBehaviour does not exist!";

    static void Describe(Smeltry::TypeBuilder<AbstractShootingRangeCourse>& t);

    AbstractShootingRangeCourse();
    ~AbstractShootingRangeCourse() override;

    // Loads the stored records and finds the range's gun behaviour; throws without one.
    void Init();
    virtual void StartGame();
    virtual void GiveUp();
    void ResetEverything();
    // Marks the course available and writes its records.
    void Unlock();
    void UpdateSaveData();

    const Config::ShootingRangeCourseConfig* CourseConfig() const { return courseConfig.Get(); }
    const Config::UnlockConfig* UnlockConfig() const { return unlockConfig.Get(); }
    // The kind the course's grade configuration names; Speed without one.
    ShootingRangeCourseType CourseType() const;
    const ShootingRangeGradeConfig* GradeConfig() const;
    const std::vector<ShootingRangeGrade>& NewlyBeatenGrades() const { return newlyBeatenGrades; }

    bool IsTimerRunning() const { return isTimerRunning; }
    float RunScore() const { return runScore; }
    float RunTime() const { return runTime; }
    float RunDps() const { return runDps; }
    float BestScore() const { return bestScore; }
    float BestTime() const { return bestTime; }
    float BestDps() const { return bestDps; }
    ShootingRangeGrade RunGrade() const { return runGrade; }
    ShootingRangeGrade BestGrade() const { return bestGrade; }
    bool IsUnlocked() const { return isUnlocked; }
    bool IsCompleted() const { return isCompleted; }
    int CurrentGroupIndex() const { return currentGroupIndex; }
    Gameplay::Weapons::Gun* CurrentGun() const { return currentGun.Get(); }
    const std::vector<Smeltry::Ref<ShootingRangeTargetWave>>& Groups() const { return groups; }
    float DelayBetweenGroups() const { return delayBetweenGroups; }

    Smeltry::Event<> OnCourseStarted;
    Smeltry::Event<> OnTargetHit;
    Smeltry::Event<> OnGroupFinished;
    Smeltry::Event<ShootingRangeGrade> OnGradeChanged;
    Smeltry::Event<> OnCourseFinished;
    Smeltry::Event<> OnCourseGivenUp;

    // The course's configuration and groups; content sets them, tests build them.
    Smeltry::Ref<Config::ShootingRangeCourseConfig> courseConfig;
    Smeltry::Ref<Config::UnlockConfig> unlockConfig;
    std::vector<Smeltry::Ref<ShootingRangeTargetWave>> groups;
    float delayBetweenGroups = 3.0f;

  protected:
    void Update() override;
    void OnDestroy() override;

    // The graded value of this run and of the stored best.
    virtual float RunValue() const = 0;
    virtual bool TryUpdateBestScore() = 0;
    virtual void UpdateRunGrade() = 0;
    virtual void UpdateBestGrade() = 0;
    virtual Smeltry::Task<> PostLeaderboardScores() = 0;
    virtual void RequestStartCurrentGroup();
    virtual void StartCurrentGroup();
    virtual void CheckGameFinished();
    virtual void HandleGameFinished();

    // The value times 1000, truncated toward zero, posted with the course's loadout.
    Smeltry::Task<> PostScore(float value);
    void HandleTargetHit(const TargetHitData& hit);
    void HandleGroupFinished();
    ShootingRangeGrade GradeOf(float value) const;
    ShootingRangePlayerGunBehaviour* RangeGunBehaviour() const;

    Smeltry::Ref<Gameplay::LoadoutService> loadoutService;
    Smeltry::Ref<Gameplay::IPlayerGunBehaviourAccessService> gunBehaviourAccessService;
    Smeltry::Ref<ShootingRangePlayerGunBehaviour> shootingRangePlayerGunBehaviour;
    Smeltry::Ref<Gameplay::Weapons::Gun> currentGun;

    bool isTimerRunning = false;
    float runScore = 0.0f;
    float runTime = 0.0f;
    float runDps = 0.0f;
    float bestScore = 0.0f;
    float bestTime = Save::ShootingRangeDataEntry::kNoTime;
    float bestDps = 0.0f;
    ShootingRangeGrade runGrade = ShootingRangeGrade::F;
    ShootingRangeGrade bestGrade = ShootingRangeGrade::F;
    bool hasBegun = false;
    int currentGroupIndex = 0;
    VORN::Utils::Timer delayTimer{0.0f};
    VORN::Utils::Timer gunShootDelayTimer{0.0f};
    std::vector<ShootingRangeGrade> newlyBeatenGrades;
    bool isUnlocked = false;
    bool isCompleted = false;

  private:
    Smeltry::Task<> HandleGameFinishedAsync();
    // Appends the grades this run beat for the first time; true when the best grade changed.
    bool UpdateBestGradeFromRun();
    void LoadStoredRecords();
};

// Graded by the run's time: lower is better.
class SpeedShootingRangeCourse : public AbstractShootingRangeCourse {
    SMELTRY_TYPE(SpeedShootingRangeCourse, AbstractShootingRangeCourse)

  public:
    static void Describe(Smeltry::TypeBuilder<SpeedShootingRangeCourse>&) {}

  protected:
    float RunValue() const override { return runTime; }
    bool TryUpdateBestScore() override;
    void UpdateRunGrade() override { runGrade = GradeOf(runTime); }
    void UpdateBestGrade() override { bestGrade = GradeOf(bestTime); }
    Smeltry::Task<> PostLeaderboardScores() override { return PostScore(runTime); }
};

// Graded by the run's score: higher is better.
class AccuracyShootingRangeCourse : public AbstractShootingRangeCourse {
    SMELTRY_TYPE(AccuracyShootingRangeCourse, AbstractShootingRangeCourse)

  public:
    static void Describe(Smeltry::TypeBuilder<AccuracyShootingRangeCourse>&) {}

  protected:
    float RunValue() const override { return runScore; }
    bool TryUpdateBestScore() override;
    void UpdateRunGrade() override { runGrade = GradeOf(runScore); }
    void UpdateBestGrade() override { bestGrade = GradeOf(bestScore); }
    Smeltry::Task<> PostLeaderboardScores() override { return PostScore(runScore); }
};

}  // namespace Grimhollow::ShootingRange
