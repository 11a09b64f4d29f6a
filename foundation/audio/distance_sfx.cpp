/*
 * Turns the player's distance into enter and exit sounds. Awake joins the low-rank distributed
 * scheduler, which calls DistributedUpdate; that compares squared distances and runs an Sfx when
 * the inside flag flips. Chance-based events consult a static list of events already played, so
 * the outcome in one object depends on the others.
 */
#include "foundation/audio/distance_sfx.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/math/random.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Utils {

using Tarsk::Utils::DistributiveUpdate::DistributiveUpdateSystem;

void DistanceSfx::Sfx::Describe(Smeltry::TypeBuilder<Sfx>& t) {
    t.Field("useEvent", &Sfx::useEvent);
    t.Field("hasPlayChance", &Sfx::hasPlayChance);
    t.Field("initialEventPlayChance", &Sfx::initialEventPlayChance);
    t.Field("repeatEventPlayChance", &Sfx::repeatEventPlayChance);
    t.Field("akEvent", &Sfx::akEvent);
    t.Field("useSwitch", &Sfx::useSwitch);
    t.Field("akSwitch", &Sfx::akSwitch);
    t.Field("useState", &Sfx::useState);
    t.Field("akState", &Sfx::akState);
}

void DistanceSfx::Sfx::ClearLevelPlayedSfx() {
    playedLevelSfxEvents.clear();
}

// Can be const although it records plays, because the list it appends to is static.
void DistanceSfx::Sfx::Run(const Smeltry::Object* target) const {
    // Switch and state go first, so the event posted below starts with them in force.
    if (useSwitch) akSwitch.SetValue(target);
    if (useState) akState.SetValue();
    if (!useEvent) return;
    if (!hasPlayChance) {
        akEvent.Post(target);
        return;
    }
    const float roll = Smeltry::Random::value();
    const bool playedBefore = std::find(playedLevelSfxEvents.begin(), playedLevelSfxEvents.end(),
                                        akEvent.Value()) != playedLevelSfxEvents.end();
    if (!playedBefore) {
        // A failed first roll records nothing, so the next run still uses the initial chance.
        if (roll <= initialEventPlayChance) {
            akEvent.Post(target);
            playedLevelSfxEvents.push_back(akEvent.Value());
        }
    } else if (roll <= repeatEventPlayChance) {
        akEvent.Post(target);
    }
}

void DistanceSfx::Describe(Smeltry::TypeBuilder<DistanceSfx>& t) {
    t.Inject("playerTransformAccessService", &DistanceSfx::playerTransformAccessService);
    t.Field("triggerDistance", &DistanceSfx::triggerDistance);
    t.Field("enterSfx", &DistanceSfx::enterSfx);
    t.Field("exitSfx", &DistanceSfx::exitSfx);
}

void DistanceSfx::Awake() {
    updateIndex = DistributiveUpdateSystem::Add(RANK, this);
    // Squared once here, so triggerDistance has to be set before the object wakes.
    triggerDistanceSqr = triggerDistance * triggerDistance;
}

void DistanceSfx::OnDestroy() {
    if (isInTriggerRadius) exitSfx.Run(GetTrellin());
    // The index from Add is needed to leave the scheduler; -1 means not registered.
    if (updateIndex >= 0) DistributiveUpdateSystem::Remove(RANK, updateIndex, this);
    updateIndex = -1;
}

void DistanceSfx::DistributedUpdate() {
    Gameplay::IPlayerTransformAccessService* service = playerTransformAccessService.Get();
    if (service == nullptr) return;
    const Smeltry::Transform* player = service->PlayerTransform();
    if (player == nullptr) return;
    const glm::vec3 offset = player->Position() - GetTransform()->Position();
    // Avoids a square root and counts the edge as inside: an offset of (3, 0, 4) gives 25, which
    // meets a distance of 5.
    const bool inside = glm::dot(offset, offset) <= triggerDistanceSqr;
    if (inside == isInTriggerRadius) return;
    isInTriggerRadius = inside;
    (inside ? enterSfx : exitSfx).Run(GetTrellin());
}

}  // namespace Grimhollow::Utils
