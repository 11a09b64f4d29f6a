#pragma once

#include <string>

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "hub/mission_select/rank_box.h"
#include "range/shooting_range_grade_config.h"

namespace Grimhollow::Config {
class ShootingRangeCourseConfig;
}

namespace Grimhollow::ShootingRange {

// A course tile's grade table on mission select's rank box: the next grade to reach with its
// target value, and the target of every grade from D to A with the grades already reached struck
// through; under the pointer it grows as a mission's box does.
class ShootingRangeRankBox : public Hub::MissionSelect::AbstractRankBox {
    SMELTRY_TYPE(ShootingRangeRankBox, Hub::MissionSelect::AbstractRankBox)

  public:
    static constexpr const char* RANK_TIME_LOCALIZATION_ID = "Menus/Rank {0} Time";

    static void Describe(Smeltry::TypeBuilder<ShootingRangeRankBox>& t);

    ShootingRangeRankBox();

    void InitWithCourseConfig(const Config::ShootingRangeCourseConfig* config);
    std::string GetFormattedScoreValue(float value) const;
    std::string GetFormattedNextRankString(const std::string& rank) const override;
    void RefreshTranslation();

  private:
    ShootingRangeCourseType CourseType() const;

    Smeltry::Ref<Config::ShootingRangeCourseConfig> courseConfig;
};

}  // namespace Grimhollow::ShootingRange
