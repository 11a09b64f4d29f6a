/*
 * Fills a rank box for one course: the next grade to reach with its target, and four rows of grade
 * targets in which the grades already reached are darkened and struck through.
 * InitWithCourseConfig keeps the config, and the formatting methods take the course type from it.
 * RefreshTranslation rebuilds the next-rank line later from that config and the current save
 * record.
 */
#include "range/menus/shooting_range_rank_box.h"

#include <array>

#include "core/config/shooting_range_course_config.h"
#include "engine/object/exceptions.h"
#include "engine/scene/trellin.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "range/menus/range_menu_format.h"

namespace Grimhollow::ShootingRange {

namespace {
// Row 0 is D and row 3 is A, the order in which the scene's row lists are read. S and F have no
// row of their own.
constexpr std::array<ShootingRangeGrade, 4> kRankBoxRowGrades{ShootingRangeGrade::D, ShootingRangeGrade::C,
                                                              ShootingRangeGrade::B, ShootingRangeGrade::A};

// Scene data may give fewer rows than four.
template <class T>
T* RankBoxRow(const std::vector<Smeltry::Ref<T>>& rows, std::size_t row) {
    return row < rows.size() ? rows[row].Get() : nullptr;
}
}  // namespace

void ShootingRangeRankBox::Describe(Smeltry::TypeBuilder<ShootingRangeRankBox>& t) {
    t.Method("RefreshTranslation", &ShootingRangeRankBox::RefreshTranslation);
}

// The range's boxes darken a reached grade less and name the next one in the hub's orange.
ShootingRangeRankBox::ShootingRangeRankBox() {
    rankImageDarkenedColor = Smeltry::Color(0.5f, 0.5f, 0.5f, 1.0f);
    rankTextColorHex = "#D9551B";
}

ShootingRangeCourseType ShootingRangeRankBox::CourseType() const {
    return MenuFormat::CourseTypeOf(courseConfig.Get());
}

void ShootingRangeRankBox::InitWithCourseConfig(const Config::ShootingRangeCourseConfig* config) {
    Save::ShootingRangeDataEntry record;
    // Without a record the box stays untouched, and any config kept from an earlier call remains
    // in use.
    if (!MenuFormat::TryGetRecord(config, record)) return;
    // Must be stored before any value is formatted: CourseType reads this field, and with a null
    // config it falls back to Speed.
    courseConfig = const_cast<Config::ShootingRangeCourseConfig*>(config);
    const ShootingRangeGradeConfig* grades = MenuFormat::GradesOf(config);
    // Without a grade table every target is 0, and the type falls back to Speed, so the rows show
    // the time for 0.
    auto target = [grades](ShootingRangeGrade grade) {
        return grades != nullptr ? grades->GetGradeBoundaryTargetScore(grade) : 0.0f;
    };
    const ShootingRangeGrade best = record.BestGrade();
    // S is the top grade, so it stands as its own next one and the record is not asked for a
    // target.
    const ShootingRangeGrade next =
        best == ShootingRangeGrade::S ? ShootingRangeGrade::S : record.GetTargetGrade();
    isMaxRank = best == ShootingRangeGrade::S;
    if (Smeltry::Text* text = nextRankTimeText.Get()) text->SetText(GetFormattedScoreValue(target(next)));
    if (Smeltry::Text* text = nextRankText.Get())
        text->SetText(GetFormattedNextRankString(MenuFormat::GradeLetter(next)));
    for (std::size_t row = 0; row < kRankBoxRowGrades.size(); ++row) {
        const ShootingRangeGrade grade = kRankBoxRowGrades[row];
        if (Smeltry::Text* text = RankBoxRow(rankValueTexts, row))
            text->SetText(GetFormattedScoreValue(target(grade)));
        // Better grades have lower numbers, so a row is skipped while the best grade is worse than
        // it. With a best of B, the rows D, C and B are marked and A is left alone; with F, none
        // is.
        if (static_cast<int>(best) > static_cast<int>(grade)) continue;
        if (Smeltry::Image* image = RankBoxRow(rankImages, row)) image->SetColor(rankImageDarkenedColor);
        if (Smeltry::Trellin* strike = RankBoxRow(strikeThroughs, row)) strike->SetActive(true);
    }
    RefreshTranslation();
}

std::string ShootingRangeRankBox::GetFormattedScoreValue(float value) const {
    // The 1 is the number of decimals for Quickdraw values; the other two kinds ignore it.
    return MenuFormat::FormatValue(CourseType(), value, 1);
}

std::string ShootingRangeRankBox::GetFormattedNextRankString(const std::string& rank) const {
    // The three known types share the base class's wording. The switch is there to let any other
    // value fall through to the exception.
    switch (CourseType()) {
        case ShootingRangeCourseType::Speed:
        case ShootingRangeCourseType::Accuracy:
        case ShootingRangeCourseType::Quickdraw:
            return AbstractRankBox::GetFormattedNextRankString(rank);
    }
    throw Smeltry::ArgumentOutOfRangeException("courseType");
}

void ShootingRangeRankBox::RefreshTranslation() {
    Save::ShootingRangeDataEntry record;
    // Before a course has been accepted the kept config is null and the lookup fails, so a call
    // this early changes nothing. The record is read afresh, so a grade gained since then shows in
    // this line, while the rows keep their marks.
    if (!MenuFormat::TryGetRecord(courseConfig.Get(), record)) return;
    const ShootingRangeGrade next =
        record.BestGrade() == ShootingRangeGrade::S ? ShootingRangeGrade::S : record.GetTargetGrade();
    if (Smeltry::Text* text = nextRankText.Get())
        text->SetText(GetFormattedNextRankString(MenuFormat::GradeLetter(next)));
}

}  // namespace Grimhollow::ShootingRange
