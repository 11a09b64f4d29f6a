/*
 * Shows the panel at a mission's start node: a get-ready line, a button prompt and a time to beat.
 * Awake subscribes to the node and prepares a show and a hide animation; injection then chooses
 * the texts from the mission, tournament and save data. Gaining and losing focus switch between
 * the two animations, and arrival ends the panel's work. The focus handlers use the animations
 * unchecked, which holds because they are subscribed only in Awake.
 */
#include "ingame_ui/hud/mission_start_gui.h"

#include "core/config/mission_config.h"
#include "core/save/mission_config_extensions.h"
#include "core/save/save_game_data.h"
#include "engine/scene/trellin.h"
#include "engine/ui/text.h"
#include "foundation/game_utils/localization_utils.h"
#include "foundation/game_utils/time_format_tool.h"
#include "foundation/tween/animation_collection_extensions.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/paralleled_animation.h"
#include "hub/tournament_service.h"
#include "ingame_ui/hud/hud_tween.h"
#include "mission/navigation/nav_node.h"
#include "mission/session/mission_config_access_service.h"

namespace Grimhollow::Gameplay::UI {

namespace Build = VORN::Tween::AnimationCollectionExtensions;
using VORN::Tween::AnimationCollection;
using VORN::Tween::Easings::Ease;

MissionStartGui::MissionStartGui() = default;
MissionStartGui::~MissionStartGui() = default;

void MissionStartGui::Describe(Smeltry::TypeBuilder<MissionStartGui>& t) {
    t.Inject("missionConfigAccessService", &MissionStartGui::missionConfigAccessService);
    t.Inject("tournamentService", &MissionStartGui::tournamentService);
    t.Field("startNode", &MissionStartGui::startNode);
    t.Field("timeTextParent", &MissionStartGui::timeTextParent);
    t.Field("getReadyText", &MissionStartGui::getReadyText);
    t.Field("buttonPromptText", &MissionStartGui::buttonPromptText);
    t.Field("timeLabel", &MissionStartGui::timeLabel);
    t.Field("timeValue", &MissionStartGui::timeValue);
    t.Field("targetTimeFontSize", &MissionStartGui::targetTimeFontSize);
    t.Field("alreadyCompletedFontSize", &MissionStartGui::alreadyCompletedFontSize);
    t.Field("arcadeRemainingTimeFontSize", &MissionStartGui::arcadeRemainingTimeFontSize);
}

void MissionStartGui::Awake() {
    // Without a start node nothing is subscribed and the texts stay transparent.
    if (NavNodes::NavNode* node = startNode.Get()) {
        startNodeSubscriptions.Add(node->OnReceivedFocus.Subscribe(this, &MissionStartGui::HandleOnFocus));
        startNodeSubscriptions.Add(node->OnLostFocus.Subscribe(this, &MissionStartGui::HandleLostFocus));
        startNodeSubscriptions.Add(
            node->OnPlayerArrived.Subscribe(this, &MissionStartGui::HandlePlayerArrived));
    }
    showAnimation = MakeUnscaledAnimation<VORN::Tween::ParalleledAnimation>();
    hideAnimation = MakeUnscaledAnimation<VORN::Tween::ParalleledAnimation>();

    // Each text slides in from its own side towards where it was authored.
    auto slideIn = [](AnimationCollection& group, Smeltry::Text* text, const glm::vec3& offset, float delay) {
        if (text == nullptr) return;
        Smeltry::Transform* moved = text->GetTransform();
        // Taken once at wake-up, so repeated or interrupted shows all end at the same place. The
        // nested lambdas borrow these locals by reference and must therefore run before slideIn
        // returns.
        const glm::vec3 rest = moved->LocalPosition();
        Build::Sequence(group, [&](AnimationCollection& steps) {
            if (delay > 0.0f) Build::Wait(steps, delay);
            Build::Parallel(steps, [&](AnimationCollection& together) {
                Build::Fade(together, text, 0.0f, 1.0f, FADE_IN_DURATION);
                // The move starts at rest plus offset: a text resting at x = 0 with offset -2
                // travels from -2 to 0 while it fades in.
                Build::MoveLocal(together, moved, rest + offset, rest, 1.2f, &Ease::Expo::Out);
            });
        });
    };
    slideIn(*showAnimation, getReadyText.Get(), {-2.0f, 0.0f, 0.0f}, 0.0f);
    // Starts a quarter of a second after the get-ready line, so its move ends at 0.25 + 1.2 = 1.45
    // s.
    slideIn(*showAnimation, buttonPromptText.Get(), {1.5f, 0.0f, 0.0f}, 0.25f);
    // Label and value fade separately but move as one through their shared parent, which rises 0.2
    // units and slightly overshoots before it settles.
    Build::Sequence(*showAnimation, [this](AnimationCollection& steps) {
        Build::Wait(steps, 0.6f);
        Build::Parallel(steps, [this](AnimationCollection& together) {
            if (Smeltry::Text* label = timeLabel.Get())
                Build::Fade(together, label, 0.0f, 1.0f, FADE_IN_DURATION);
            if (Smeltry::Text* value = timeValue.Get())
                Build::Fade(together, value, 0.0f, 1.0f, FADE_IN_DURATION);
            if (Smeltry::Transform* parent = timeTextParent.Get()) {
                const glm::vec3 rest = parent->LocalPosition();
                Build::MoveLocal(together, parent, rest - glm::vec3(0.0f, 0.2f, 0.0f), rest, 0.7f,
                                 &Ease::Back::Out);
            }
        });
    });

    for (Smeltry::Text* text :
         {getReadyText.Get(), buttonPromptText.Get(), timeLabel.Get(), timeValue.Get()}) {
        if (text == nullptr) continue;
        // No starting alpha is given, so an interrupted show fades out from whatever alpha it had
        // reached.
        Build::FadeTo(*hideAnimation, text, 0.0f, FADE_OUT_DURATION);
        // Hides the text until the first focus.
        SetGraphicAlpha(text, 0.0f);
    }
    // Keeps the hide animation at its full length even when no text was added to it.
    Build::Wait(*hideAnimation, FADE_OUT_DURATION);
}

void MissionStartGui::SetTimeFontSize(float size) {
    if (Smeltry::Text* label = timeLabel.Get()) label->SetFontSize(size);
    if (Smeltry::Text* value = timeValue.Get()) value->SetFontSize(size);
}

// Chooses the texts anew on each injection. Arcade mode takes precedence over the mission's own
// times, and a tutorial shows no time at all.
void MissionStartGui::HandleDependencyInjectionComplete() {
    const MissionConfigAccessService* access = missionConfigAccessService.Get();
    Config::MissionConfig* mission = access != nullptr ? access->MissionConfig() : nullptr;
    if (const Hub::TournamentService* tournament = tournamentService.Get();
        tournament != nullptr && tournament->GetIsMissionActiveInTournament(mission)) {
        if (Smeltry::Text* getReady = getReadyText.Get())
            getReady->SetText(tournament->AlternateTournamentName());
    }
    if (mission != nullptr && mission->IsTutorial()) {
        if (Smeltry::Transform* parent = timeTextParent.Get()) parent->GetTrellin()->SetActive(false);
        return;
    }
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    float value = 0.0f;
    if (save->IsArcadeMode()) {
        SetTimeFontSize(arcadeRemainingTimeFontSize);
        // A fixed text without a localization id, unlike the labels below, which
        // RefreshTranslation can look up again.
        if (Smeltry::Text* label = timeLabel.Get()) label->SetText(ARCADE_MODE_TIME_LABEL_TEXT);
        value = save->CurrentSessionData().ArcadeModeSessionData()->RemainingTime();
    } else if (mission != nullptr) {
        if (Utils::MissionConfigExtensions::HasUserAchievedMissionTargetTime(*mission)) {
            const Save::MissionDataEntry* entry = save->MissionData().TryGetMissionDataEntry(mission->Guid());
            // A missing entry counts as not top ranked and gives the next-rank label.
            const bool topRanked = entry != nullptr && entry->HasRankOrAbove(Config::MissionRank::ARank);
            timeLabelLocalizationId = topRanked ? "Menus/Personal Best" : "Menus/Next Rank";
            SetTimeFontSize(alreadyCompletedFontSize);
        } else {
            timeLabelLocalizationId = "Menus/Target Time";
            SetTimeFontSize(targetTimeFontSize);
        }
        if (Smeltry::Text* label = timeLabel.Get()) {
            label->SetText(Utils::LocalizationUtils::GetTranslation(timeLabelLocalizationId) + ":");
        }
        // Fetched for both cases: 240 s in the sample mission before the target is beaten, 230 s
        // after a run of that length.
        value = Utils::MissionConfigExtensions::GetTargetTimeForUser(*mission);
    }
    // With neither arcade mode nor a mission, the value is still 0 and is written as such.
    if (Smeltry::Text* shown = timeValue.Get()) shown->SetText(Utils::TimeFormatTool::FormatTime(value));
}

void MissionStartGui::RefreshTranslation() {
    // Empty until a mission label was chosen, as after a tutorial, so there is nothing to
    // translate.
    if (timeLabelLocalizationId.empty()) return;
    if (Smeltry::Text* label = timeLabel.Get()) {
        label->SetText(Utils::LocalizationUtils::GetTranslation(timeLabelLocalizationId) + ":");
    }
}

void MissionStartGui::HandleOnFocus() {
    // Jumps an unfinished fade-out to its end; otherwise it would go on pulling the alpha down
    // while the show animation raises it.
    hideAnimation->FastForward();
    showAnimation->Play();
}

void MissionStartGui::HandleLostFocus() {
    // Must come first, or both animations would drive the same alpha. The positions are not moved
    // back; the next show sets them from its own start.
    showAnimation->Abort();
    hideAnimation->Play();
}

void MissionStartGui::HandlePlayerArrived() {
    // Dropped before anything else, so a later focus cannot play the animations again; nothing in
    // this class turns the object back on.
    startNodeSubscriptions.Clear();
    showAnimation->Abort();
    hideAnimation->Abort();
    GetTrellin()->SetActive(false);
}

void MissionStartGui::OnDestroy() {
    // Both are null if the panel was never woken, hence the checked abort.
    AbortIfSet(showAnimation);
    AbortIfSet(hideAnimation);
}

}  // namespace Grimhollow::Gameplay::UI
