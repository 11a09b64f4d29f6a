/*
 * Writes the level summary's score texts and builds the tweens that reveal them and count them up.
 * Both indicators need Init first: the delayed one builds its two animations there and later hands
 * them out, while the points counter only stores its numbers there and builds a new animation on
 * each getter call. The counter's animations share those stored numbers, so the time bonus step
 * ends on the value from which the multiplier step starts. They are meant to play in that order,
 * with the count to the new total last.
 */
#include "arcade/arcade_summary_score_indicators.h"

#include <fmt/format.h>

#include "arcade/arcade_score.h"
#include "core/save/current_session_data.h"
#include "engine/ui/text.h"
#include "foundation/tween/animation_collection_extensions.h"
#include "foundation/tween/common_animations.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/paralleled_animation.h"
#include "foundation/tween/sequenced_animation.h"

namespace Grimhollow::Arcade {

namespace {

namespace C = VORN::Tween::AnimationCollectionExtensions;
using Utils::Animation::CommonAnimations;
using VORN::Tween::Easings::Ease;

// Accepts null, so Hide works on an indicator with a text left unassigned.
void SetIndicatorTextEnabled(Smeltry::Text* text, bool enabled) {
    if (text != nullptr) text->SetEnabled(enabled);
}

// A number counted from one value to another on a text, as `write` writes it.
void AddCount(VORN::Tween::AnimationCollection& collection, const Smeltry::Ref<Smeltry::Text>& text,
              float from, float to, std::string (*write)(float)) {
    // The lambda holds its own copy of the reference and resolves it on each step, so it depends
    // neither on the caller's variable nor on the text still being there. The count is added even
    // when the text is missing, which keeps the length of the whole animation the same.
    C::Custom(
        collection,
        [text, write](float value) {
            if (Smeltry::Text* t = text.Get()) t->SetText(write(value));
        },
        from, to, ArcadeSummaryCurrentScoreIndicator::TICK_UP_ANIMATION_DURATION, &Ease::Circ::Out);
}

std::string AddedPointsText(float points) {
    // Rounds to whole points while counting, so 1234.4 reads "+1234".
    return fmt::format("{}{:.0f}", ArcadeSummaryCurrentScoreIndicator::POINTS_PREFIX, points);
}

std::string CounterText(float score) {
    return ArcadeSummaryCurrentScoreIndicator::ScoreText(score);
}

}  // namespace

void ArcadeSummaryDelayedScoreIndicator::Describe(
    Smeltry::TypeBuilder<ArcadeSummaryDelayedScoreIndicator>& t) {
    t.Field("labelText", &ArcadeSummaryDelayedScoreIndicator::labelText);
    t.Field("valueText", &ArcadeSummaryDelayedScoreIndicator::valueText);
    t.Field("unselectedColor", &ArcadeSummaryDelayedScoreIndicator::unselectedColor);
}

// A missing text leaves its animation unbuilt, so after a first Init the matching getter returns
// null and the caller has to expect that.
void ArcadeSummaryDelayedScoreIndicator::Init(const std::string& value) {
    if (Smeltry::Text* text = valueText.Get()) text->SetText(value);
    if (Smeltry::Text* label = labelText.Get()) showLabelAnimation = CommonAnimations::FadeIn(label);
    if (Smeltry::Text* text = valueText.Get()) {
        // A sequence, so the dimming to the unselected colour starts only after the fade-in has
        // ended; run together, the two would overlap on the same text.
        auto sequence = std::make_shared<VORN::Tween::SequencedAnimation>();
        sequence->Add(CommonAnimations::FadeIn(text));
        C::ColorFadeTo(*sequence, text, unselectedColor, COLOR_FADE_DURATION);
        showValueAnimation = sequence;
    }
}

void ArcadeSummaryDelayedScoreIndicator::Hide() {
    SetIndicatorTextEnabled(labelText.Get(), false);
    SetIndicatorTextEnabled(valueText.Get(), false);
}

void ArcadeSummaryCurrentScoreIndicator::Describe(
    Smeltry::TypeBuilder<ArcadeSummaryCurrentScoreIndicator>& t) {
    t.Field("labelText", &ArcadeSummaryCurrentScoreIndicator::labelText);
    t.Field("valueText", &ArcadeSummaryCurrentScoreIndicator::valueText);
    t.Field("additiveTextRemainingTime", &ArcadeSummaryCurrentScoreIndicator::additiveTextRemainingTime);
    t.Field("additiveTextMultiplier", &ArcadeSummaryCurrentScoreIndicator::additiveTextMultiplier);
}

std::string ArcadeSummaryCurrentScoreIndicator::ScoreText(float score) {
    // Seven is a minimum width: 12345678 is written in full as "12345678 pts". A float holds whole
    // numbers exactly only up to 16777216, so larger scores can show slightly off.
    return fmt::format("{:07.0f}{}", score, POINTS_SUFFIX);
}

std::string ArcadeSummaryCurrentScoreIndicator::MultiplierText(float percentage) {
    return fmt::format("{}{}{}", PERCENTAGE_BONUS_PREFIX, percentage, PERCENTAGE_BONUS_SUFFIX);
}

// Has to run while the run still holds the score from before this level, because the level's
// points are added on top of it here. The run itself is not changed.
void ArcadeSummaryCurrentScoreIndicator::Init(const Save::ArcadeModeSessionData& run) {
    remainingTime = run.RemainingTime();
    bonusScorePercentageMultiplier = run.CurrentBonusPercentage();
    preMissionScore = run.Score();
    // Uses the time and bonus stored just above, so those assignments must stay first.
    postMissionScore = ArcadeScore::AddPoints(
        preMissionScore, ArcadeScore::LevelPoints(bonusScorePercentageMultiplier, remainingTime));
    if (Smeltry::Text* text = valueText.Get()) text->SetText(ScoreText(static_cast<float>(preMissionScore)));
    if (Smeltry::Text* text = additiveTextRemainingTime.Get())
        text->SetText(std::string(POINTS_PREFIX) + "0");
    if (Smeltry::Text* text = additiveTextMultiplier.Get())
        text->SetText(MultiplierText(bonusScorePercentageMultiplier));
}

// Leaves the two additive texts as they are.
void ArcadeSummaryCurrentScoreIndicator::Hide() {
    SetIndicatorTextEnabled(labelText.Get(), false);
    SetIndicatorTextEnabled(valueText.Get(), false);
}

// Label and value fade in together; with neither assigned the result is an empty animation, not
// null.
std::shared_ptr<VORN::Tween::AbstractAnimation> ArcadeSummaryCurrentScoreIndicator::GetShowAnimation() const {
    auto parallel = std::make_shared<VORN::Tween::ParalleledAnimation>();
    for (Smeltry::Text* text : {labelText.Get(), valueText.Get()})
        if (text != nullptr) parallel->Add(CommonAnimations::FadeIn(text));
    return parallel;
}

std::shared_ptr<VORN::Tween::AbstractAnimation> ArcadeSummaryCurrentScoreIndicator::GetBonusTimeAnimation()
    const {
    auto sequence = std::make_shared<VORN::Tween::SequencedAnimation>();
    C::Wait(*sequence, SHOW_VALUE_DELAY);
    if (Smeltry::Text* text = additiveTextRemainingTime.Get())
        C::Fade(*sequence, text, 0.0f, 1.0f, TICK_UP_ANIMATION_DURATION, &Ease::Sine::Out);
    // Counts from the seconds left to a thousand points per second: 12 seconds run from "+12" to
    // "+12000". It follows the wait and the fade, so the text is fully visible before its number
    // moves.
    AddCount(*sequence, additiveTextRemainingTime, remainingTime, remainingTime * 1000.0f, &AddedPointsText);
    return sequence;
}

std::shared_ptr<VORN::Tween::AbstractAnimation>
ArcadeSummaryCurrentScoreIndicator::GetBonusMultiplierAnimation() const {
    // Has no count, since Init has already written the final percentage.
    auto sequence = std::make_shared<VORN::Tween::SequencedAnimation>();
    C::Wait(*sequence, SHOW_VALUE_DELAY);
    if (Smeltry::Text* text = additiveTextMultiplier.Get())
        C::Fade(*sequence, text, 0.0f, 1.0f, TICK_UP_ANIMATION_DURATION, &Ease::Sine::Out);
    return sequence;
}

std::shared_ptr<VORN::Tween::AbstractAnimation> ArcadeSummaryCurrentScoreIndicator::GetBonusToTimeAnimation()
    const {
    auto parallel = std::make_shared<VORN::Tween::ParalleledAnimation>();
    if (Smeltry::Text* text = additiveTextMultiplier.Get())
        C::ScaleX(*parallel, text->GetTransform(), 1.0f, 0.0f, 0.25f, &Ease::Circ::Out);
    const float points = remainingTime * 1000.0f;
    // The percentage scales the points instead of adding to them: 12000 at 150 ends on 18000, 100
    // leaves the number unchanged, and less than 100 counts down. The multiplier text collapses in
    // the first quarter second of this one-second count.
    AddCount(*parallel, additiveTextRemainingTime, points, points * (bonusScorePercentageMultiplier / 100.0f),
             &AddedPointsText);
    return parallel;
}

std::shared_ptr<VORN::Tween::AbstractAnimation> ArcadeSummaryCurrentScoreIndicator::GetScoreToTotalAnimation()
    const {
    auto parallel = std::make_shared<VORN::Tween::ParalleledAnimation>();
    if (Smeltry::Text* text = additiveTextRemainingTime.Get())
        C::ScaleX(*parallel, text->GetTransform(), 1.0f, 0.0f, 0.25f, &Ease::Circ::Out);
    // Ends on the total worked out in Init, not on the number shown in the additive text, so
    // display rounding never reaches the final score.
    AddCount(*parallel, valueText, static_cast<float>(preMissionScore), static_cast<float>(postMissionScore),
             &CounterText);
    return parallel;
}

}  // namespace Grimhollow::Arcade
