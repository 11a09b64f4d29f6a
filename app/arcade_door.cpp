/*
 * Starts an arcade run straight from the hub. It checks everything that can refuse the run before
 * it changes anything, so a false return leaves the save and the hub's session as they were. After
 * that it puts new run data in the save, asks the session to end and starts the load of the first
 * level, whose callback finishes the clean-up.
 */
#include "app/arcade_door.h"

#include <memory>

#include "core/config/content_library.h"
#include "core/config/mission_config.h"
#include "core/loading/scene_loader.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "engine/object/debug.h"
#include "engine/object/ref.h"
#include "engine/scene/object_queries.h"
#include "foundation/di/dependency_container.h"
#include "hub/hub_entry_point.h"
#include "mission/level/level.h"
#include "mission/navigation/nav_node.h"
#include "mission/session/end_session_service.h"
#include "mission/session/game_session.h"

namespace Grimhollow::App {

bool ArcadeDoor::StartFromHub(bool tutorialFirst) {
    Hub::HubEntryPoint* hub = Smeltry::FindObjectOfType<Hub::HubEntryPoint>();
    Gameplay::GameSession* session = hub != nullptr ? hub->Session() : nullptr;
    // A missing hub and a hub without a session both arrive here as null. A scene change under way
    // is refused as well.
    if (session == nullptr || Core::Loading::SceneLoader::IsChangingScene()) {
        Smeltry::Debug::LogError("An arcade run starts from the hub once the hub has its session");
        return false;
    }
    Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    Config::MissionConfig* firstLevel = library == nullptr ? nullptr
                                        : tutorialFirst    ? library->ArcadeTutorialMissionConfig()
                                                           : library->ArcadeInitialMissionConfig();
    if (firstLevel == nullptr) {
        Smeltry::Debug::LogError(tutorialFirst ? "The content library names no arcade tutorial level "
                                                 "(arcadeTutorialMissionConfig)"
                                               : "The content library names no first arcade level "
                                                 "(arcadeInitialMissionConfig)");
        return false;
    }
    Smeltry::Debug::Log(kStartingMessage);

    Save::SaveGameData* save = Save::SaveGameData::Instance();
    // A new object for each run, so nothing carries over from an earlier one.
    auto run = std::make_shared<Save::ArcadeModeSessionData>();
    run->Init();
    run->SetIsArcadeMode(true);
    run->SetSkipSplashScreen(true);
    save->CurrentSessionData().SetArcadeModeSessionData(run);

    // The callback runs later and may find the service gone, so it holds a Ref and asks it again
    // instead of keeping a raw pointer.
    const Smeltry::Ref<Gameplay::EndSessionService> endSession(
        session->DependencyContainer().GetDependency<Gameplay::EndSessionService>());
    if (Gameplay::EndSessionService* service = endSession.Get()) service->RequestEndSession();
    (void)Gameplay::Level::SequentialLoadAsync(firstLevel, [endSession] {
        if (Gameplay::EndSessionService* service = endSession.Get()) service->RequestDestroySession();
        (void)Save::SaveGameData::Instance()->TrySave();
    });
    // True means the load was asked for, not that the level is open.
    return true;
}

}  // namespace Grimhollow::App
