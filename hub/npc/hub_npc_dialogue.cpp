/*
 * Passes a character's lines to the shared dialogue service and raises OnStartDialogue and
 * OnStopDialogue around them. Lines come by reference, by id, from a queue or from a pool, and
 * each path hands the service a stop action made by RaiseStopLater. The start event is raised here
 * once the service accepts, from a service callback when a line begins later, or both. Callbacks
 * given to the service hold a Ref to the character, since they can run after it is gone. Without a
 * service every request ends quietly.
 */
#include "hub/npc/hub_npc_dialogue.h"

#include <memory>

#include "engine/async/waits.h"
#include "engine/math/random.h"
#include "engine/object/object.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "story/dialogue/dialogue_service.h"

namespace Grimhollow::Hub {

void HubNpcDialogue::Describe(Smeltry::TypeBuilder<HubNpcDialogue>& t) {
    t.Inject("dialogueService", &HubNpcDialogue::dialogueService);
    t.Field("npc", &HubNpcDialogue::npc);
    t.Field("audioTarget", &HubNpcDialogue::audioTarget);
    t.Field("randomPoolId", &HubNpcDialogue::randomPoolId);
    t.Field("ambientPoolId", &HubNpcDialogue::ambientPoolId);
    t.Field("leaderboardPoolId", &HubNpcDialogue::leaderboardPoolId);
    t.Field("newPbPoolId", &HubNpcDialogue::newPbPoolId);
    t.Field("noPbPoolId", &HubNpcDialogue::noPbPoolId);
    t.Field("invitationalEntryPoolId", &HubNpcDialogue::invitationalEntryPoolId);
    t.Field("levelEntryPoolId", &HubNpcDialogue::levelEntryPoolId);
    t.Field("queueDelays", &HubNpcDialogue::queueDelays);
}

// The one place that picks where the voice comes from, so StopDialogue names the same object to
// the service that the lines were played on.
Smeltry::Trellin* HubNpcDialogue::Target() const {
    return audioTarget.Get() != nullptr ? audioTarget.Get() : GetTrellin();
}

// The stop reaches the animator only while the character still stands.
Smeltry::Action HubNpcDialogue::RaiseStopLater() {
    const Smeltry::Ref<HubNpcDialogue> self(this);
    return [self] {
        if (HubNpcDialogue* character = self.Get()) character->OnStopDialogue.Invoke();
    };
}

bool HubNpcDialogue::PlayDialogue(const Dialogue::DialogueLine& line, bool forcePlay,
                                  Smeltry::Action onComplete) {
    Dialogue::DialogueService* dialogue = dialogueService.Get();
    if (dialogue == nullptr) return false;
    Smeltry::Action stop = RaiseStopLater();
    const bool accepted =
        dialogue->TryPlayDialogue(line, Target(), forcePlay, {}, [onComplete = std::move(onComplete), stop] {
            // The caller's completion runs before the stop event and does not depend on the
            // character: it is called even when the Ref inside `stop` no longer finds one.
            if (onComplete) onComplete();
            stop();
        });
    if (!accepted) return false;
    OnStartDialogue.Invoke(line);
    return true;
}

// Without a service, or when the id finds no line, this returns false and `onComplete` is not
// called.
bool HubNpcDialogue::PlayDialogue(std::uint32_t lineId, bool forcePlay, Smeltry::Action onComplete) {
    const Dialogue::DialogueService* dialogue = dialogueService.Get();
    const Dialogue::DialogueLine* line = dialogue != nullptr ? dialogue->FindLine(lineId) : nullptr;
    return line != nullptr && PlayDialogue(*line, forcePlay, std::move(onComplete));
}

void HubNpcDialogue::PlayQueuedDialogue(const Dialogue::DialogueLine& line, float overrideDelay) {
    Dialogue::DialogueService* dialogue = dialogueService.Get();
    if (dialogue == nullptr) return;
    const Smeltry::Ref<HubNpcDialogue> self(this);
    // The line may begin much later, so the start event is left to the callback instead of being
    // raised here. The delay is compared with exactly -1: by default 0.5 is used, while 0 or 2 is
    // passed on as given.
    dialogue->EnqueueDialogue(
        line, Target(), overrideDelay == -1.0f ? queueDelays : overrideDelay,
        [self](const Dialogue::DialogueLine& started) {
            if (HubNpcDialogue* character = self.Get()) character->OnStartDialogue.Invoke(started);
        },
        RaiseStopLater());
}

void HubNpcDialogue::PlayQueuedDialogue(std::uint32_t lineId, float overrideDelay) {
    const Dialogue::DialogueService* dialogue = dialogueService.Get();
    if (const Dialogue::DialogueLine* line = dialogue != nullptr ? dialogue->FindLine(lineId) : nullptr)
        PlayQueuedDialogue(*line, overrideDelay);
}

// A level-entry line is played on an object of its own, not on Target(), so that object is not the
// one named here.
void HubNpcDialogue::StopDialogue() {
    if (Dialogue::DialogueService* dialogue = dialogueService.Get()) dialogue->StopDialogue(Target());
}

void HubNpcDialogue::PlayRandomDialogue() {
    // Of the values 0 to 99, the fifty from 0 to 49 speak and the fifty from 50 to 99 stay silent.
    if (Smeltry::Random::Range(0, 100) <= 49) PlayPool(randomPoolId);
}

void HubNpcDialogue::PlayLeaderboardDialogue() {
    PlayPool(leaderboardPoolId);
}

void HubNpcDialogue::PlayNewPbDialogue() {
    PlayPool(newPbPoolId);
}

void HubNpcDialogue::PlayNoPbDialogue() {
    PlayPool(noPbPoolId);
}

void HubNpcDialogue::PlayPool(Dialogue::DialoguePoolId poolId) {
    Dialogue::DialogueService* dialogue = dialogueService.Get();
    if (dialogue == nullptr) return;
    const Smeltry::Ref<HubNpcDialogue> self(this);
    const Dialogue::DialogueLine* first = nullptr;
    const bool accepted = dialogue->TryPlayDialogue(
        poolId, Target(), first,
        [self](const Dialogue::DialogueLine& started) {
            if (HubNpcDialogue* character = self.Get()) character->OnStartDialogue.Invoke(started);
        },
        RaiseStopLater());
    // The first line is announced here at once and again by the callback when it begins, so
    // listeners must bear a repeated start. An entry of three lines gives four starts and one
    // stop.
    if (accepted && first != nullptr) OnStartDialogue.Invoke(*first);
}

void HubNpcDialogue::PlayAmbientDialogue() {
    Dialogue::DialogueService* dialogue = dialogueService.Get();
    if (dialogue == nullptr) return;
    const Dialogue::DialogueLine* first = nullptr;
    // No start callback is passed, so an ambient entry raises OnStartDialogue only for its first
    // line.
    if (dialogue->TryPlayDialogue(ambientPoolId, Target(), first, {}, RaiseStopLater()) && first != nullptr)
        OnStartDialogue.Invoke(*first);
}

Smeltry::Task<> HubNpcDialogue::PlayLevelEntryDialogue(bool isInvitational) {
    Dialogue::DialogueService* dialogue = dialogueService.Get();
    if (dialogue == nullptr) co_return;
    Smeltry::Trellin* voice = Smeltry::Trellin::Create("LevelEntryDialogue");
    voice->GetTransform()->SetPosition(GetTransform()->Position());
    // The voice must not hang on the character or its scene: it is a separate object at the
    // character's position, kept through scene loads.
    Smeltry::Object::DontDestroyOnLoad(voice);
    const Smeltry::Ref<Smeltry::Trellin> voiceRef(voice);
    // The flag is shared between the service's callback and the wait below, so it lives as long as
    // either needs it.
    auto finished = std::make_shared<bool>(false);
    const Dialogue::DialogueLine* first = nullptr;
    Smeltry::Action stop = RaiseStopLater();
    const bool accepted =
        dialogue->TryPlayDialogue(isInvitational ? invitationalEntryPoolId : levelEntryPoolId, voice, first,
                                  {}, [finished, stop, voiceRef] {
                                      *finished = true;
                                      stop();
                                      if (Smeltry::Trellin* object = voiceRef.Get())
                                          Smeltry::Object::Destroy(object);
                                  });
    if (!accepted) {
        // A refused line gets no end callback to clean up after it, so the voice is destroyed
        // here.
        Smeltry::Object::Destroy(voice);
        co_return;
    }
    if (first != nullptr) OnStartDialogue.Invoke(*first);
    // The wait reads only the shared flag and nothing after it touches a member, so it can finish
    // even if the character has been unloaded meanwhile.
    const auto lineFinished = [finished] { return *finished; };
    co_await Smeltry::WaitUntil(lineFinished);
}

}  // namespace Grimhollow::Hub
