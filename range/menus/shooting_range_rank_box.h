#pragma once

#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "range/shooting_range_grade_config.h"

namespace Smeltry {
class Image;
class Text;
class Trellin;
}  // namespace Smeltry
namespace Grimhollow::Config {
class ShootingRangeCourseConfig;
}

namespace Grimhollow::ShootingRange {

// A course tile's grade table: the next grade to reach with its target value, and the target of
// every grade from D to A with the grades already reached struck through.
class ShootingRangeRankBox : public Smeltry::Cogwork {
    SMELTRY_TYPE(ShootingRangeRankBox, Smeltry::Cogwork)

  public:
    static constexpr const char* RANK_TIME_LOCALIZATION_ID = "Menus/Rank {0} Time";

    static void Describe(Smeltry::TypeBuilder<ShootingRangeRankBox>& t);

    void InitWithCourseConfig(const Config::ShootingRangeCourseConfig* config);
    std::string GetFormattedScoreValue(float value) const;
    std::string GetFormattedNextRankString(const std::string& rank) const;
    void RefreshTranslation();

    bool IsMaxRank() const { return isMaxRank; }
    bool isInteractable = false;

    // Rows 0 to 3 stand for D, C, B and A.
    std::vector<Smeltry::Ref<Smeltry::Text>> rankValueTexts;
    std::vector<Smeltry::Ref<Smeltry::Trellin>> strikeThroughs;
    std::vector<Smeltry::Ref<Smeltry::Image>> rankImages;
    Smeltry::Color rankImageDarkenedColor{0.5f, 0.5f, 0.5f, 1.0f};
    std::string rankTextColorHex = "#D9551B";
    std::string goldenRankTextColorHex = "#FFD700";
    Smeltry::Ref<Smeltry::Text> nextRankText;
    Smeltry::Ref<Smeltry::Text> nextRankTimeText;

  private:
    ShootingRangeCourseType CourseType() const;

    Smeltry::Ref<Config::ShootingRangeCourseConfig> courseConfig;
    bool isMaxRank = false;
};

}  // namespace Grimhollow::ShootingRange
