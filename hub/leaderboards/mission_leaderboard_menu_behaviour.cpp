/*
 * Fills and shows the page of a single mission's leaderboard. Show does the synchronous part: it
 * picks the board, requests its entries, writes the player's best time and rank, and hands name
 * and picture to the mission card. It then starts ShowAsync, which raises the event, shows the
 * card, hides the active league and brings up the canvas; HideAsync reverses those steps. The
 * scene references are checked before use, so a page with some of them unset still does the rest.
 */
#include "hub/leaderboards/mission_leaderboard_menu_behaviour.h"

#include "core/config/mission_config.h"
#include "core/config/mission_rank_config.h"
#include "core/save/mission_config_extensions.h"
#include "engine/object/debug.h"
#include "engine/scene/trellin.h"
#include "engine/ui/text.h"
#include "foundation/game_utils/localization_utils.h"
#include "foundation/game_utils/time_format_tool.h"
#include "hub/leaderboards/leaderboard_display.h"
#include "hub/mission_select/leagues_folder.h"
#include "hub/tournament_service.h"
#include "hub/ui/canvas_animator.h"

namespace Grimhollow::Hub::Leaderboards {

void LeaderboardMissionDisplay::Describe(Smeltry::TypeBuilder<LeaderboardMissionDisplay>& t) {
    t.Field("missionImageCanvasAnimator", &LeaderboardMissionDisplay::missionImageCanvasAnimator);
    t.Field("missionNameText", &LeaderboardMissionDisplay::missionNameText);
    t.Field("missionImage", &LeaderboardMissionDisplay::missionImage);
}

// Keeps the untranslated name, so that RefreshTranslation can look it up again later without
// another Init.
void LeaderboardMissionDisplay::Init(const std::string& missionName,
                                     const Config::SpriteReference& missionPreviewSprite) {
    currentMissionName = missionName;
    missionSprite = missionPreviewSprite;
    RefreshTranslation();
}

void LeaderboardMissionDisplay::RefreshTranslation() {
    // Nothing to translate until Init has supplied a name.
    if (currentMissionName.empty()) return;
    if (Smeltry::Text* text = missionNameText.Get()) {
        // The content's mission names already carry the prefix; a bare name gets it.
        static const std::string prefix = "Menus/";
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test. "Menus/Harbour" is used as it is, while "Harbour" becomes "Menus/Harbour",
        // so the prefix is not doubled.
        text->SetText(Utils::LocalizationUtils::GetTranslation(
            currentMissionName.rfind(prefix, 0) == 0 ? currentMissionName : prefix + currentMissionName));
    }
}

void LeaderboardMissionDisplay::Show() {
    if (UI::CanvasAnimator* animator = missionImageCanvasAnimator.Get()) animator->Show();
}

void LeaderboardMissionDisplay::Hide() {
    if (UI::CanvasAnimator* animator = missionImageCanvasAnimator.Get()) animator->Hide();
}

void MissionLeaderboardMenuBehaviour::Describe(Smeltry::TypeBuilder<MissionLeaderboardMenuBehaviour>& t) {
    // The service is injected, unlike the fields below, and Show treats a missing one as no
    // tournament running.
    t.Inject("tournamentService", &MissionLeaderboardMenuBehaviour::tournamentService);
    t.Field("leaderboardDisplay", &MissionLeaderboardMenuBehaviour::leaderboardDisplay);
    t.Field("canvasAnimator", &MissionLeaderboardMenuBehaviour::canvasAnimator);
    t.Field("playerTimeText", &MissionLeaderboardMenuBehaviour::playerTimeText);
    t.Field("playerGrade", &MissionLeaderboardMenuBehaviour::playerGrade);
    t.Field("playerGradeHolder", &MissionLeaderboardMenuBehaviour::playerGradeHolder);
    t.Field("leaderboardMissionDisplay", &MissionLeaderboardMenuBehaviour::leaderboardMissionDisplay);
    t.Field("leaguesFolder", &MissionLeaderboardMenuBehaviour::leaguesFolder);
}

void MissionLeaderboardMenuBehaviour::Show(const Config::MissionConfig& missionConfig) {
    shownMission = Smeltry::Ref<const Config::MissionConfig>(&missionConfig);
    const TournamentService* tournament = tournamentService.Get();
    // The event board is used only while the tournament counts this mission; otherwise, or without
    // a service, the mission's regular board is shown.
    const std::string& board =
        tournament != nullptr && tournament->GetIsMissionActiveInTournament(&missionConfig)
            ? missionConfig.EventLeaderboardApiName()
            : missionConfig.LeaderboardApiName();
    Smeltry::Debug::Log("Leaderboard page of " + missionConfig.Name() + ": " + board);
    // A mission without a board name makes no request; the time, rank and card below are still
    // filled.
    if (LeaderboardDisplay* display = leaderboardDisplay.Get(); display != nullptr && !board.empty()) {
        display->PopulateLeaderboard(board, LeaderboardDisplayFormat::Time);
    }
    // Zero or less is taken as no recorded time and leads to the placeholder branch.
    const float best = Utils::MissionConfigExtensions::GetUserPersonalBest(missionConfig);
    Smeltry::Trellin* holder = playerGradeHolder.Get();
    if (best > 0.0f) {
        if (holder != nullptr) holder->SetActive(true);
        if (Smeltry::Text* text = playerTimeText.Get())
            text->SetText(Utils::TimeFormatTool::FormatTime(best));
        if (Smeltry::Text* grade = playerGrade.Get()) {
            // The rank is worked out from the best time with this mission's own rank config, so
            // equal times can earn different letters on different missions.
            grade->SetText(Config::MissionRankConfig::GetRankString(
                missionConfig.MissionRankConfig().GetMissionRankForTime(best)));
        }
    } else {
        // Only the time text is rewritten here. The grade text keeps its old string and is set
        // again once a mission with a time is shown.
        if (holder != nullptr) holder->SetActive(false);
        if (Smeltry::Text* text = playerTimeText.Get()) text->SetText(NO_TIME_TEXT);
    }
    if (LeaderboardMissionDisplay* card = leaderboardMissionDisplay.Get()) {
        // The card must have its new name and sprite before ShowAsync makes it visible, or it
        // would appear with the previous mission.
        card->Init(missionConfig.DisplayName(), missionConfig.MissionPreviewSprite());
    }
    // Forward takes the ShowInstant branch, so opening a mission has no canvas animation to wait
    // for. Forget lets this plain function start the task without awaiting it.
    ShowAsync(UI::UiAnimationType::Forward).Forget(this);
}

void MissionLeaderboardMenuBehaviour::SetLeagueFolder(MissionSelect::LeaguesFolder* folder) {
    leaguesFolder = Smeltry::Ref<MissionSelect::LeaguesFolder>(folder);
}

Smeltry::Task<> MissionLeaderboardMenuBehaviour::ShowAsync(UI::UiAnimationType type) {
    // Set before the event, so listeners that ask IsShown() already get true.
    isShown = true;
    OnShow.Invoke();
    if (LeaderboardMissionDisplay* card = leaderboardMissionDisplay.Get()) card->Show();
    if (MissionSelect::LeaguesFolder* leagues = leaguesFolder.Get()) leagues->HideActiveLeague();
    UI::CanvasAnimator* animator = canvasAnimator.Get();
    // The page state, event, card and league have been handled by now, so a page without an
    // animator only skips the canvas.
    if (animator == nullptr) co_return;
    // Only Backward plays the animation and holds the task until it ends; Fast and Forward switch
    // the canvas at once.
    if (type == UI::UiAnimationType::Fast || type == UI::UiAnimationType::Forward) {
        animator->ShowInstant();
    } else if (type == UI::UiAnimationType::Backward) {
        co_await animator->ShowAsync();
    }
}

Smeltry::Task<> MissionLeaderboardMenuBehaviour::HideAsync(UI::UiAnimationType type) {
    // Cleared before OnHidden for the same reason as in ShowAsync: listeners see the new state. It
    // turns false at the start of the hide, while a Backward animation may still be running.
    isShown = false;
    OnHidden.Invoke();
    if (LeaderboardMissionDisplay* card = leaderboardMissionDisplay.Get()) card->Hide();
    // Gives back the league that ShowAsync hid.
    if (MissionSelect::LeaguesFolder* leagues = leaguesFolder.Get()) leagues->ShowActiveLeague();
    UI::CanvasAnimator* animator = canvasAnimator.Get();
    if (animator == nullptr) co_return;
    if (type == UI::UiAnimationType::Fast || type == UI::UiAnimationType::Forward) {
        animator->HideInstant();
    } else if (type == UI::UiAnimationType::Backward) {
        co_await animator->HideAsync();
    }
}

}  // namespace Grimhollow::Hub::Leaderboards
