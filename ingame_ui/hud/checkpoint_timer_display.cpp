/*
 * Shows a time and its caption when a checkpoint is reached and hides them after the duration the
 * checkpoint gives. Once injection is complete, the services' events drive it: arriving or being
 * repositioned snaps the follower, and a reached checkpoint calls Show. Show picks the arcade,
 * tournament or personal best form, in that order, and starts the hide timer. In an arcade run it
 * writes only the caption, and Update fills in the time and its colour while that timer runs.
 */
#include "ingame_ui/hud/checkpoint_timer_display.h"

#include <string>

#include "core/save/save_game_data.h"
#include "core/vr/vr_gui_follower.h"
#include "engine/ui/text.h"
#include "foundation/game_utils/localization_utils.h"
#include "foundation/game_utils/time_format_tool.h"
#include "hub/tournament_service.h"
#include "mission/flow/checkpoint_info.h"
#include "mission/flow/mission_timer_service.h"
#include "mission/navigation/player_movement_service.h"
#include "mission/session/i_loadout_service.h"
#include "mission/session/mission_config_access_service.h"

namespace Grimhollow::Gameplay::UI {

using Utils::LocalizationUtils;
using Utils::TimeFormatTool;

CheckpointTimerDisplay::CheckpointTimerDisplay() = default;

void CheckpointTimerDisplay::Describe(Smeltry::TypeBuilder<CheckpointTimerDisplay>& t) {
    t.Inject("loadoutService", &CheckpointTimerDisplay::loadoutService);
    t.Inject("playerMovementService", &CheckpointTimerDisplay::playerMovementService);
    t.Inject("missionTimerService", &CheckpointTimerDisplay::missionTimerService);
    t.Inject("missionConfigAccessService", &CheckpointTimerDisplay::missionConfigAccessService);
    t.Inject("tournamentService", &CheckpointTimerDisplay::tournamentService);
    t.Field("differenceTimeText", &CheckpointTimerDisplay::differenceTimeText);
    t.Field("descriptionText", &CheckpointTimerDisplay::descriptionText);
    t.Field("follower", &CheckpointTimerDisplay::follower);
    t.Field("aheadTimeColor", &CheckpointTimerDisplay::aheadTimeColor);
    t.Field("behindTimeColor", &CheckpointTimerDisplay::behindTimeColor);
    t.Field("neutralColor", &CheckpointTimerDisplay::neutralColor);
}

void CheckpointTimerDisplay::HandleDependencyInjectionComplete() {
    // Read once here, so a change of perks counts only from the next injection.
    isHardMode = (loadoutService.Get() != nullptr && loadoutService->HasPerk(Config::PerkType::HardMode));
    // Cleared first, so that a repeated injection does not leave the handlers subscribed twice.
    sessionSubscriptions.Clear();
    if (PlayerMovementService* movement = playerMovementService.Get()) {
        sessionSubscriptions.Add(movement->OnArrived.Subscribe(this, &CheckpointTimerDisplay::SnapFollower));
        sessionSubscriptions.Add(
            movement->OnRepositioned.Subscribe(this, &CheckpointTimerDisplay::SnapFollower));
    }
    if (MissionTimerService* missionTimer = missionTimerService.Get())
        sessionSubscriptions.Add(
            missionTimer->OnCheckpointReached.Subscribe(this, &CheckpointTimerDisplay::Show));
    SetVisible(false);
}

void CheckpointTimerDisplay::HandleDependenciesDestroyed() {
    // Lets go of the old session's events; the next injection subscribes afresh.
    sessionSubscriptions.Clear();
}

void CheckpointTimerDisplay::SnapFollower() {
    if (Core::VR::Rig::VrGuiFollower* gui = follower.Get()) gui->SnapPosition();
}

// If either service is missing the answer is no, and Show falls back to the personal best form.
bool CheckpointTimerDisplay::IsTournamentMission() const {
    const Hub::TournamentService* tournament = tournamentService.Get();
    const MissionConfigAccessService* access = missionConfigAccessService.Get();
    return tournament != nullptr && access != nullptr &&
           tournament->GetIsMissionActiveInTournament(access->MissionConfig());
}

void CheckpointTimerDisplay::Show(const CheckpointInfo& info) {
    if (isHardMode) return;
    if (Save::SaveGameData::Instance()->IsArcadeMode()) {
        // The remaining time itself is drawn every frame while the split shows.
        if (Smeltry::Text* description = descriptionText.Get()) description->SetText(TIME_REMAINING_TEXT);
    } else if (IsTournamentMission()) {
        UpdateTournamentCheckpointVisual(info);
    } else {
        // A first entry shows nothing and also takes away a split still standing from an earlier
        // checkpoint. The return comes before the timer, so no new countdown starts.
        if (info.IsFirstEntry()) {
            SetVisible(false);
            return;
        }
        UpdateCheckpointVisual(info);
    }
    SetVisible(true);
    // With a duration of zero or less no countdown is started here, so this call sets no end to
    // the display.
    if (info.DisplayDuration() > 0.0f) timer.Start(info.DisplayDuration(), [this] { SetVisible(false); });
}

void CheckpointTimerDisplay::UpdateCheckpointVisual(const CheckpointInfo& info) {
    if (Smeltry::Text* difference = differenceTimeText.Get()) {
        const std::string split = TimeFormatTool::FormatTime(info.Difference());
        // Sign and colour come from comparing the two times, not from Difference. An elapsed 58
        // against a best of 60 gets a minus and the ahead colour, 63 a plus and the behind colour;
        // only exactly equal times go without a sign.
        if (info.TimeElapsed() < info.BestTime()) {
            difference->SetText("-" + split);
            difference->SetColor(aheadTimeColor);
        } else if (info.TimeElapsed() > info.BestTime()) {
            difference->SetText("+" + split);
            difference->SetColor(behindTimeColor);
        } else {
            difference->SetText(split);
            difference->SetColor(neutralColor);
        }
    }
    if (Smeltry::Text* description = descriptionText.Get()) {
        description->SetText(LocalizationUtils::GetTranslation(PERSONAL_BEST_TEXT_LOCALIZATION_ID));
    }
}

void CheckpointTimerDisplay::UpdateTournamentCheckpointVisual(const CheckpointInfo& info) {
    if (Smeltry::Text* difference = differenceTimeText.Get()) {
        // The elapsed time is shown by itself, with no best run to compare, hence no sign and the
        // neutral colour.
        difference->SetText(TimeFormatTool::FormatTime(info.TimeElapsed()));
        difference->SetColor(neutralColor);
    }
    if (Smeltry::Text* description = descriptionText.Get()) {
        description->SetText(LocalizationUtils::GetTranslation(TIME_ELAPSED_TEXT_LOCALIZATION_ID));
    }
}

// Switches only the text components; their objects stay active and keep the text and colour last
// written.
void CheckpointTimerDisplay::SetVisible(bool visible) {
    if (Smeltry::Text* difference = differenceTimeText.Get()) difference->SetEnabled(visible);
    if (Smeltry::Text* description = descriptionText.Get()) description->SetEnabled(visible);
}

bool CheckpointTimerDisplay::IsVisible() const {
    // The time text stands for both, since SetVisible switches them together. Without one the
    // display counts as hidden.
    const Smeltry::Text* difference = differenceTimeText.Get();
    return difference != nullptr && difference->Enabled();
}

// Rewrites the caption after a change of language and leaves time and visibility alone. Arcade
// runs are passed over because their caption is a fixed string without a translation.
void CheckpointTimerDisplay::RefreshTranslation() {
    if (tournamentService.Get() == nullptr || Save::SaveGameData::Instance()->IsArcadeMode()) return;
    if (Smeltry::Text* description = descriptionText.Get()) {
        description->SetText(LocalizationUtils::GetTranslation(
            IsTournamentMission() ? TIME_ELAPSED_TEXT_LOCALIZATION_ID : PERSONAL_BEST_TEXT_LOCALIZATION_ID));
    }
}

void CheckpointTimerDisplay::Update() {
    // The hide timer doubles as the sign that a split is showing, so nothing is redrawn between
    // checkpoints.
    if (!timer.IsRunning() || !Save::SaveGameData::Instance()->IsArcadeMode()) return;
    Smeltry::Text* difference = differenceTimeText.Get();
    const MissionTimerService* missionTimer = missionTimerService.Get();
    if (difference == nullptr || missionTimer == nullptr) return;
    // The session's remaining time is reduced here by the time this mission has taken so far: 95
    // left and 40 elapsed show 55.
    const float remaining =
        Save::SaveGameData::Instance()->CurrentSessionData().ArcadeModeSessionData()->RemainingTime() -
        missionTimer->TimeElapsed();
    const std::string shown = TimeFormatTool::FormatTime(remaining);
    // Compared first, so the text is written only when its formatted form changes.
    if (difference->text() != shown) difference->SetText(shown);
    // Tested from the highest bound down: 75 gets the ahead colour, 55 the neutral one, 30 and
    // everything below it, negative values included, the behind colour.
    if (remaining > ARCADE_NEUTRAL_REMAINING_TIME_BOUNDARY) {
        difference->SetColor(aheadTimeColor);
    } else if (remaining > ARCADE_LOW_REMAINING_TIME_BOUNDARY) {
        difference->SetColor(neutralColor);
    } else {
        difference->SetColor(behindTimeColor);
    }
}

void CheckpointTimerDisplay::OnDestroy() {
    SetVisible(false);
    // The timer's callback captures this object, so it must not fire after the object is gone.
    timer.Stop();
}

}  // namespace Grimhollow::Gameplay::UI
