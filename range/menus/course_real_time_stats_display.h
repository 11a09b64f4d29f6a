#pragma once

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Text;
}

namespace Grimhollow::ShootingRange {

class AbstractShootingRangeCourse;

// The running course's one live value above the range: the clock of a speed course while it runs,
// the score of an accuracy course after each hit, the damage per second of a quickdraw course.
class CourseRealTimeStatsDisplay : public Smeltry::Cogwork {
    SMELTRY_TYPE(CourseRealTimeStatsDisplay, Smeltry::Cogwork)

  public:
    static constexpr const char* DPS_UNITS = " DPS";
    static constexpr const char* DEFAULT_TIME_VALUE = "--:--.---";
    static constexpr const char* DEFAULT_ACCURACY_VALUE = "-----";
    static constexpr const char* DEFAULT_DPS_VALUE = "-.--";

    static void Describe(Smeltry::TypeBuilder<CourseRealTimeStatsDisplay>& t);

    // Follows the new course; the one before goes with its object.
    void Init(AbstractShootingRangeCourse* course);
    void HandleCourseStarted();
    void HandleCourseEnded();
    void HandleTargetHit();
    void SetDefaultValues();

    Smeltry::Ref<Smeltry::Text> statValueText;

  protected:
    void Update() override;
    void OnDestroy() override;

  private:
    Smeltry::Ref<AbstractShootingRangeCourse> currentCourse;
    bool isCourseRunning = false;
};

}  // namespace Grimhollow::ShootingRange
