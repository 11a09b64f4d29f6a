/*
 * Takes the player from the hub into the arcade and handles the hub menu that stands at the arcade
 * node. The entrance hooks its button at start; a press ends the hub session, updates and saves
 * the arcade data, then hands the scene change to a loader that cleans up the hub on the way out.
 * The menu listens for the back action just while it is active and answers by teleporting the
 * player to the root node.
 */
#include "arcade/arcade_mode_access_gui.h"

#include <memory>

#include "core/loading/blackscreen.h"
#include "core/loading/scene_loader.h"
#include "core/save/current_session_data.h"
#include "core/save/save_game_data.h"
#include "engine/object/debug.h"
#include "engine/scene/object_queries.h"
#include "engine/ui/button.h"
#include "foundation/di/dependency_container.h"
#include "foundation/scenes/scene_config.h"
#include "hub/hub_entry_point.h"
#include "hub/hub_player_back_invoker.h"
#include "hub/ui/canvas_animator.h"
#include "mission/navigation/move_mode.h"
#include "mission/navigation/nav_node.h"
#include "mission/navigation/player_movement_service.h"
#include "mission/session/end_session_service.h"
#include "mission/session/game_session.h"
#include "mission/session/i_player_hub_back_invoker_access_service.h"

namespace Grimhollow::Arcade {

void ArcadeModeAccessGui::Describe(Smeltry::TypeBuilder<ArcadeModeAccessGui>& t) {
    t.Field("loadArcadeModeButton", &ArcadeModeAccessGui::loadArcadeModeButton);
    t.Field("hubEntryPoint", &ArcadeModeAccessGui::hubEntryPoint);
    t.Field("arcadeModeConfig", &ArcadeModeAccessGui::arcadeModeConfig);
    t.Method("LoadArcadeMode", &ArcadeModeAccessGui::LoadArcadeMode);
}

void ArcadeModeAccessGui::Start() {
    // Placed in the hub from a template of its own, the entrance finds the hub it stands in.
    if (hubEntryPoint.Get() == nullptr) hubEntryPoint = Smeltry::FindObjectOfType<Hub::HubEntryPoint>();
    // The listener is keyed by this object and method, and OnDestroy removes it with the same
    // pair, so the button cannot call into a destroyed entrance.
    if (Smeltry::Button* button = loadArcadeModeButton.Get())
        button->onClick.Add(this, &ArcadeModeAccessGui::LoadArcadeMode);
}

void ArcadeModeAccessGui::OnDestroy() {
    if (Smeltry::Button* button = loadArcadeModeButton.Get())
        button->onClick.Remove(this, &ArcadeModeAccessGui::LoadArcadeMode);
}

void ArcadeModeAccessGui::LoadArcadeMode() {
    Hub::HubEntryPoint* hub = hubEntryPoint.Get();
    // A press during a scene change is dropped here, so a double press cannot end the session or
    // start the load twice.
    if (hub == nullptr || hub->Session() == nullptr || Core::Loading::SceneLoader::IsChangingScene()) return;
    Smeltry::Debug::Log(kEnteringMessage, this);
    if (auto* ending = hub->Session()->DependencyContainer().GetDependency<Gameplay::EndSessionService>())
        ending->RequestEndSession();
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    // The flags are set on a run that already exists; without one this step is skipped and the
    // load still goes ahead.
    if (const std::shared_ptr<Save::ArcadeModeSessionData>& run =
            save->CurrentSessionData().ArcadeModeSessionData()) {
        run->SetSkipSplashScreen(true);
        run->SetIsArcadeMode(true);
    }
    // Recorded before TrySave so that the save includes it. The result of saving is ignored: a
    // failed save does not keep the player out of the arcade.
    save->PersistentArcadeData().HandleArcadeModePlayed();
    (void)save->TrySave();
    Core::Loading::SceneLoader loader;
    loader.LoadingScreen = Core::Loading::Blackscreen::Instance();
    const Smeltry::Ref<Hub::HubEntryPoint> leaving(hub);
    // The handler holds a Ref rather than the raw pointer and looks the hub up again when it runs,
    // since the hub may be gone by then.
    loader.SceneCleanupHandler = [leaving] {
        if (Hub::HubEntryPoint* entry = leaving.Get()) entry->HubCleanupHandler();
    };
    // The change is the loader's own flow: it goes on after this hub is gone.
    (void)loader.Load(arcadeModeConfig);
}

void ArcadeModeHubMenu::Describe(Smeltry::TypeBuilder<ArcadeModeHubMenu>& t) {
    t.Inject("playerMovement", &ArcadeModeHubMenu::playerMovement);
    t.Inject("backInvokerAccessService", &ArcadeModeHubMenu::backInvokerAccessService);
    t.Field("hubUi", &ArcadeModeHubMenu::hubUi);
    t.Field("uiElements", &ArcadeModeHubMenu::uiElements);
    t.Field("rootNode", &ArcadeModeHubMenu::rootNode);
}

// Activation adds the back handler and deactivation removes the same one, so the calls have to
// come in pairs. With no service or invoker at hand, neither does anything.
void ArcadeModeHubMenu::HubMenuActivated(bool active) {
    const Gameplay::IPlayerHubBackInvokerAccessService* access = backInvokerAccessService.Get();
    Hub::HubPlayerBackInvoker* invoker = access != nullptr ? access->BackInvoker() : nullptr;
    if (invoker == nullptr) return;
    if (active)
        invoker->OnBack.Add(this, &ArcadeModeHubMenu::HandleBackRequested);
    else
        invoker->OnBack.Remove(this, &ArcadeModeHubMenu::HandleBackRequested);
}

void ArcadeModeHubMenu::HandleBackRequested() {
    Gameplay::PlayerMovementService* movement = playerMovement.Get();
    if (movement == nullptr || rootNode.Get() == nullptr) return;
    // The move is not awaited: it goes on by itself, filed under this menu.
    movement->RequestNavigation(rootNode, Gameplay::MoveMode::FancyTeleport).Forget(this);
}

void ArcadeModeHubMenu::Show() {
    // Each canvas is optional, and neither call waits for the other's animation.
    if (Hub::UI::CanvasAnimator* ui = hubUi.Get()) ui->Show();
    if (Hub::UI::CanvasAnimator* ui = uiElements.Get()) ui->Show();
}

void ArcadeModeHubMenu::Hide() {
    if (Hub::UI::CanvasAnimator* ui = hubUi.Get()) ui->Hide();
    if (Hub::UI::CanvasAnimator* ui = uiElements.Get()) ui->Hide();
}

}  // namespace Grimhollow::Arcade
