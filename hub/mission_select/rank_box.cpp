/*
 * Runs a box that grows under the pointer to list the rank times and shrinks when the pointer
 * leaves. AbstractRankBox swaps two canvases and plays one of two height animations; pointer
 * events start them, and each animation checks at its end whether the pointer has moved in or out
 * meanwhile. MissionRankBox fills the texts and marks from a mission's rank times and the player's
 * best time. Awake has to create the animations before any open, close or pointer call, since
 * those use them unchecked.
 */
#include "hub/mission_select/rank_box.h"

#include "core/config/mission_config.h"
#include "core/config/mission_rank.h"
#include "core/save/mission_config_extensions.h"
#include "engine/scene/trellin.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "foundation/game_utils/localization_utils.h"
#include "foundation/game_utils/time_format_tool.h"
#include "foundation/tween/custom_animation.h"
#include "foundation/tween/ease.h"
#include "hub/ui/canvas_animator.h"

namespace Grimhollow::Hub::MissionSelect {

namespace {

void SetObjectActive(const Smeltry::Ref<Smeltry::Trellin>& object, bool active) {
    if (Smeltry::Trellin* found = object.Get()) found->SetActive(active);
}

}  // namespace

void AbstractRankBox::Describe(Smeltry::TypeBuilder<AbstractRankBox>& t) {
    t.Field("rectTransform", &AbstractRankBox::rectTransform);
    t.Field("unhoveredCanvas", &AbstractRankBox::unhoveredCanvas);
    t.Field("hoveredCanvas", &AbstractRankBox::hoveredCanvas);
    t.Field("outline", &AbstractRankBox::outline);
    t.Field("goldenOutline", &AbstractRankBox::goldenOutline);
    t.Field("nextRankText", &AbstractRankBox::nextRankText);
    t.Field("nextRankTimeText", &AbstractRankBox::nextRankTimeText);
    t.Field("rankValueTexts", &AbstractRankBox::rankValueTexts);
    t.Field("strikeThroughs", &AbstractRankBox::strikeThroughs);
    t.Field("rankImages", &AbstractRankBox::rankImages);
    t.Field("rankImageDarkenedColor", &AbstractRankBox::rankImageDarkenedColor);
    t.Field("rankTextColorHex", &AbstractRankBox::rankTextColorHex);
    t.Field("goldenRankTextColorHex", &AbstractRankBox::goldenRankTextColorHex);
    t.Field("targetHeight", &AbstractRankBox::targetHeight);
}

AbstractRankBox::AbstractRankBox() = default;
AbstractRankBox::~AbstractRankBox() = default;

void AbstractRankBox::Awake() {
    // Taken before the first animation, because ScaleUpRectTransform overwrites this same height.
    if (const Smeltry::RectTransform* box = rectTransform.Get()) initialHeight = box->sizeDelta().y;
    const auto scale = [this](float value) { ScaleUpRectTransform(value); };
    openAnimation = std::make_shared<VORN::Tween::CustomAnimation<void>>(
        scale, 0.0f, 1.0f, OPEN_DURATION, VORN::Tween::Easings::Ease::Sine::InOut);
    closeAnimation = std::make_shared<VORN::Tween::CustomAnimation<void>>(
        scale, 1.0f, 0.0f, OPEN_DURATION, VORN::Tween::Easings::Ease::Sine::InOut);
    // Starts the box in its closed state. It must come after both animations exist, since CloseBox
    // aborts one and plays the other.
    CloseBox();
}

void AbstractRankBox::OnDestroy() {
    // The callbacks hold a raw pointer to this box, so neither animation may outlive it. The
    // checks cover a box whose Awake never ran.
    if (openAnimation) openAnimation->Abort();
    if (closeAnimation) closeAnimation->Abort();
}

void AbstractRankBox::ScaleUpRectTransform(float value) {
    Smeltry::RectTransform* box = rectTransform.Get();
    if (box == nullptr) return;
    // Blends from the initial height at 0 to the target height at 1 and leaves the width alone.
    // From 40 to 100, a value of 0.5 gives 40 + 60 * 0.5 = 70.
    box->SetSizeDelta({box->sizeDelta().x, initialHeight + (targetHeight - initialHeight) * value});
}

void AbstractRankBox::CloseBox() {
    // Blocks OnPointerEnter from reopening the box until the closing animation has finished.
    isInteractable = false;
    if (UI::CanvasAnimator* hovered = hoveredCanvas.Get()) hovered->Hide();
    if (UI::CanvasAnimator* unhovered = unhoveredCanvas.Get()) unhovered->Show();
    SetObjectActive(outline, false);
    // The golden outline belongs to the closed box at the top rank; OpenBox replaces it with the
    // plain one.
    SetObjectActive(goldenOutline, isMaxRank);
    openAnimation->Abort();
    closeAnimation->Play([this] {
        isInteractable = true;
        // A pointer that came in during the closing was only noted by OnPointerEnter, so the box
        // opens now.
        if (isPointerInside) OpenBox();
    });
}

void AbstractRankBox::OpenBox() {
    if (UI::CanvasAnimator* unhovered = unhoveredCanvas.Get()) unhovered->Hide();
    if (UI::CanvasAnimator* hovered = hoveredCanvas.Get()) hovered->Show();
    SetObjectActive(outline, true);
    SetObjectActive(goldenOutline, false);
    // Both animations write the same height, so the opposite one is stopped before this one plays.
    closeAnimation->Abort();
    openAnimation->Play([this] {
        if (!isPointerInside) CloseBox();
    });
}

void AbstractRankBox::OnPointerEnter(Smeltry::PointerEventData& /*eventData*/) {
    isPointerInside = true;
    if (!openAnimation->IsPlaying() && isInteractable) OpenBox();
}

void AbstractRankBox::OnPointerExit(Smeltry::PointerEventData& /*eventData*/) {
    isPointerInside = false;
    // Leaving during the opening closes the box at once. If it is already closing, that animation
    // is left to finish instead of being started over.
    if (!closeAnimation->IsPlaying()) CloseBox();
}

std::string AbstractRankBox::GetFormattedNextRankString(const std::string& rankString) const {
    std::string line = Utils::LocalizationUtils::GetTranslation(RANK_TIME_LOCALIZATION_ID);
    const std::string colored = "<color=" + (rankString == "S" ? goldenRankTextColorHex : rankTextColorHex) +
                                ">" + rankString + " </color>";
    // Only the first "{0}" is replaced, by the coloured rank letter. A translation without it is
    // returned unchanged and shows no rank.
    if (const std::size_t at = line.find("{0}"); at != std::string::npos) line.replace(at, 3, colored);
    return line;
}

void MissionRankBox::InitWithMissionConfig(const Config::MissionConfig* missionConfig) {
    if (missionConfig == nullptr) return;
    const Config::MissionRankConfig& ranks = missionConfig->MissionRankConfig();
    float best = Utils::MissionConfigExtensions::GetUserPersonalBest(*missionConfig);
    if (ranks.rankTimes.empty()) return;
    if (best <= 0.0f) best = kNoBestSeconds;
    const Config::MissionRank reached = ranks.GetMissionRankForTime(best);
    const Config::MissionRank next = Config::MissionRankExtensions::NextRank(reached);
    // Only ever set, never cleared. CloseBox reads it for the golden outline the next time it
    // runs.
    if (reached == Config::MissionRank::SRank) isMaxRank = true;
    if (Smeltry::Text* time = nextRankTimeText.Get())
        time->SetText(Utils::TimeFormatTool::FormatTime(ranks.GetTimeForRank(next)));
    if (Smeltry::Text* rank = nextRankText.Get())
        rank->SetText(GetFormattedNextRankString(Config::MissionRankConfig::GetRankString(next)));
    for (int i = 0; i < 3; ++i) {
        // Slot i stands for the rank with enum value i + 1, so the value 0 has no slot.
        const float rankTime = ranks.GetTimeForRank(static_cast<Config::MissionRank>(i + 1));
        const auto index = static_cast<std::size_t>(i);
        // Reaching the rank time exactly counts: with a rank time of 110, a best of 110 is struck
        // through and 110.5 is not.
        if (best <= rankTime) {
            // Marks are only ever added: a later call never clears one an earlier call set.
            if (index < rankImages.size())
                if (Smeltry::Image* image = rankImages[index].Get()) image->SetColor(rankImageDarkenedColor);
            if (index < strikeThroughs.size()) SetObjectActive(strikeThroughs[index], true);
        }
        if (index < rankValueTexts.size())
            if (Smeltry::Text* value = rankValueTexts[index].Get())
                value->SetText(Utils::TimeFormatTool::FormatTime(rankTime));
    }
}

}  // namespace Grimhollow::Hub::MissionSelect
