/*
 * Shows random help tips in turn. Awake builds one reusable sequence (fade out, swap the text,
 * fade in) and ChangeText plays it, then sets the timer to call ChangeText again, which keeps the
 * cycle going until OnDestroy stops both.
 */
#include "ingame_ui/summary/level_summary_tips.h"

#include "core/config/tips_config.h"
#include "engine/ui/text.h"
#include "foundation/game_utils/localization_utils.h"
#include "foundation/tween/animation_collection_extensions.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/sequenced_animation.h"
#include "foundation/utils/collection_extensions.h"

namespace Grimhollow::LevelSummary {

namespace C = VORN::Tween::AnimationCollectionExtensions;
using VORN::Tween::Easings::Ease;

LevelSummaryTips::LevelSummaryTips() = default;
LevelSummaryTips::~LevelSummaryTips() = default;

void LevelSummaryTips::Describe(Smeltry::TypeBuilder<LevelSummaryTips>& t) {
    t.Field("tipsConfig", &LevelSummaryTips::tipsConfig);
    t.Field("helpText", &LevelSummaryTips::helpText);
    t.Field("textChangeDelay", &LevelSummaryTips::textChangeDelay);
}

void LevelSummaryTips::Awake() {
    hideShowAnimation = std::make_shared<VORN::Tween::SequencedAnimation>();
    const Smeltry::Ref<LevelSummaryTips> self(this);
    C::Fade(*hideShowAnimation, helpText.Get(), 1.0f, 0.0f, FADE_DURATION, Ease::Sine::InOut);
    // The swap sits between the two fades, 0.2 seconds into the sequence, while the text is fully
    // transparent. The component is looked up through the handle when the step runs and skipped if
    // it is gone.
    C::Invoke(*hideShowAnimation, [self] {
        if (LevelSummaryTips* tips = self.Get()) tips->SetRandomTip();
    });
    C::Fade(*hideShowAnimation, helpText.Get(), 0.0f, 1.0f, FADE_DURATION, Ease::Sine::InOut);
    ChangeText();
}

void LevelSummaryTips::ChangeText() {
    // Aborting first lets the shared sequence start again from the top even if a caller comes in
    // during a fade.
    hideShowAnimation->Abort();
    hideShowAnimation->Play();
    // The delay is read anew on each round, so a changed value counts from the next round.
    timer.SetDuration(textChangeDelay);
    const Smeltry::Ref<LevelSummaryTips> self(this);
    timer.Start([self] {
        if (LevelSummaryTips* tips = self.Get()) tips->ChangeText();
    });
}

void LevelSummaryTips::RefreshTranslation() {
    SetRandomTip();
}

void LevelSummaryTips::SetRandomTip() {
    const Config::TipsConfig* config = tipsConfig.Get();
    Smeltry::Text* text = helpText.Get();
    if (config == nullptr || text == nullptr) return;
    text->SetText(Utils::LocalizationUtils::GetTranslation(
        "Menus/" + VORN::Utils::CollectionExtensions::Random(config->Tips())));
}

void LevelSummaryTips::OnDestroy() {
    timer.Stop();
    // Empty if Awake has not run.
    if (hideShowAnimation) hideShowAnimation->Abort();
}

}  // namespace Grimhollow::LevelSummary
