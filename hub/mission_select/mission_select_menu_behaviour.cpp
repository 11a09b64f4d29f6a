/*
 * Takes the player from the mission pages to a mission's launch panel, its leaderboard, and out of
 * the hub into the mission. Pages are tracked as a history list and a current page, and isBusy
 * marks a page change that is still awaited. Start on the launch panel enters LaunchFlow, which
 * runs LaunchSteps and, on a failure before the level load begins, logs the reason and lifts the
 * locks and the blackout. With shouldKeepGoingFromWhereLeft set, Hide and the next Show leave the
 * history in place, so the player resumes at the same page.
 */
#include "hub/mission_select/mission_select_menu_behaviour.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "core/cameras/camera_blackout.h"
#include "core/cameras/headset_camera.h"
#include "core/config/mission_config.h"
#include "core/loading/landing_page_scene.h"
#include "core/save/onboarding_data.h"
#include "core/save/save_game_data.h"
#include "engine/object/debug.h"
#include "engine/scene/trellin.h"
#include "foundation/utils/collection_extensions.h"
#include "hub/hub_entry_point.h"
#include "hub/hub_player_back_invoker.h"
#include "hub/leaderboards/mission_leaderboard_menu_behaviour.h"
#include "hub/mission_select/mission_launch_menu_behaviour.h"
#include "hub/npc/hub_npc_dialogue.h"
#include "hub/ui/abstract_ui_folder.h"
#include "hub/ui/canvas_animator.h"
#include "ingame_ui/pause/pause_menu_invoker.h"
#include "mission/level/level.h"
#include "mission/player/hub_player_rig.h"
#include "mission/session/end_session_service.h"
#include "mission/session/i_player_pause_menu_invoker_access_service.h"
#include "story/dialogue/subtitles.h"

