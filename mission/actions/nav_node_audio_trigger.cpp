/*
 * Sets an audio state and posts an event when a node runs its actions, optionally holding those
 * actions until the sound ends. Exec needs a node in its context and listens for the player
 * leaving it. That handler drops the subscription and can stop the sound. Posting and stopping
 * both pick their object through SoundObject.
 */
#include "mission/actions/nav_node_audio_trigger.h"

#include <functional>

#include "core/cameras/headset_camera.h"
#include "engine/audio/audio_engine.h"
#include "foundation/game_utils/async_utils.h"
#include "mission/navigation/nav_node.h"

namespace Grimhollow::Gameplay::NavNodes::Actions {

void NavNodeAudioTrigger::Describe(Smeltry::TypeBuilder<NavNodeAudioTrigger>& t) {
    t.Field("akEvent", &NavNodeAudioTrigger::akEvent);
    t.Field("akState", &NavNodeAudioTrigger::akState);
    t.Field("targetToPlayerHeadset", &NavNodeAudioTrigger::targetToPlayerHeadset);
    t.Field("audioTarget", &NavNodeAudioTrigger::audioTarget);
    t.Field("waitUntilFinished", &NavNodeAudioTrigger::waitUntilFinished);
    t.Field("suspendEventOnLeave", &NavNodeAudioTrigger::suspendEventOnLeave);
    t.Field("currentNavNode", &NavNodeAudioTrigger::currentNavNode);
}

Smeltry::Task<> NavNodeAudioTrigger::Exec(Tarsk::Utils::AsyncActions::ActionContext context) {
    NavNode* node = nullptr;
    context.TryGetContextualData<NavNode>(node);
    if (node == nullptr) co_return;
    currentNavNode = node;
    // Subscribed before anything is posted, so a player who leaves during the wait is still
    // noticed.
    nodeSubscriptions.Add(node->OnPlayerLeft.Subscribe(this, &NavNodeAudioTrigger::HandlePlayerLeftNode));
    if (akState.Group() != 0) akState.SetValue();

    Smeltry::Object* target = SoundObject();
    if (!waitUntilFinished) {
        akEvent.Post(target);
        co_return;
    }
    // With no event there is no end to wait for.
    if (akEvent.Value() == 0) co_return;
    // The event and its target are copied into the callback, so posting does not read this
    // component's fields.
    const Utils::VellumDropdowns::WiseEvent sound = akEvent;
    const Smeltry::Ref<Smeltry::Object> on(target);
    std::function<void(Smeltry::Action)> post = [sound, on](Smeltry::Action ended) {
        sound.Post(on.Get(), ended);
    };
    co_await Utils::AsyncUtils::AwaitCallback(std::move(post));
}

// Picks the headset first if asked for and present, then the set target, then this object, so
// there is a fallback at each step.
Smeltry::Object* NavNodeAudioTrigger::SoundObject() const {
    if (targetToPlayerHeadset) {
        if (Core::Cameras::HeadsetCamera* headset = Core::Cameras::HeadsetCamera::Instance())
            return headset->GetTrellin();
    }
    if (Smeltry::Trellin* target = audioTarget.Get()) return target;
    return GetTrellin();
}

void NavNodeAudioTrigger::HandlePlayerLeftNode() {
    nodeSubscriptions.Clear();
    currentNavNode = nullptr;
    // The target is worked out afresh here, so the target settings must stay unchanged while the
    // sound plays for the stop to reach it.
    if (suspendEventOnLeave && akEvent.Value() != 0)
        Smeltry::AudioEngine::StopEvent(akEvent.Value(), SoundObject(), 0.0f);
}

}  // namespace Grimhollow::Gameplay::NavNodes::Actions
