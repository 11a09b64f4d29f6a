/*
 * Keeps the shooting range records in two lists behind one lookup by course id: the saved list,
 * and a pending one for courses met since the last write. A slot in the lookup names the list and
 * the index, so entries are appended and not reordered. Loading rebuilds the lookup, Init adds the
 * configured courses and grades completed ones again, and saving moves the pending entries into
 * the saved list.
 */
#include "core/save/shooting_range_course_data.h"

#include <algorithm>

#include "engine/object/debug.h"
#include "engine/object/exceptions.h"

namespace Grimhollow::Save {

void ShootingRangeDataEntry::UpdateCourseGrade(const Config::ShootingRangeCourseConfig& config) {
    // A dynamic_cast of null yields null, so a course with no grade asset and one with an asset of
    // another type both stop at the check below.
    const auto* grades = dynamic_cast<const IShootingRangeGradeConfig*>(config.GradeConfig().Get());
    if (grades == nullptr) return;  // a course without grades keeps what it has
    switch (grades->CourseType()) {
        case ShootingRangeCourseType::Speed:
            bestGrade = grades->GetGrade(bestTime);
            return;
        case ShootingRangeCourseType::Accuracy:
            bestGrade = grades->GetGrade(bestScore);
            return;
        case ShootingRangeCourseType::Quickdraw:
            bestGrade = grades->GetGrade(bestDps);
            return;
    }
    throw Smeltry::ArgumentOutOfRangeException("CourseType");
}

// Overwrites all but the course id without comparing, so a lower score replaces a higher one; the
// caller decides what counts as best.
void ShootingRangeDataEntry::UpdateRecords(const ShootingRangeDataEntry& updated) {
    isCompleted = updated.isCompleted;
    isUnlocked = updated.isUnlocked;
    bestScore = updated.bestScore;
    bestTime = updated.bestTime;
    bestDps = updated.bestDps;
    bestGrade = updated.bestGrade;
}

ShootingRangeGrade ShootingRangeDataEntry::GetTargetGrade() const {
    // One less is one grade better: B (2) gives 1, A. The cap treats values above 5 as F, so 9
    // gives 4, D.
    const int value = static_cast<int>(bestGrade);
    return value <= 0 ? ShootingRangeGrade::S : static_cast<ShootingRangeGrade>(std::min(value, 5) - 1);
}

void ShootingRangeCourseData::OnAfterDeserialize() {
    lookup.clear();
    pendingCourseData.clear();
    std::vector<ShootingRangeDataEntry> unique;
    for (const ShootingRangeDataEntry& entry : courseDataList) {
        // The first record of an id wins. The size is read before the push, so it is the index the
        // entry gets: ids 1, 2, 1 leave slots 0 and 1.
        if (lookup.try_emplace(entry.CourseId(), Slot{false, unique.size()}).second) {
            unique.push_back(entry);
        } else {
            Smeltry::Debug::LogWarning("Dropping a second record for course " +
                                       std::to_string(entry.CourseId()));
        }
    }
    courseDataList = std::move(unique);
}

void ShootingRangeCourseData::OnBeforeSerialize() {
    for (ShootingRangeDataEntry& entry : pendingCourseData) {
        // The slot moves along with its entry: with two saved courses, a pending one at index 0 is
        // found at saved index 2 from here on.
        lookup[entry.CourseId()] = Slot{false, courseDataList.size()};
        courseDataList.push_back(std::move(entry));
    }
    pendingCourseData.clear();
}

void ShootingRangeCourseData::Init(const std::vector<Config::ShootingRangeCourseConfig*>& courseConfigs) {
    for (const Config::ShootingRangeCourseConfig* config : courseConfigs) {
        if (config == nullptr) continue;
        auto it = lookup.find(config->CourseId());
        if (it == lookup.end()) {
            it = lookup.emplace(config->CourseId(), Slot{false, courseDataList.size()}).first;
            courseDataList.emplace_back(config->CourseId());
        }
        // Taken after emplace_back, which may reallocate the list and would invalidate an earlier
        // reference.
        ShootingRangeDataEntry& entry = At(it->second);
        if (entry.IsCompleted()) entry.UpdateCourseGrade(*config);
    }
}

bool ShootingRangeCourseData::TryGetCourseData(int courseId, ShootingRangeDataEntry& entry) const {
    const auto it = lookup.find(courseId);
    if (it == lookup.end()) return false;
    entry = At(it->second);
    return true;
}

void ShootingRangeCourseData::UpdateCourseRecords(const ShootingRangeDataEntry& updated) {
    const auto it = lookup.find(updated.CourseId());
    if (it != lookup.end()) {
        At(it->second).UpdateRecords(updated);
        return;
    }
    lookup.emplace(updated.CourseId(), Slot{true, pendingCourseData.size()});
    pendingCourseData.push_back(updated);
}

int ShootingRangeCourseData::GetPreviousCourseId(int courseId) const {
    // The lookup has no order, so the ids are sorted first. With 1, 2 and 5 known, pending ones
    // included, 5 gives 2.
    std::vector<int> ids;
    for (const auto& [id, index] : lookup) ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    const auto it = std::find(ids.begin(), ids.end(), courseId);
    if (it == ids.end() || it == ids.begin()) {
        throw Smeltry::InvalidOperationException("Previous course does not exist!");
    }
    return *(it - 1);
}

int ShootingRangeCourseData::AmountOfAGradesAchieved() const {
    return static_cast<int>(
        std::count_if(courseDataList.begin(), courseDataList.end(), [](const auto& entry) {
            return entry.BestGrade() == ShootingRangeGrade::A || entry.BestGrade() == ShootingRangeGrade::S;
        }));
}

}  // namespace Grimhollow::Save