namespace Grimhollow::Hub::MissionSelect {

namespace {

// Gives null when the hub, its rig or the rig's invoker is missing, so callers need a single
// check.
HubPlayerBackInvoker* BackInvokerOf(const HubEntryPoint* hub) {
    const Gameplay::HubPlayerRig* rig = hub != nullptr ? hub->PlayerRig() : nullptr;
    return rig != nullptr ? rig->BackInvoker() : nullptr;
}

// Starts the show without waiting for it, so several pages can appear together. An empty reference
// is skipped.
void StartFastShow(const Smeltry::Ref<UI::AbstractUiFolder>& page) {
    if (UI::AbstractUiFolder* shown = page.Get()) shown->ShowAsync(UI::UiAnimationType::Fast).Forget(shown);
}

}  // namespace

void MissionSelectMenuBehaviour::Describe(Smeltry::TypeBuilder<MissionSelectMenuBehaviour>& t) {
    t.Inject("endSessionService", &MissionSelectMenuBehaviour::endSessionService);
    t.Inject("pauseMenuInvokerAccessService", &MissionSelectMenuBehaviour::pauseMenuInvokerAccessService);
    t.Field("hubEntryPoint", &MissionSelectMenuBehaviour::hubEntryPoint);
    t.Field("missionLaunchMenu", &MissionSelectMenuBehaviour::missionLaunchMenu);
    t.Field("missionLeaderboardMenuBehaviour", &MissionSelectMenuBehaviour::missionLeaderboardMenuBehaviour);
    t.Field("npcDialogues", &MissionSelectMenuBehaviour::npcDialogues);
    t.Field("modeSelectFolder", &MissionSelectMenuBehaviour::modeSelectFolder);
}

MissionSelectMenuBehaviour::MissionSelectMenuBehaviour() = default;
MissionSelectMenuBehaviour::~MissionSelectMenuBehaviour() = default;

// The leaderboard reports its own closing through OnHidden, which brings back the pages hidden for
// it. OnDestroy removes the same handler, so the board does not keep a call into a destroyed menu.
void MissionSelectMenuBehaviour::Start() {
    if (Leaderboards::MissionLeaderboardMenuBehaviour* board = missionLeaderboardMenuBehaviour.Get())
        board->OnHidden.Add(this, &MissionSelectMenuBehaviour::BringBackOtherFolders);
}

void MissionSelectMenuBehaviour::OnDestroy() {
    if (Leaderboards::MissionLeaderboardMenuBehaviour* board = missionLeaderboardMenuBehaviour.Get())
        board->OnHidden.Remove(this, &MissionSelectMenuBehaviour::BringBackOtherFolders);
}

void MissionSelectMenuBehaviour::Show() {
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    // The root is swapped before the base Show opens the menu. Nothing here puts the earlier root
    // back, so later visits start at mode select as well.
    if (save != nullptr && save->OnboardingData().OnboardingState() == Save::OnboardingState::State5_Done &&
        modeSelectFolder.Get() != nullptr)
        rootFolder = modeSelectFolder;
    if (!shouldKeepGoingFromWhereLeft) {
        AbstractFolderedHubMenu::Show();
        return;
    }
    KeptShowFlow().Forget(this);
}

Smeltry::Task<> MissionSelectMenuBehaviour::KeptShowFlow() {
    // The flag serves one hide and one show. Clearing it here makes the next Hide ordinary and
    // lets back presses through again.
    shouldKeepGoingFromWhereLeft = false;
    isBusy = true;
    if (UI::AbstractUiFolder* current = currentFolder.Get()) {
        current->ShowAsync(UI::UiAnimationType::Fast).Forget(current);
        ChangeMenuTitle(current);
    }
    // The current page is already shown above, so the history is read from the entry before the
    // last. With four entries, indices 2 and 1 are shown and index 0 stays hidden. After a visit
    // to the leaderboard, index 2 is the launch panel and index 1 the missions page.
    const std::size_t count = folderHistory.size();
    if (count >= 2) StartFastShow(folderHistory[count - 2]);
    if (count >= 3) StartFastShow(folderHistory[count - 3]);
    if (UI::CanvasAnimator* canvas = hubUi.Get()) co_await canvas->ShowAsync();
    isBusy = false;
}

void MissionSelectMenuBehaviour::Hide() {
    if (!shouldKeepGoingFromWhereLeft) {
        AbstractFolderedHubMenu::Hide();
        return;
    }
    KeptHideFlow().Forget(this);
}

Smeltry::Task<> MissionSelectMenuBehaviour::KeptHideFlow() {
    isBusy = true;
    // The current page finishes its hide before the pages behind it are switched off and the hub
    // canvas fades.
    if (UI::AbstractUiFolder* current = currentFolder.Get())
        co_await current->HideAsync(UI::UiAnimationType::Fast);
    const std::size_t count = folderHistory.size();
    for (const std::size_t back : {std::size_t{2}, std::size_t{3}}) {
        // Skips a step back that the history is too short for; the unsigned subtraction below
        // would otherwise wrap to a huge index. With two entries only index 0 is hidden.
        if (count < back) continue;
        if (const UI::AbstractUiFolder* page = folderHistory[count - back].Get())
            if (auto* canvas = page->GetTrellin()->GetComponent<UI::CanvasAnimator>()) canvas->HideInstant();
    }
    if (UI::CanvasAnimator* canvas = hubUi.Get()) co_await canvas->HideAsync();
    isBusy = false;
}

void MissionSelectMenuBehaviour::HandleBackRequested() {
    // Until the kept show clears the flag, a back press must not take a page off the history that
    // the show will resume from.
    if (shouldKeepGoingFromWhereLeft) return;
    AbstractFolderedHubMenu::HandleBackRequested();
}

void MissionSelectMenuBehaviour::HandleLoadMissionRequested(Config::MissionConfig* missionConfig) {
    // A second press during a page change is dropped, not queued. The flag is set before the flow
    // starts, so it already holds at the flow's first wait.
    if (isBusy) return;
    isBusy = true;
    LoadMissionFlow(Smeltry::Ref<Config::MissionConfig>(missionConfig)).Forget(this);
}

Smeltry::Task<> MissionSelectMenuBehaviour::LoadMissionFlow(
    Smeltry::Ref<Config::MissionConfig> missionConfig) {
    if (UI::AbstractUiFolder* current = currentFolder.Get())
        co_await current->HideAsync(UI::UiAnimationType::Forward);
    MissionLaunchMenuBehaviour* launch = missionLaunchMenu.Get();
    // The launch panel keeps these callbacks until a button is pressed, which may be much later.
    // They hold references instead of raw pointers and look the menu and the mission up again at
    // that moment.
    const Smeltry::Ref<MissionSelectMenuBehaviour> self(this);
    if (launch != nullptr) {
        co_await launch->Show(
            missionConfig.Get(),
            [self, missionConfig] {
                if (MissionSelectMenuBehaviour* menu = self.Get())
                    menu->LaunchFlow(missionConfig).Forget(menu);
            },
            [self, missionConfig] {
                if (MissionSelectMenuBehaviour* menu = self.Get())
                    menu->HandleLeaderboardRequested(missionConfig.Get());
            });
    }
    // The history and the current page change only after the panel's show has been awaited, and
    // isBusy is released last, so a leaderboard press during the show is ignored.
    folderHistory.emplace_back(launch);
    currentFolder = Smeltry::Ref<UI::AbstractUiFolder>(launch);
    isBusy = false;
}

void MissionSelectMenuBehaviour::HandleLeaderboardRequested(Config::MissionConfig* missionConfig) {
    if (isBusy) return;
    isBusy = true;
    const std::size_t count = folderHistory.size();
    // Hides the last two entries: with leagues, missions and launch panel in the history, i starts
    // at 1 and the leagues page is left alone. With fewer than two entries it starts at 0, which
    // avoids unsigned wrap.
    for (std::size_t i = count >= 2 ? count - 2 : 0; i < count; ++i)
        if (UI::AbstractUiFolder* page = folderHistory[i].Get())
            page->HideAsync(UI::UiAnimationType::Fast).Forget(page);
    Leaderboards::MissionLeaderboardMenuBehaviour* board = missionLeaderboardMenuBehaviour.Get();
    if (board != nullptr && missionConfig != nullptr) board->Show(*missionConfig);
    // The launch panel stands in the history a second time for the leaderboard page: one back
    // press takes it off and reopens the launch panel, hiding the leaderboard.
    folderHistory.emplace_back(missionLaunchMenu.Get());
    currentFolder = Smeltry::Ref<UI::AbstractUiFolder>(board);
    isBusy = false;
}

void MissionSelectMenuBehaviour::BringBackOtherFolders() {
    const std::size_t count = folderHistory.size();
    // Uses the same window as the hiding loop in HandleLeaderboardRequested. With three entries in
    // the history, indices 1 and 2 are shown again.
    for (std::size_t i = count >= 2 ? count - 2 : 0; i < count; ++i) StartFastShow(folderHistory[i]);
}

Smeltry::Task<> MissionSelectMenuBehaviour::LaunchFlow(Smeltry::Ref<Config::MissionConfig> missionConfig) {
    // The flag stays set after a successful launch, so further presses of Start do nothing while
    // the hub is being left. Only the failure path below clears it.
    if (isLaunching) co_return;
    isLaunching = true;
    bool loadBegun = false;
    std::string failure;
    try {
        // The mission is looked up again from its reference here, because time has passed since
        // the launch panel was opened.
        Config::MissionConfig* mission = missionConfig.Get();
        if (mission == nullptr) throw std::runtime_error("the mission to start is no longer loaded");
        co_await LaunchSteps(*mission, loadBegun);
    } catch (const std::exception& e) {
        // Once the load has begun the hub may already be unloading, so there is nothing to give
        // back and the error is passed on.
        if (loadBegun) throw;
        failure = e.what();
    }
    if (failure.empty()) co_return;
    Smeltry::Debug::LogError("The mission could not be started: " + failure);
    isLaunching = false;
    GiveTheHubBack();
}

Smeltry::Task<> MissionSelectMenuBehaviour::LaunchSteps(Config::MissionConfig& missionConfig,
                                                        bool& loadBegun) {
    // Back is locked first, so the player cannot step through the menu during the spoken line and
    // the fade. Each step from here on has to be undone in GiveTheHubBack if a later one can
    // throw.
    if (HubPlayerBackInvoker* back = BackInvokerOf(hubEntryPoint.Get())) back->SetIsLocked(true);
    Hide();
    if (npcDialogues.empty()) throw std::runtime_error("there is no character to speak the level-entry line");
    HubNpcDialogue* speaker = VORN::Utils::CollectionExtensions::Random(npcDialogues).Get();
    if (speaker == nullptr) throw std::runtime_error("the character chosen to speak is gone");
    // The launch waits here until the line's task completes. Pausing is still allowed during the
    // line and is switched off right after it.
    co_await speaker->PlayLevelEntryDialogue(missionConfig.IsInvitational());
    if (const Gameplay::IPlayerPauseMenuInvokerAccessService* access = pauseMenuInvokerAccessService.Get())
        if (Gameplay::UI::PauseMenu::PauseMenuInvoker* pause = access->PauseMenuInvoker())
            pause->SetAllowPause(false);
    Core::Cameras::HeadsetCamera* camera = Core::Cameras::HeadsetCamera::Instance();
    // The subtitle is stopped before the fade starts. Without a camera or a blackout the fade is
    // skipped and the launch goes on.
    if (camera != nullptr)
        if (Dialogue::Subtitles* subtitles = camera->Subtitles()) subtitles->ForceStopSubtitle();
    if (camera != nullptr)
        if (Core::Cameras::CameraBlackout* blackout = camera->CameraBlackout())
            co_await blackout->FadeOpacity(1.0f, kBlackoutSeconds);
    Gameplay::EndSessionService* ending = endSessionService.Get();
    if (ending == nullptr) throw std::runtime_error("the hub has no session to end");
    // After this request the hub may have no running session, which is why GiveTheHubBack asks
    // whether the session has ended.
    ending->RequestEndSession();
    // The callback captures a copy of the reference and not this, since the menu may be gone by
    // the time the load calls it.
    const Smeltry::Ref<HubEntryPoint> leaving = hubEntryPoint;
    // The load is the level's own flow: the hub's unload ends this one, not the load.
    Smeltry::SharedTask<> load = Gameplay::Level::SequentialLoadAsync(&missionConfig, [leaving] {
        if (HubEntryPoint* hub = leaving.Get()) hub->HubCleanupHandler();
    });
    // Set only after the call has returned: an exception thrown while starting the load still
    // counts as a failure before it, and the hub is given back.
    loadBegun = true;
    co_await load;
}

// Runs without knowing which step failed, so it sets each state outright: back unlocked, pausing
// allowed, blackout at zero without a fade. Doing so for a step that was never reached does no
// more than repeat the normal state.
void MissionSelectMenuBehaviour::GiveTheHubBack() {
    if (HubPlayerBackInvoker* back = BackInvokerOf(hubEntryPoint.Get())) back->SetIsLocked(false);
    if (const Gameplay::IPlayerPauseMenuInvokerAccessService* access = pauseMenuInvokerAccessService.Get())
        if (Gameplay::UI::PauseMenu::PauseMenuInvoker* pause = access->PauseMenuInvoker())
            pause->SetAllowPause(true);
    if (Core::Cameras::HeadsetCamera* camera = Core::Cameras::HeadsetCamera::Instance())
        if (Core::Cameras::CameraBlackout* blackout = camera->CameraBlackout())
            blackout->SetOtherOpacity(0.0f);
    const Gameplay::EndSessionService* ending = endSessionService.Get();
    // With the session still running, or with no session service at all, the player simply stays
    // in the hub.
    if (ending == nullptr || !ending->HasSessionEnded()) return;
    // The hub cannot go on without its session: leave for the landing page, the hub's clean-up
    // destroying the ended session and saving on the way.
    const Smeltry::Ref<HubEntryPoint> leaving = hubEntryPoint;
    (void)Core::Loading::LandingPageScene::LoadAsync([leaving] {
        if (HubEntryPoint* hub = leaving.Get()) hub->HubCleanupHandler();
    });
}

}  // namespace Grimhollow::Hub::MissionSelect
