#pragma once

#include <memory>
#include <string>

#include "engine/math/color.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Text;
}
namespace Grimhollow::Save {
class ArcadeModeSessionData;
}
namespace VORN::Tween {
class AbstractAnimation;
}

namespace Grimhollow::Arcade {

// A label and a value the level summary shows at two moments; the value fades to the unselected
// colour once it is in.
class ArcadeSummaryDelayedScoreIndicator : public Smeltry::Cogwork {
    SMELTRY_TYPE(ArcadeSummaryDelayedScoreIndicator, Smeltry::Cogwork)

  public:
    static constexpr float COLOR_FADE_DURATION = 0.75f;

    static void Describe(Smeltry::TypeBuilder<ArcadeSummaryDelayedScoreIndicator>& t);

    void Init(const std::string& value);
    std::shared_ptr<VORN::Tween::AbstractAnimation> GetShowLabelAnimation() const {
        return showLabelAnimation;
    }
    std::shared_ptr<VORN::Tween::AbstractAnimation> GetShowValueAnimation() const {
        return showValueAnimation;
    }
    void Hide();

    Smeltry::Ref<Smeltry::Text> labelText;
    Smeltry::Ref<Smeltry::Text> valueText;
    Smeltry::Color unselectedColor = Smeltry::Color(0.6f, 0.6f, 0.6f, 1.0f);

  private:
    std::shared_ptr<VORN::Tween::AbstractAnimation> showLabelAnimation;
    std::shared_ptr<VORN::Tween::AbstractAnimation> showValueAnimation;
};

// The level summary's points counter: the time left turned into points, the bonus applied and the
// points added to the run's total, each step a tween the summary's script plays.
class ArcadeSummaryCurrentScoreIndicator : public Smeltry::Cogwork {
    SMELTRY_TYPE(ArcadeSummaryCurrentScoreIndicator, Smeltry::Cogwork)

  public:
    static constexpr const char* PERCENTAGE_BONUS_PREFIX = "x";
    static constexpr const char* PERCENTAGE_BONUS_SUFFIX = "%";
    static constexpr const char* POINTS_PREFIX = "+";
    static constexpr const char* POINTS_SUFFIX = " pts";
    static constexpr float TICK_UP_ANIMATION_DURATION = 1.0f;
    static constexpr float SHOW_VALUE_DELAY = 0.9f;

    static void Describe(Smeltry::TypeBuilder<ArcadeSummaryCurrentScoreIndicator>& t);

    // The counter as it writes a score ("0001234 pts").
    static std::string ScoreText(float score);
    // The bonus after its x ("x150%", "x112.5%").
    static std::string MultiplierText(float percentage);

    void Init(const Save::ArcadeModeSessionData& run);
    void Hide();
    int PreMissionScore() const { return preMissionScore; }
    int PostMissionScore() const { return postMissionScore; }

    std::shared_ptr<VORN::Tween::AbstractAnimation> GetShowAnimation() const;
    std::shared_ptr<VORN::Tween::AbstractAnimation> GetBonusTimeAnimation() const;
    std::shared_ptr<VORN::Tween::AbstractAnimation> GetBonusMultiplierAnimation() const;
    std::shared_ptr<VORN::Tween::AbstractAnimation> GetBonusToTimeAnimation() const;
    std::shared_ptr<VORN::Tween::AbstractAnimation> GetScoreToTotalAnimation() const;

    Smeltry::Ref<Smeltry::Text> labelText;
    Smeltry::Ref<Smeltry::Text> valueText;
    Smeltry::Ref<Smeltry::Text> additiveTextRemainingTime;
    Smeltry::Ref<Smeltry::Text> additiveTextMultiplier;

  private:
    int preMissionScore = 0;
    int postMissionScore = 0;
    float remainingTime = 0.0f;
    float bonusScorePercentageMultiplier = 100.0f;
};

}  // namespace Grimhollow::Arcade
