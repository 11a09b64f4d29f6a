/*
 * Builds a session's services in a fixed order, injects them, and passes start, frame and end
 * calls on to whichever services implement the matching interface. Registration order carries
 * through: injection, updates and end handlers all follow it. EndSession and Destroy are reached
 * through the EndSessionService, which is given them as callbacks, while the scene's creator calls
 * Init, Start and Update. The subtitle panel and the player's input consumer belong to others, so
 * both are held as refs that may turn up empty.
 */
#include "mission/session/game_session.h"

#include "combat/enemies/dynamic_avoidance_service.h"
#include "combat/weapons/bullet_impact_service.h"
#include "combat/weapons/impact_feedback_service.h"
#include "core/cameras/headset_camera.h"
#include "core/config/content_library.h"
#include "core/input/input_consumer.h"
#include "core/startup/core_scene.h"
#include "engine/object/exceptions.h"
#include "hub/hub_session_services.h"
#include "hub/tournament_service.h"
#include "ingame_ui/pause/pause_menu.h"
#include "mission/flow/combat_service.h"
#include "mission/flow/end_mission_service.h"
#include "mission/flow/mission_timer_service.h"
#include "mission/flow/player_health_service.h"
#include "mission/flow/player_stun_service.h"
#include "mission/loot/loot_service.h"
#include "mission/navigation/nav_node_visualization_service.h"
#include "mission/navigation/player_movement_service.h"
#include "mission/pause/mission_pause_menu_handlers.h"
#include "mission/player/extra_mag_perk_service.h"
#include "mission/session/end_session_service.h"
#include "mission/session/game_mode_access_service.h"
#include "mission/session/i_player_input_consumer_access_service.h"
#include "mission/session/i_session_ended_event_receiver.h"
#include "mission/session/i_session_started_event_receiver.h"
#include "mission/session/time_service.h"
#include "range/shooting_range_session_services.h"
#include "scoring/achievements/achievements_service.h"
#include "scoring/coolshots/cool_shot_service.h"
#include "scoring/stats/accuracy_service.h"
#include "scoring/stats/adrenaline_noob_detection_service.h"
#include "scoring/stats/apprentice_noob_detection_service.h"
#include "scoring/stats/gun_noob_detection_service.h"
#include "scoring/stats/player_stats_tracking_service.h"
#include "scoring/stats/projectile_noob_detection_service.h"
#include "scoring/stats/training_wheels_noob_detectoin_service.h"
#include "story/dialogue/dialogue_service.h"
#include "story/dialogue/gameplay_dialogue_service.h"
#include "story/dialogue/subtitle_follower.h"
#include "story/dialogue/subtitles.h"

