#include "arcade/arcade_score.h"

#include <limits>

namespace Grimhollow::Arcade {

int ArcadeScore::LevelPoints(float bonusPercentage, float remainingTime) {
    if (!(remainingTime > 0.0f)) return 0;
    const float points = bonusPercentage / static_cast<float>(PERCENTAGE_DIVIDER) * remainingTime *
                         static_cast<float>(POINTS_PER_SECOND_MULTIPLIER);
    // Negated so that NaN lands here too.
    if (!(points > 0.0f)) return 0;
    // 2^31 is the first float an int cannot hold.
    if (points >= 2147483648.0f) return std::numeric_limits<int>::max();
    return static_cast<int>(points);
}

int ArcadeScore::AddPoints(int score, int points) {
    if (points > 0 && score > std::numeric_limits<int>::max() - points)
        return std::numeric_limits<int>::max();
    return score + points;
}

}  // namespace Grimhollow::Arcade
