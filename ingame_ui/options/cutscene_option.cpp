/*
 * Replays a story cutscene from the pause menu and decides whether its row may be used. Each time
 * the row is enabled, TryDisplay asks IsUnlocked, which reads the save, and shows or hides the row
 * accordingly. A click goes through HandleClicked, which sets isLoading and starts the Replay
 * coroutine. Replay fades to black, hides the panel, unpauses, ends the session and loads the
 * cutscene scene, in that order. The row can be destroyed while Replay waits, so it is reached
 * through a Ref that is checked again after each wait.
 */
#include "ingame_ui/options/cutscene_option.h"

#include "core/config/mission_config.h"
#include "core/loading/blackscreen.h"
#include "core/save/save_game_data.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "hub/ui/canvas_animator.h"
#include "ingame_ui/pause/pause_menu.h"
#include "mission/session/end_session_service.h"
#include "story/cutscenes/cutscene_scene.h"

namespace Grimhollow::Gameplay::UI::PauseMenu::Options {

using Config::CutsceneId;

namespace {
// The first mission of the library that `is` picks out, finished in the save.
template <class Pick>
bool IsFirstMatchingMissionCompleted(const Config::ContentLibrary* library, Pick is) {
    if (library == nullptr) return false;
    for (const Smeltry::Ref<Config::MissionConfig>& mission : library->MissionConfigs()) {
        const Config::MissionConfig* config = mission.Get();
        // Null entries and missions that do not match are passed over; the first match alone
        // decides, so later matches are not looked at.
        if (config == nullptr || !is(*config)) continue;
        if (config->Guid().empty()) return false;
        const Save::MissionDataEntry* entry =
            Save::SaveGameData::Instance()->MissionData().TryGetMissionDataEntry(config->Guid());
        // A mission without an entry in the save counts as not completed.
        return entry != nullptr && entry->IsCompleted();
    }
    return false;
}
}  // namespace

void CutsceneOption::Describe(Smeltry::TypeBuilder<CutsceneOption>& t) {
    t.Inject("endSessionService", &CutsceneOption::endSessionService);
    t.Field("button", &CutsceneOption::button);
    t.Field("canvasGroup", &CutsceneOption::canvasGroup);
    t.Field("loadCutsceneCanvasAnimator", &CutsceneOption::loadCutsceneCanvasAnimator);
    t.Field("cutsceneId", &CutsceneOption::cutsceneId);
    t.Field("contentLibrary", &CutsceneOption::contentLibrary);
}

void CutsceneOption::Start() {
    // The subscription is made once in Start, while the lock is evaluated again on every enable.
    if (Smeltry::Button* pressed = button.Get())
        clicked = pressed->onClick.Add(this, [this] { HandleClicked(); });
}

void CutsceneOption::OnDestroy() {
    // Assigning an empty subscription drops the click handler, whose lambda holds a raw this.
    clicked = {};
}

void CutsceneOption::OnEnable() {
    TryDisplay();
}

bool CutsceneOption::IsUnlocked() const {
    switch (cutsceneId) {
        case CutsceneId::CharacterIntroduction:
            return IsFirstMatchingMissionCompleted(
                contentLibrary.Get(), [](const Config::MissionConfig& m) { return m.IsTutorial(); });
        case CutsceneId::InvitationIntroduction:
            // With the threshold of 15, 14 completed tasks keep the row locked and 15 unlock it.
            return static_cast<int>(
                       Save::SaveGameData::Instance()->MissionTaskData().CompleteTasks().size()) >=
                   CUTESCENE_2_REQUIRED_COMPLETED_TASKS;
        case CutsceneId::Gh100Complete:
            return IsFirstMatchingMissionCompleted(
                contentLibrary.Get(), [](const Config::MissionConfig& m) { return m.IsInvitational(); });
    }
    // An id without a case above stays locked.
    return false;
}

void CutsceneOption::TryDisplay() {
    const bool unlocked = IsUnlocked();
    if (Smeltry::CanvasGroup* group = canvasGroup.Get()) {
        group->SetInteractable(unlocked);
        // A locked row is made invisible through alpha and its object stays active, so
        // interactability has to be switched off separately.
        group->SetAlpha(unlocked ? 1.0f : 0.0f);
    }
    if (Smeltry::Button* pressed = button.Get()) pressed->SetInteractable(unlocked);
}

// One replay at a time: a second press during the black fade would end the session twice.
void CutsceneOption::HandleClicked() {
    if (isLoading) return;
    isLoading = true;
    Replay(this).Forget(this);
}

// Static, with the Ref taken by value, so that the coroutine's frame does not depend on a this
// that may be gone when it resumes.
Smeltry::Task<> CutsceneOption::Replay(Smeltry::Ref<CutsceneOption> self) {
    if (Core::Loading::Blackscreen* black = Core::Loading::Blackscreen::Instance())
        co_await black->Show(0.1f);
    if (self.Get() == nullptr) co_return;
    if (Hub::UI::CanvasAnimator* panel = self->loadCutsceneCanvasAnimator.Get()) co_await panel->HideAsync();
    if (self.Get() == nullptr) co_return;
    if (PauseMenu* menu = PauseMenu::Instance()) menu->ExitInstantAndUnpause(false);
    // Without a session (a scene opened on its own) there is nothing to end or destroy.
    Smeltry::Ref<EndSessionService> session = self->endSessionService;
    if (EndSessionService* service = session.Get()) service->RequestEndSession();
    const Config::CutsceneId id = self->cutsceneId;
    co_await Cutscene::CutsceneScene::LoadAsync(id, [session] {
        // The lambda holds its own copy of the Ref, so the session can still be destroyed after
        // the row is gone.
        if (EndSessionService* service = session.Get()) service->RequestDestroySession();
    });
    // isLoading is cleared only after the load, which keeps further presses out for the whole
    // replay.
    if (CutsceneOption* row = self.Get()) row->isLoading = false;
}

}  // namespace Grimhollow::Gameplay::UI::PauseMenu::Options
