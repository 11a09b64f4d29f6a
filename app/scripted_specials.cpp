/*
 * Picks the one target among the special zombies that must be shot ahead of the usual mark, and
 * logs how screams and projectiles end. Each call first registers zombies not seen before, then
 * looks for a projectile in flight, and turns to the screamers only when there is none. The lists
 * filled at registration feed both searches, so registration has to run first. The followed
 * projectile and its last position carry over between calls, which is how its velocity is
 * measured; the calls are therefore expected once a frame.
 */
#include "app/scripted_specials.h"

#include "app/scripted_special_marks.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "combat/enemies/special/zombie_projectile.h"
#include "combat/enemies/special/zombie_screamer_behaviour.h"
#include "combat/enemies/special/zombie_throwing_behaviour.h"
#include "combat/enemies/zombie_rig.h"
#include "combat/enemies/zombie_visual.h"
#include "engine/object/debug.h"
#include "engine/object/time.h"
#include "engine/physics/collider.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay {

namespace {

// The slowest round of the guns the player carries, in metres a second: a projectile is led by the
// time such a round takes to reach it.
constexpr float kSlowestRoundSpeed = 250.0f;

// Null counts as not living, so the result of a parent lookup can be passed straight in.
bool SpecialIsLiving(const Enemies::ZombieRig* rig) {
    return rig != nullptr && rig->GetTrellin()->ActiveInHierarchy() && !rig->Data().IsDead();
}

const char* ProjectileEndWords(Enemies::ZombieProjectile::ProjectileResult result) {
    using Result = Enemies::ZombieProjectile::ProjectileResult;
    switch (result) {
        case Result::MissedTarget:
            return "missed";
        case Result::HitTarget:
            return "hit the player";
        case Result::FlightIntercepted:
            return "shot down";
        case Result::DestroyedBeforeLaunch:
            return "burst in its hand";
    }
    // Reached only by a value outside the four cases above, so the log line still gets a word.
    return "ended";
}

}  // namespace

ScriptedSpecials::ScriptedSpecials() = default;
ScriptedSpecials::~ScriptedSpecials() = default;

void ScriptedSpecials::Follow(std::span<const Smeltry::Ref<Enemies::ZombieRig>> zombies) {
    // The mission that held them is gone: nothing is left to hear.
    if (!seen.empty() && std::none_of(seen.begin(), seen.end(), [](const auto& rig) { return rig.Get(); })) {
        // This runs only once every followed rig reads null; a single one left keeps all the lists
        // and subscriptions. The four are emptied together because they describe the same zombies.
        subscriptions.Clear();
        seen.clear();
        screamers.clear();
        throwers.clear();
    }
    for (const auto& zombie : zombies) {
        Enemies::ZombieRig* rig = zombie.Get();
        if (rig == nullptr ||
            std::any_of(seen.begin(), seen.end(), [rig](const auto& known) { return known.Get() == rig; }))
            continue;
        // Recording the rig before its behaviours are looked up makes registration happen once per
        // zombie, including plain ones. Subscribing again on a later frame would log each ending
        // twice.
        seen.emplace_back(rig);
        const std::string name = rig->GetTrellin()->Name();
        if (auto* screamer = rig->GetComponentInChildren<Enemies::ZombieScreamerBehaviour>(true)) {
            screamers.emplace_back(screamer);
            // The handler holds its own copy of the name, so it does not need the rig to write its
            // line.
            subscriptions.Add(screamer->OnScreamStop.Add(screamer, [name](bool completed) {
                Smeltry::Debug::Log(name +
                                    (completed ? "'s scream called more zombies" : "'s scream cut off"));
            }));
        }
        if (auto* thrower = rig->GetComponentInChildren<Enemies::ZombieThrowingBehaviour>(true)) {
            throwers.emplace_back(thrower);
            subscriptions.Add(thrower->OnAnyThrowingCompleted.Add(
                thrower, [name](Enemies::ZombieProjectile::ProjectileResult result) {
                    Smeltry::Debug::Log(name + "'s projectile " + ProjectileEndWords(result));
                }));
        }
    }
}

bool ScriptedSpecials::InFlight(const glm::vec3& from, glm::vec3& mark) {
    // A thrower already dead may still have a projectile in the air: its behaviour is kept to see it.
    Enemies::ZombieProjectile* projectile = nullptr;
    for (const auto& thrower : throwers) {
        Enemies::ZombieProjectile* current =
            thrower.Get() != nullptr ? thrower->CurrentProjectile() : nullptr;
        if (current != nullptr && current->IsFlying() && !current->IsDone()) {
            projectile = current;
            break;
        }
    }
    if (projectile == nullptr) {
        // Forgetting the last projectile makes the next one start without a velocity, instead of
        // measuring from where the old one ended.
        flying = nullptr;
        return false;
    }
    const glm::vec3 position = projectile->GetTransform()->Position();
    const float delta = Smeltry::Time::deltaTime();
    glm::vec3 velocity{0.0f};
    // Velocity is the movement since the last call divided by the frame's time. On the first
    // sighting, or when no time has passed, it stays zero and the shot goes at the projectile
    // itself.
    if (flying.Get() == projectile && delta > 0.0f) velocity = (position - lastSeen) / delta;
    flying = projectile;
    lastSeen = position;
    // The lead uses the distance to the present position. A projectile 25 metres away moving at 10
    // metres a second is 25 / 250 = 0.1 seconds from the round, so the mark lies 1 metre ahead of
    // it.
    mark = position + velocity * (glm::distance(position, from) / kSlowestRoundSpeed);
    return true;
}

bool ScriptedSpecials::UrgentMark(std::span<const Smeltry::Ref<Enemies::ZombieRig>> zombies,
                                  const glm::vec3& from, glm::vec3& mark) {
    Follow(zombies);
    Smeltry::Trellin* chosen = nullptr;
    if (InFlight(from, mark)) {
        // The search that just succeeded has set the followed projectile, so it can be used here
        // without a test.
        chosen = flying->GetTrellin();
    } else {
        for (const auto& behaviour : screamers) {
            const Enemies::ZombieScreamerBehaviour* screamer = behaviour.Get();
            // Counting down to its scream or screaming: the behaviour runs only then.
            if (screamer == nullptr || !screamer->Enabled() || screamer->CurrentScream() == nullptr) continue;
            const auto* rig = screamer->GetComponentInParent<Enemies::ZombieRig>(true);
            // The head lookup comes last because it writes the mark; a dead screamer is passed
            // over before it can change the point.
            if (!SpecialIsLiving(rig) || !HeadMark(*rig, mark)) continue;
            chosen = rig->GetTrellin();
            break;
        }
    }
    if (chosen == nullptr) {
        // With nothing urgent the last choice is dropped, so the same target is logged again if it
        // becomes urgent later.
        marked = nullptr;
        return false;
    }
    if (chosen != marked.Get()) {
        marked = chosen;
        Smeltry::Debug::Log("The scripted player aims at " + chosen->Name());
    }
    return true;
}

}  // namespace Grimhollow::Gameplay
