/*
 * Turns a course's config and its raw numbers into the strings the range menus print. Neither
 * function keeps any state.
 */
#include "range/menus/range_menu_format.h"

#include <fmt/format.h>

#include "engine/object/exceptions.h"
#include "foundation/game_utils/localization_utils.h"
#include "foundation/game_utils/time_format_tool.h"

namespace Grimhollow::ShootingRange::MenuFormat {

std::string CourseName(const Config::ShootingRangeCourseConfig& config) {
    std::string name = Utils::LocalizationUtils::GetTranslation("Menus/" + config.CourseNameLocalizationId());
    // The first "{0}" alone is replaced; a translation without one is returned unchanged, leaving
    // the suffix out.
    const std::string::size_type slot = name.find("{0}");
    if (slot != std::string::npos) name.replace(slot, 3, config.CourseNameSuffix());
    return name;
}

std::string FormatValue(ShootingRangeCourseType type, float value, int dpsDecimals) {
    switch (type) {
        case ShootingRangeCourseType::Speed:
            return Utils::TimeFormatTool::FormatTime(value);
        case ShootingRangeCourseType::Accuracy:
            // Zero-padded to five characters without decimals, so 1234 reads "01234"; a longer
            // number is not cut.
            return fmt::format("{:05.0f}", value);
        case ShootingRangeCourseType::Quickdraw:
            return fmt::format("{:.{}f}", value, dpsDecimals);
    }
    throw Smeltry::ArgumentOutOfRangeException("courseType");
}

}  // namespace Grimhollow::ShootingRange::MenuFormat
