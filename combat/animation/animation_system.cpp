/*
 * Runs a zombie's animation layers and carries their timed events to the callbacks registered by
 * id. Awake ties each layer to its playback layer, and until then a layer cannot play. Update
 * decides from the top layer down which ones may raise events, then steps each of them. An event
 * travels from the layer's Step through onCallback to HandleCallback. The player's death cuts that
 * path, while the layers go on playing.
 */
#include "combat/animation/animation_system.h"

#include <string>

#include "core/config/identifiers.h"
#include "engine/object/exceptions.h"
#include "engine/reflect/type_registry.h"
#include "mission/flow/player_health_service.h"

namespace Grimhollow::Gameplay::Animation {

namespace Layers = Config::Identifiers::ZombieAnimationLayers;

AnimationSystem::AnimationSystem() {
    // RegisterCallback hands out references into this list. Up to the reserved number of ids,
    // adding one does not move the earlier callbacks.
    callbackActions.reserve(kCallbackIdsReserved);
}

AnimationSystem::EventCallback& AnimationSystem::RegisterCallback(std::uint32_t eventIdentifier) {
    // Callers that use the same id share one callback object, so an id stands in the list once.
    for (auto& [id, callback] : callbackActions) {
        if (id == eventIdentifier) return callback;
    }
    return callbackActions.emplace_back(eventIdentifier, EventCallback()).second;
}

void AnimationSystem::Describe(Smeltry::TypeBuilder<AnimationSystem>& t) {
    t.Inject("playerHealthService", &AnimationSystem::playerHealthService);
    t.Field("torvelComponent", &AnimationSystem::torvelComponent);
    t.Field("animationLayers", &AnimationSystem::animationLayers);
}

void AnimationSystem::Awake() {
    if (animationLayers.empty())
        throw Smeltry::InvalidOperationException("AnimationSystem requires 1 layer.");
    Smeltry::AnimationPlayer* player = torvelComponent.Get();
    // The player needs its layers before they are fetched by index below.
    if (player != nullptr) player->SetLayerCount(static_cast<int>(animationLayers.size()));
    for (std::size_t i = 0; i < animationLayers.size(); ++i) {
        AnimationLayer& layer = animationLayers[i];
        // Holds a plain pointer to this system, which must stay at its address for as long as the
        // layers can raise events.
        layer.onCallback = [this](const AnimationEvent& event) { HandleCallback(event); };
        Smeltry::PlaybackLayer* playback =
            player != nullptr ? player->Layer(layer.torvelLayerIndex) : nullptr;
        layer.Initialize(playback);
        const LayerParameter& parameters = layer.layerParameters;
        if (playback != nullptr && parameters.HasAvatarMask()) playback->SetMask(parameters.AvatarMask());
        // Comes after Initialize, because a layer without a playback layer plays nothing. It
        // bypasses Play of this system, so a starting group's upper-body mask is not handed to the
        // upper-body layers.
        if (parameters.RequirePersistentAnimation()) layer.Play(parameters.startingData.Get());
        if (playback != nullptr) playback->SetAdditive(parameters.IsAdditive());
        for (std::size_t j = 0; j < i; ++j) {
            // FindLayer stops at the first match, so a second layer with the same id could never
            // be reached.
            if (animationLayers[j].layerIdentifer != layer.layerIdentifer) continue;
            throw Smeltry::ArgumentException("An item with the same key has already been added. Key: " +
                                             std::to_string(layer.layerIdentifer));
        }
    }
}

AnimationLayer* AnimationSystem::FindLayer(std::uint32_t layerIdentifier) {
    for (AnimationLayer& layer : animationLayers) {
        if (layer.layerIdentifer == layerIdentifier) return &layer;
    }
    return nullptr;
}

AnimationLayer& AnimationSystem::LayerLookup(std::uint32_t layerIdentifier) {
    if (AnimationLayer* layer = FindLayer(layerIdentifier)) return *layer;
    throw Smeltry::KeyNotFoundException("The given key '" + std::to_string(layerIdentifier) +
                                        "' was not present in the dictionary.");
}

Smeltry::PlaybackState* AnimationSystem::Play(std::uint32_t layerIdentifier, AnimationGroup* group) {
    return Play(LayerLookup(layerIdentifier), group);
}

Smeltry::PlaybackState* AnimationSystem::Play(AnimationLayer& layer, AnimationGroup* group) {
    Smeltry::PlaybackState* state = layer.Play(group);
    // A refused group leaves the masks as they were.
    if (state == nullptr) return nullptr;
    if (Smeltry::BodyMask* mask = group->OverrideUpperBodyAvatarMask()) {
        // Both upper-body layers take the group's mask and keep it until another group overrides it.
        for (std::uint32_t id : {Layers::UPPER_BODY_ACTION_LAYER, Layers::UPPER_BODY_ADDITIVE_LAYER}) {
            // LayerLookup throws for an unknown id, so a group with a mask can be played only on a
            // system that has both upper-body layers.
            if (Smeltry::PlaybackLayer* playback = LayerLookup(id).TorvelLayer()) playback->SetMask(mask);
        }
    }
    return state;
}

void AnimationSystem::Update() {
    // From the top down: the highest playing full layer hides what lies below it.
    int hidingIndex = -1;
    for (int i = static_cast<int>(animationLayers.size()) - 1; i >= 0; --i) {
        AnimationLayer& layer = animationLayers[static_cast<std::size_t>(i)];
        const Smeltry::PlaybackLayer* playback = layer.TorvelLayer();
        const bool playing = playback != nullptr && playback->IsAnyStatePlaying();
        // Say layer 3 is additive, layer 2 is full and both play along with layer 0. Layers 3 and
        // 2 are active, then 2 becomes the hiding index and layer 0 is inactive.
        layer.isActive = playing && (hidingIndex < 0 || i > hidingIndex);
        if (playing && !playback->IsAdditive() && hidingIndex < 0) hidingIndex = i;
        // Runs after isActive is set, since the layer reads it when raising events. Hidden layers
        // are stepped as well, to keep their cycles and sequences going.
        layer.Step();
    }
}

void AnimationSystem::HandleCallback(const AnimationEvent& event) {
    for (const auto& [id, callback] : callbackActions) {
        if (id == event.eventID) {
            callback.Invoke(event);
            // No other entry can have this id, and leaving at once avoids walking on through a
            // list the callback may have added to. An event whose id nobody registered is dropped
            // silently.
            return;
        }
    }
}

void AnimationSystem::HandleDependencyInjectionComplete() {
    if (PlayerHealthService* health = playerHealthService.Get();
        health != nullptr && playerSubscriptions.Empty())
        playerSubscriptions.Add(health->OnPlayerKilled.Subscribe(this, &AnimationSystem::HandlePlayerKilled));
}

void AnimationSystem::HandleDependenciesDestroyed() {
    playerSubscriptions.Clear();
}

void AnimationSystem::HandlePlayerKilled() {
    playerSubscriptions.Clear();
    // Without a callback the layers still use up their events and move through their groups, but
    // nothing reaches the registered callbacks.
    for (AnimationLayer& layer : animationLayers) layer.onCallback = nullptr;
}

}  // namespace Grimhollow::Gameplay::Animation
