#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/config/shooting_range_course_config.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Save {

// A course grade: a lower value is a better grade.
enum class ShootingRangeGrade : std::int32_t { S = 0, A = 1, B = 2, C = 3, D = 4, F = 5 };
enum class ShootingRangeCourseType : std::int32_t { Speed = 0, Accuracy = 1, Quickdraw = 2 };

// What the save asks of a course's grade configuration (the range's grade records provide it).
class IShootingRangeGradeConfig {
  public:
    virtual ~IShootingRangeGradeConfig() = default;
    virtual ShootingRangeCourseType CourseType() const = 0;
    virtual ShootingRangeGrade GetGrade(float value) const = 0;
};

class ShootingRangeDataEntry {
  public:
    static constexpr float kNoTime = 3599.99f;

    ShootingRangeDataEntry() = default;
    explicit ShootingRangeDataEntry(int id) : courseId(id) {}
    ShootingRangeDataEntry(int id, bool completed, bool unlocked, float score, float time, float dps,
                           ShootingRangeGrade grade)
        : courseId(id),
          isCompleted(completed),
          isUnlocked(unlocked),
          bestScore(score),
          bestTime(time),
          bestDps(dps),
          bestGrade(grade) {}
    int CourseId() const { return courseId; }
    bool IsCompleted() const { return isCompleted; }
    bool IsUnlocked() const { return isUnlocked; }
    float BestScore() const { return bestScore; }
    float BestTime() const { return bestTime; }
    float BestDps() const { return bestDps; }
    ShootingRangeGrade BestGrade() const { return bestGrade; }
    // Re-grades the stored best by the course's grade configuration.
    void UpdateCourseGrade(const Config::ShootingRangeCourseConfig& config);
    void UpdateRecords(const ShootingRangeDataEntry& updated);
    // The next better grade; S stays S.
    ShootingRangeGrade GetTargetGrade() const;
    static void Describe(Smeltry::TypeBuilder<ShootingRangeDataEntry>& t) {
        t.Field("courseId", &ShootingRangeDataEntry::courseId);
        t.Field("isCompleted", &ShootingRangeDataEntry::isCompleted);
        t.Field("isUnlocked", &ShootingRangeDataEntry::isUnlocked);
        t.Field("bestScore", &ShootingRangeDataEntry::bestScore);
        t.Field("bestTime", &ShootingRangeDataEntry::bestTime);
        t.Field("bestDps", &ShootingRangeDataEntry::bestDps);
        t.Field("bestGrade", &ShootingRangeDataEntry::bestGrade);
    }

  private:
    int courseId = 0;
    bool isCompleted = false;
    bool isUnlocked = false;
    float bestScore = 0.0f;
    float bestTime = kNoTime;
    float bestDps = 0.0f;
    ShootingRangeGrade bestGrade = ShootingRangeGrade::F;
};

// The range's access flags and the records per course.
class ShootingRangeCourseData {
  public:
    bool IsUnlocked() const { return isUnlocked; }
    bool HasVisited() const { return hasVisited; }
    void Unlock() { isUnlocked = true; }
    void Visit() { hasVisited = true; }
    void Init(const std::vector<Config::ShootingRangeCourseConfig*>& courseConfigs);
    bool TryGetCourseData(int courseId, ShootingRangeDataEntry& entry) const;
    // A known course takes the updated records; an unknown one joins the lookup at once and the
    // saved list (and with it CoursesAmount and AmountOfAGradesAchieved) at the next save.
    void UpdateCourseRecords(const ShootingRangeDataEntry& updated);
    // Fails with "Previous course does not exist!" for the lowest or an unknown id.
    int GetPreviousCourseId(int courseId) const;
    int CoursesAmount() const { return static_cast<int>(courseDataList.size()); }
    int AmountOfAGradesAchieved() const;
    const std::vector<ShootingRangeDataEntry>& CourseDataList() const { return courseDataList; }

    void OnAfterDeserialize();
    // A course first met in UpdateCourseRecords joins the saved list here, just before the write.
    void OnBeforeSerialize();
    static void Describe(Smeltry::TypeBuilder<ShootingRangeCourseData>& t) {
        t.Field("isUnlocked", &ShootingRangeCourseData::isUnlocked);
        t.Field("hasVisited", &ShootingRangeCourseData::hasVisited);
        t.Field("courseDataList", &ShootingRangeCourseData::courseDataList);
    }

  private:
    // Where the lookup finds a course: in the saved list, or among the courses it gained since the
    // last write.
    struct Slot {
        bool pending = false;
        std::size_t index = 0;
    };
    ShootingRangeDataEntry& At(const Slot& slot) {
        return slot.pending ? pendingCourseData[slot.index] : courseDataList[slot.index];
    }
    const ShootingRangeDataEntry& At(const Slot& slot) const {
        return slot.pending ? pendingCourseData[slot.index] : courseDataList[slot.index];
    }

    bool isUnlocked = false;
    bool hasVisited = false;
    std::vector<ShootingRangeDataEntry> courseDataList;
    std::vector<ShootingRangeDataEntry> pendingCourseData;
    std::unordered_map<int, Slot> lookup;
};

}  // namespace Grimhollow::Save
