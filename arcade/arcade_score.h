#pragma once

namespace Grimhollow::Arcade {

// How a completed arcade level turns the seconds left on the run's countdown into points.
class ArcadeScore {
  public:
    static constexpr int PERCENTAGE_DIVIDER = 100;
    static constexpr int POINTS_PER_SECOND_MULTIPLIER = 1000;

    // bonus / 100 x remaining x 1000 in 32-bit floats, in that order, truncated toward zero. A
    // completed level never takes points away, so time below zero (or a bonus that would make the
    // points negative) gives 0; a value beyond what an int holds saturates.
    static int LevelPoints(float bonusPercentage, float remainingTime);
    // The run's score after adding `points`, saturating at the largest int.
    static int AddPoints(int score, int points);
};

}  // namespace Grimhollow::Arcade
