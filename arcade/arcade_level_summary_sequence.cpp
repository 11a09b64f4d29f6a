#include "arcade/arcade_level_summary_sequence.h"

#include <fmt/format.h>

#include <cmath>

#include "core/config/mission_config.h"
#include "core/save/current_session_data.h"
#include "core/save/mission_summary_info.h"
#include "engine/async/waits.h"
#include "engine/object/debug.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "foundation/game_utils/localization_utils.h"
#include "foundation/game_utils/time_format_tool.h"

namespace Grimhollow::Arcade {

void ArcadeLevelSummarySequence::Describe(Smeltry::TypeBuilder<ArcadeLevelSummarySequence>& t) {
    t.Field("canvasGroup", &ArcadeLevelSummarySequence::canvasGroup);
    t.Field("missionNameText", &ArcadeLevelSummarySequence::missionNameText);
    t.Field("missionTimeText", &ArcadeLevelSummarySequence::missionTimeText);
    t.Field("rankText", &ArcadeLevelSummarySequence::rankText);
    t.Field("remainingTimeText", &ArcadeLevelSummarySequence::remainingTimeText);
    t.Field("scoreBonusText", &ArcadeLevelSummarySequence::scoreBonusText);
    t.Field("currentScoreText", &ArcadeLevelSummarySequence::currentScoreText);
    t.Field("continueButton", &ArcadeLevelSummarySequence::continueButton);
    t.Method("HandleContinuePressed", &ArcadeLevelSummarySequence::HandleContinuePressed);
}

void ArcadeLevelSummarySequence::Awake() {
    SetShown(false);
    if (Smeltry::Button* button = continueButton.Get())
        button->onClick.Add(this, &ArcadeLevelSummarySequence::HandleContinuePressed);
}

void ArcadeLevelSummarySequence::SetShown(bool shown) {
    if (Smeltry::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(shown ? 1.0f : 0.0f);
    if (Smeltry::Button* button = continueButton.Get()) button->SetInteractable(shown);
}

std::string ArcadeLevelSummarySequence::InfoLine(int levelNumber, float time, const std::string& rank,
                                                 int points) {
    return fmt::format("Arcade level summary: level {}, time {}, rank {}, points {}", levelNumber,
                       Utils::TimeFormatTool::FormatTime(time), rank, points);
}

Smeltry::Task<> ArcadeLevelSummarySequence::ExecuteAsync(const LevelSummary::MissionSummaryInfo& summary,
                                                         const Save::ArcadeModeSessionData& run,
                                                         int levelNumber, int points) {
    std::string rank = "-";
    if (const Config::MissionConfig* mission = summary.missionConfig.Get()) {
        rank = Config::MissionRankConfig::GetRankString(
            mission->MissionRankConfig().GetMissionRankForTime(summary.thisRunTime));
        if (Smeltry::Text* name = missionNameText.Get())
            name->SetText(Utils::LocalizationUtils::GetTranslation(mission->DisplayName()));
        if (Smeltry::Text* rankLetter = rankText.Get()) rankLetter->SetText(rank);
    }
    if (Smeltry::Text* time = missionTimeText.Get())
        time->SetText(Utils::TimeFormatTool::FormatTime(summary.thisRunTime));
    if (Smeltry::Text* remaining = remainingTimeText.Get())
        remaining->SetText(Utils::TimeFormatTool::FormatTime(run.RemainingTime()));
    if (Smeltry::Text* bonus = scoreBonusText.Get())
        bonus->SetText(fmt::format("{:.0f}{}", run.CurrentBonusPercentage(), BONUS_SUFFIX));
    if (Smeltry::Text* score = currentScoreText.Get()) score->SetText(fmt::format("{:07d} pts", run.Score()));
    Smeltry::Debug::Log(InfoLine(levelNumber, summary.thisRunTime, rank, points), this);

    isContinuePressed = false;
    SetShown(true);
    co_await Smeltry::WaitUntil([this] { return isContinuePressed; }, DestroyCancellationToken());
    SetShown(false);
}

void ArcadeLevelSummarySequence::HandleContinuePressed() {
    isContinuePressed = true;
}

}  // namespace Grimhollow::Arcade
