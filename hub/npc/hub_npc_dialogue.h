#pragma once

#include <cstdint>

#include "core/config/dialogue_line.h"
#include "core/config/dialogue_pool_id.h"
#include "core/config/npc.h"
#include "engine/async/task.h"
#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Trellin;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace Grimhollow::Dialogue {
class DialogueService;
}

namespace Grimhollow::Hub {

// A hub character's voice: the pools it speaks from for each situation, where its voice comes
// from, and the start and stop of its lines for its talking animation.
class HubNpcDialogue : public Smeltry::Cogwork {
    SMELTRY_TYPE(HubNpcDialogue, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<HubNpcDialogue>& t);

    Config::Npc Npc() const { return npc; }

    // Refused while a line plays unless forced; accepted, OnStartDialogue is raised at once.
    bool PlayDialogue(const Dialogue::DialogueLine& line, bool forcePlay = false,
                      Smeltry::Action onComplete = {});
    bool PlayDialogue(std::uint32_t lineId, bool forcePlay = false, Smeltry::Action onComplete = {});
    // Queued behind what plays; `overrideDelay` -1 uses `queueDelays`.
    void PlayQueuedDialogue(const Dialogue::DialogueLine& line, float overrideDelay = -1.0f);
    void PlayQueuedDialogue(std::uint32_t lineId, float overrideDelay = -1.0f);
    void StopDialogue();
    // Speaks about half of the times it is asked.
    void PlayRandomDialogue();
    void PlayLeaderboardDialogue();
    void PlayNewPbDialogue();
    void PlayNoPbDialogue();
    void PlayAmbientDialogue();
    // The line before a mission starts, from an object that outlives the hub; completes when it
    // has ended, or at once when refused.
    Smeltry::Task<> PlayLevelEntryDialogue(bool isInvitational);

    Smeltry::Event<const Dialogue::DialogueLine&> OnStartDialogue;
    Smeltry::Event<> OnStopDialogue;

    Config::Npc npc = Config::Npc::None;
    Smeltry::Ref<Smeltry::Trellin> audioTarget;
    Dialogue::DialoguePoolId randomPoolId{};
    Dialogue::DialoguePoolId ambientPoolId{};
    Dialogue::DialoguePoolId leaderboardPoolId{};
    Dialogue::DialoguePoolId newPbPoolId{};
    Dialogue::DialoguePoolId noPbPoolId{};
    Dialogue::DialoguePoolId invitationalEntryPoolId{};
    Dialogue::DialoguePoolId levelEntryPoolId{};
    float queueDelays = 0.5f;

  private:
    void PlayPool(Dialogue::DialoguePoolId poolId);
    Smeltry::Trellin* Target() const;
    Smeltry::Action RaiseStopLater();

    Smeltry::Ref<Dialogue::DialogueService> dialogueService;
};

}  // namespace Grimhollow::Hub
