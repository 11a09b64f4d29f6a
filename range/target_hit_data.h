#pragma once

namespace Grimhollow::ShootingRange {

// What one hit on a course's target is worth: score to add and seconds to add to the run.
struct TargetHitData {
    float scoreChangeData = 0.0f;
    float timeChangeData = 0.0f;
};

}  // namespace Grimhollow::ShootingRange
