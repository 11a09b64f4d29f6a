#pragma once

#include <cstdint>
#include <utility>
#include <vector>
#include "engine/reflect/type_registry.h"

#include "combat/animation/animation_layer.h"
#include "engine/animation/animation_player.h"
#include "engine/event/event.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/scene/cogwork.h"
#include "foundation/di/i_dependency_destruction_handler.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"

namespace Grimhollow::Gameplay {
class PlayerHealthService;
}

namespace Grimhollow::Gameplay::Animation {

// A zombie's animation layers over its animation player. Each frame it decides, from the top layer
// down, which layers show (a playing full layer hides everything below it; additive layers hide
// nothing), moves their groups on, and hands the events of the shown layers to the callbacks
// registered by event id. Once the player is dead it hands on nothing more.
class AnimationSystem final : public Smeltry::Cogwork,
                              public Sockwell::IDependencyInjectionCompleteHandler,
                              public Sockwell::IDependencyDestructionHandler {
    SMELTRY_TYPE(AnimationSystem, Smeltry::Cogwork)

  public:
    using EventCallback = Smeltry::Event<const AnimationEvent&>;

    AnimationSystem();
    static void Describe(Smeltry::TypeBuilder<AnimationSystem>& t);

    Smeltry::AnimationPlayer* TorvelComponent() const { return torvelComponent.Get(); }
    std::vector<AnimationLayer>& AnimationLayers() { return animationLayers; }
    // The first layer of an identifier, or null.
    AnimationLayer* FindLayer(std::uint32_t layerIdentifier);
    // The layer of an identifier; KeyNotFoundException when there is none.
    AnimationLayer& LayerLookup(std::uint32_t layerIdentifier);

    Smeltry::PlaybackState* Play(std::uint32_t layerIdentifier, AnimationGroup* group);
    Smeltry::PlaybackState* Play(AnimationLayer& layer, AnimationGroup* group);

    // Callbacks of one event id, called in the order they were added (member functions with
    // Add(self, &Self::Method), or a callable with an owner). The reference is for adding at once:
    // a later id's registration may move it.
    EventCallback& RegisterCallback(std::uint32_t eventIdentifier);

    void HandleDependencyInjectionComplete() override;
    void HandleDependenciesDestroyed() override;

    Smeltry::Ref<Smeltry::AnimationPlayer> torvelComponent;
    std::vector<AnimationLayer> animationLayers;

  protected:
    void Awake() override;
    void Update() override;

  private:
    void HandleCallback(const AnimationEvent& event);
    void HandlePlayerKilled();

    Smeltry::Ref<PlayerHealthService> playerHealthService;
    // A zombie's parts register their callbacks as it wakes, often in the middle of a fight: the
    // few ids sit in a list with room made as the zombie is loaded, and its layers are found in
    // their own list.
    static constexpr std::size_t kCallbackIdsReserved = 8;
    std::vector<std::pair<std::uint32_t, EventCallback>> callbackActions;
    // The player's death, heard until it comes or the session's services go.
    Smeltry::Subscriptions playerSubscriptions;
};

}  // namespace Grimhollow::Gameplay::Animation
