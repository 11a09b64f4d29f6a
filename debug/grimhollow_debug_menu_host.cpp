/*
 * Wires the debug menu, the summoner, the actions and the calibrator together when the host
 * starts. Start subscribes to scene loads and to the menu's hiding, launches the summoner's tasks
 * and has the actions register their buttons. Later work comes through the two event handlers and
 * through tasks that wait for the next frame or for the headset camera. The parts are held through
 * Refs and looked up when used, so one that is unset or gone is skipped.
 */
#include "debug/grimhollow_debug_menu_host.h"

#include "core/cameras/headset_camera.h"
#include "debug/debug_player_head_height_calibrator.h"
#include "debug/grimhollow_debug_actions.h"
#include "debug/grimhollow_debug_menu_summoner.h"
#include "debug/menu/debug_menu.h"
#include "engine/async/waits.h"
#include "engine/reflect/type_registry.h"
#include "foundation/scenes/scene_broadcaster.h"

namespace Grimhollow::Debug {

void GrimhollowDebugMenuHost::Describe(Smeltry::TypeBuilder<GrimhollowDebugMenuHost>& t) {
    t.Field("debugMenu", &GrimhollowDebugMenuHost::debugMenu);
    t.Field("summoner", &GrimhollowDebugMenuHost::summoner);
    t.Field("debugActions", &GrimhollowDebugMenuHost::debugActions);
    t.Field("calibrator", &GrimhollowDebugMenuHost::calibrator);
}

void GrimhollowDebugMenuHost::Start() {
    Smeltry::SceneManager::SceneLoaded().Add(this, &GrimhollowDebugMenuHost::HandleSceneLoaded);
    if (auto* menu = debugMenu.Get())
        menu->OnHide().Add(this, &GrimhollowDebugMenuHost::HandleDebugMenuHidden);
    // Two separate tasks, because the first may wait many frames for the input consumer and the
    // second waits just one. Presses are counted even while the summoner is disabled, but only its
    // Update closes the press window; without the second task, presses seconds apart would add up
    // to a summons.
    if (auto* s = summoner.Get()) {
        s->Initialize().Forget(s);
        EnableSummonerAfterItsFirstFrame().Forget(this);
    }
    if (auto* actions = debugActions.Get()) {
        actions->AddAchievementButtons();
        // Left to wait on its own, so the cutscene and action buttons don't have to wait for a
        // headset camera.
        AddGraphicsButtonsOnceTheHeadsetCameraIsThere().Forget(this);
        actions->AddCutsceneButtons();
        AddActionButtons();
    }
}

Smeltry::Task<> GrimhollowDebugMenuHost::AddGraphicsButtonsOnceTheHeadsetCameraIsThere() {
    // The batcher profiler it makes sits under the headset camera, which comes with the core scene.
    co_await Core::Cameras::HeadsetCamera::AwaitAvailable();
    // Looked up after the wait, since the actions may have been destroyed in the meantime.
    if (auto* actions = debugActions.Get()) actions->GraphicSettingsInitialize();
}

void GrimhollowDebugMenuHost::HandleSceneLoaded(Smeltry::Scene /*scene*/, Smeltry::LoadSceneMode /*mode*/) {
    DebugPlayerHeadHeightCalibrator* heights = calibrator.Get();
    // Once the calibrator has its buttons, later scene loads no longer register it.
    if (heights == nullptr || heights->HasAddedButtons()) return;
    Tarsk::Utils::SceneBroadcaster::RegisterReceiver(heights);
}

void GrimhollowDebugMenuHost::HandleDebugMenuHidden() {
    // The summoner swaps the rigs before its first wait and gives up the input at the end of the
    // frame, so that second half is still to come when this handler returns.
    if (auto* s = summoner.Get()) s->HandleDebugMenuHidden().Forget(s);
}

Smeltry::Task<> GrimhollowDebugMenuHost::EnableSummonerAfterItsFirstFrame() {
    // The summoner switches itself off in its first frame; it is on again from the next.
    co_await Smeltry::NextFrame();
    if (auto* s = summoner.Get()) s->SetEnabled(true);
}

void GrimhollowDebugMenuHost::AddActionButtons() {
    VORN::DebugMenu::DebugMenu* menu = debugMenu.Get();
    if (menu == nullptr) return;
    using Actions = GrimhollowDebugActions;
    struct Entry {
        const char* path;
        // This type also picks the overload: &Actions::UnlockAll names a form that takes a library
        // too, and only the one without arguments fits. Lambdas without captures convert to it as
        // well, which is how AddCurrency gets its fixed 1000 or -1000.
        void (*action)();
        bool hideOnClick;
    };
    static constexpr Entry kEntries[] = {
        {"Cheats/Unlock All", &Actions::UnlockAll, false},
        {"Cheats/Unlock All Levels", &Actions::UnlockAllLevels, false},
        {"Cheats/Unlock All Guns", &Actions::UnlockAllGuns, false},
        {"Cheats/Unlock All Gun Skins", &Actions::UnlockAllGunSkins, false},
        {"Cheats/Unlock All Perks", &Actions::UnlockAllPerks, false},
        {"Cheats/Unlock All Slots", &Actions::UnlockAllSlots, false},
        {"Cheats/Unlock Ex Upgrade", &Actions::UnlockExUpgrade, false},
        {"Cheats/Unlock Zombie Hands", &Actions::UnlockZombieHands, false},
        {"Cheats/Skip Onboarding", &Actions::SkipOnboarding, false},
        {"Cheats/Add 1000 Currency", [] { Actions::AddCurrency(1000); }, false},
        {"Cheats/Remove 1000 Currency", [] { Actions::AddCurrency(-1000); }, false},
        {"Cheats/Refresh Mini Tutorials", &Actions::RefreshMiniTutorials, false},
        {"Cheats/Post On All Leaderboards", &Actions::PostOnAllLeaderboards, false},
        {"Mission/End Mission", &Actions::EndMission, false},
        {"Switches/Toggle Free Movement", &Actions::ToggleFreeMovement, false},
        {"Switches/Toggle Disable Slow Motion", &Actions::ToggleDisableSlowMotion, false},
        {"Switches/Toggle Time Scale Text", &Actions::ToggleTimeScaleText, false},
        {"Switches/Toggle Immortality", &Actions::ToggleImmortality, false},
        {"Switches/Toggle Disable Auto Move", &Actions::ToggleDisableAutoMove, false},
        {"System/Toggle Collision Laser", &Actions::ToggleCollisionLaser, false},
    };
    for (const Entry& entry : kEntries) menu->AddButton(entry.path, entry.action, entry.hideOnClick);
    // This toggle is a member function, so it can't go in the table of plain function pointers.
    // The button captures a Ref rather than a raw pointer and does nothing once the actions are
    // gone.
    const Smeltry::Ref<GrimhollowDebugActions> actions = debugActions;
    menu->AddButton(
        "System/Toggle Input Debug Information",
        [actions] {
            if (auto* a = actions.Get()) a->ToggleMapwrightDebugInformation();
        },
        false);
}

}  // namespace Grimhollow::Debug
