#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "engine/object/object.h"
#include "engine/object/ref.h"
#include "engine/scene/cogwork.h"
#include "foundation/di/dependency_container.h"
#include "mission/session/game_mode.h"
#include "mission/session/i_update_receiver.h"

namespace Grimhollow::Core::Input {
class InputConsumer;
}

namespace Grimhollow::Dialogue {
class Subtitles;
}

namespace Grimhollow::Gameplay {

// One gameplay scene's services. Its creator (the scene's entry point, or the level controller of
// a mission) follows a fixed order: construct it with the mode, register its own services, Init
// (the services every session has, then the mode's, all injected in registration order, and the
// player's input turned off), inject the scene's components, Start when play begins (input on
// again), Update every frame, and to leave: end it through the EndSessionService, then destroy it
// from the next scene load's clean-up.
//
// The session owns every service registered with it, from its creator's to its own, and frees them
// when it is itself deleted; components registered with it belong to their scene objects. Destroy
// runs the services' destruction handlers and empties the container, but leaves the objects alive,
// so a caller that still holds the EndSessionService is told, not crashed, when it destroys twice.
// A creator destroyed before the clean-up runs (the level controller goes at the session's end)
// hands its session to that clean-up, which keeps it alive until it has destroyed it.
class GameSession {
  public:
    static constexpr const char* kNoInputConsumerAccessMessage =
        "A session cannot be initialised without a service that gives the player's input consumer "
        "(IPlayerInputConsumerAccessService): register the player's access service before Init";
    static constexpr const char* kNoInputConsumerMessage =
        "A session cannot be initialised: the player's access service has no input consumer";

    explicit GameSession(GameMode mode);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    Sockwell::DependencyContainer& DependencyContainer() const { return *dependencyContainer; }
    GameMode CurrentGameMode() const { return currentGameMode; }
    bool IsInitialized() const { return isInitialized; }

    // Registers a service the session owns from now on. A service registered after Init is in the
    // container for lookups, but nobody injects or updates it.
    template <class T>
    T* Register(std::unique_ptr<T> service) {
        static_assert(std::is_base_of_v<Smeltry::Object, T> && !std::is_base_of_v<Smeltry::Component, T>,
                      "components belong to their scene objects: register them by pointer");
        T* registered = service.get();
        dependencyContainer->Add(registered);
        ownedServices.push_back(std::move(service));
        return registered;
    }
    // Registers a component (the level controller itself): the session never frees it.
    void Register(Smeltry::Cogwork* component);

    void Init();
    void Start();
    // Calls the per-frame services taken at Init, in registration order; nothing before Init.
    void Update();
    void EndSession();
    void Destroy();

    // The per-frame services taken at Init, in the order Update calls them.
    const std::vector<Smeltry::Ref<IUpdateReceiver>>& UpdateReceivers() const { return updateReceivers; }

  private:
    void RegisterCommonServices();
    void RegisterMissionServices();

    std::unique_ptr<Sockwell::DependencyContainer> dependencyContainer;
    Smeltry::Ref<Core::Input::InputConsumer> playerInputConsumer;
    std::vector<Smeltry::Ref<IUpdateReceiver>> updateReceivers;
    // The headset camera's subtitle panel as this session injected it: it outlives the session, so
    // it is told when the session's services go.
    Smeltry::Ref<Dialogue::Subtitles> subtitlesPanel;
    GameMode currentGameMode;
    std::vector<std::unique_ptr<Smeltry::Object>> ownedServices;
    bool isInitialized = false;
};

}  // namespace Grimhollow::Gameplay