namespace Grimhollow::Gameplay {

GameSession::GameSession(GameMode mode)
    : dependencyContainer(std::make_unique<Sockwell::DependencyContainer>()), currentGameMode(mode) {}

// A vector's own destructor promises no order for its elements, hence the explicit loop. It runs
// in the body, while the container and the other members are still alive.
GameSession::~GameSession() {
    // Newest first, so no service outlives one registered before it.
    while (!ownedServices.empty()) ownedServices.pop_back();
}

void GameSession::Register(Smeltry::Cogwork* component) {
    dependencyContainer->Add(component);
}

void GameSession::Init() {
    // Checked before anything is registered, so a creator's mistake leaves the session as it was.
    const auto* access = dependencyContainer->GetDependency<IPlayerInputConsumerAccessService>();
    if (access == nullptr) throw Smeltry::InvalidOperationException(kNoInputConsumerAccessMessage);
    if (access->InputConsumer() == nullptr) throw Smeltry::InvalidOperationException(kNoInputConsumerMessage);

    RegisterCommonServices();
    switch (currentGameMode) {
        case GameMode::Mission:
            RegisterMissionServices();
            break;
        case GameMode::Hub:
            Hub::RegisterHubServices(*this);
            break;
        case GameMode::ShootingRange:
            ShootingRange::RegisterShootingRangeServices(*this);
            break;
    }
    // Everything must be registered by now. Each object has its fields filled and its completion
    // handler run before the next one's turn, so a handler can use its own fields, but those of a
    // later service are still empty.
    dependencyContainer->SelfInject();
    // Without a headset camera or a panel the session simply runs without subtitles:
    // `subtitlesPanel` stays empty and Destroy skips it.
    if (const auto* camera = Core::Cameras::HeadsetCamera::Instance()) {
        if (Dialogue::Subtitles* panel = camera->Subtitles()) {
            dependencyContainer->InjectTo(panel);
            // The panel's follow hears this session's player movement.
            if (auto* follower = panel->GetComponent<Dialogue::SubtitleFollower>())
                dependencyContainer->InjectTo(follower);
            subtitlesPanel = panel;
        }
    }

    // Asked again because injection handlers have run since the first check. A throw here comes
    // after registration, so the services stay in the container and `isInitialized` stays false.
    access = dependencyContainer->GetDependency<IPlayerInputConsumerAccessService>();
    Core::Input::InputConsumer* consumer = access != nullptr ? access->InputConsumer() : nullptr;
    if (consumer == nullptr) throw Smeltry::InvalidOperationException(kNoInputConsumerMessage);
    playerInputConsumer = consumer;
    consumer->SetEnabled(false);

    // Taken once so that a frame needs no container lookup. For a mission this gives the creator's
    // task service, then the timer, then combat.
    for (IUpdateReceiver* receiver : dependencyContainer->GetDependencies<IUpdateReceiver>()) {
        updateReceivers.emplace_back(receiver);
    }
    isInitialized = true;
}

void GameSession::RegisterCommonServices() {
    // Both callbacks capture `this`; the session owns the service that holds them, so they do not
    // outlive it.
    Register(std::make_unique<EndSessionService>([this] { EndSession(); }, [this] { Destroy(); }));
    Register(std::make_unique<TimeService>());
    Register(std::make_unique<GameModeAccessService>(currentGameMode));
    Register(std::make_unique<Dialogue::DialogueService>(Core::CoreScene::ContentLibrary()));
    Register(std::make_unique<Services::Achievements::AchievementsService>());
    Register(std::make_unique<Hub::TournamentService>());
}

// The order matters to behaviour, not just to lookups: the timer is registered before combat, so
// in each frame combat updates after the timer has.
void GameSession::RegisterMissionServices() {
    const Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    Register(std::make_unique<Dialogue::GameplayDialogueService>());
    Register(std::make_unique<MissionTimerService>());
    Register(std::make_unique<PlayerMovementService>());
    Register(std::make_unique<EndMissionService>());
    Register(std::make_unique<LootService>());
    Register(std::make_unique<CombatService>());
    Register(std::make_unique<Weapons::ImpactFeedbackService>());
    Register(std::make_unique<PlayerHealthService>());
    Register(std::make_unique<PlayerStunService>());
    // With no content library loaded the service gets a null config.
    Register(std::make_unique<CoolShots::CoolShotService>(library != nullptr ? library->CoolShotConfig()
                                                                             : nullptr));
    Register(std::make_unique<MissionPauseMenuHandlers>());
    Register(std::make_unique<Services::AccuracyService>());
    Register(std::make_unique<Enemies::DynamicAvoidanceService>());
    Register(std::make_unique<Services::ApprenticeNoobDetectionService>());
    Register(std::make_unique<Services::GunNoobDetectionService>());
    Register(std::make_unique<Services::AdrenalineNoobDetectionService>());
    Register(std::make_unique<Services::ProjectileNoobDetectionService>());
    Register(std::make_unique<Services::TrainingWheelsNoobDetectoinService>());
    Register(std::make_unique<ExtraMagPerkService>());
    Register(std::make_unique<Services::PlayerStatsTrackingService>());
    Register(std::make_unique<NavNodeVisualizationService>());
    Register(std::make_unique<Weapons::BulletImpactService>());
}

void GameSession::Start() {
    // A player who paused while the session was being set up keeps the menu's input: the pause
    // menu gives the game rig its input back when it closes.
    const UI::PauseMenu::PauseMenu* menu = UI::PauseMenu::PauseMenu::Instance();
    const bool paused = menu != nullptr && menu->IsOpen();
    if (Core::Input::InputConsumer* consumer = playerInputConsumer.Get(); consumer != nullptr && !paused) {
        consumer->SetEnabled(true);
    }
    // Sent whether or not the menu is open; only the input waits for the menu to close.
    for (auto* receiver : dependencyContainer->GetDependencies<ISessionStartedEventReceiver>()) {
        receiver->HandleSessionStarted();
    }
}

void GameSession::Update() {
    for (const auto& receiver : updateReceivers) {
        // A receiver freed since Init reads as null and is skipped.
        if (IUpdateReceiver* service = receiver.Get()) service->Update();
    }
}

void GameSession::EndSession() {
    // Nothing is taken out of the container here, so an end handler can still rely on the other
    // services until Destroy.
    for (auto* receiver : dependencyContainer->GetDependencies<ISessionEndedEventReceiver>()) {
        receiver->HandleSessionEnd();
    }
}

void GameSession::Destroy() {
    if (Dialogue::Subtitles* panel = subtitlesPanel.Get()) {
        // The panel was injected but never added to the container, so emptying the container would
        // not reach it; it is told first, while the services are still registered.
        panel->HandleDependenciesDestroyed();
        if (auto* follower = panel->GetComponent<Dialogue::SubtitleFollower>())
            follower->HandleDependenciesDestroyed();
    }
    subtitlesPanel = {};
    // Runs inside RequestDestroySession, so the EndSessionService must survive it to clear its own
    // callback; `ownedServices` keeps it alive.
    dependencyContainer->Destroy();
}

}  // namespace Grimhollow::Gameplay
