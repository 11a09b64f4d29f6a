/*
 * Walks the scene's Dunderkins and returns the head of the first one that is alive, active, close
 * enough and open to a round from the gun. The order of the search decides between several, not
 * their distance. The id of the last choice outlives the call, which keeps a mark held over many
 * frames from filling the log.
 */
#include "app/scripted_dunderkin.h"

#include <glm/geometric.hpp>

#include "app/scripted_special_marks.h"
#include "app/scripted_target_props.h"
#include "combat/enemies/dunderkin_death_behaviour.h"
#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_rig.h"
#include "core/config/layer_masks.h"
#include "engine/object/debug.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay {

namespace {

// Nearer than this a Dunderkin is about to swing.
constexpr float kDunderkinReachMetres = 4.5f;

// The Dunderkin chosen last, by id, so each is logged once.
Smeltry::InstanceId lastDunderkinMark;

}  // namespace

bool ChooseScriptedDunderkinMark(const glm::vec3& from, glm::vec3& mark) {
    for (Enemies::DunderkinDeathBehaviour* dunderkin :
         Smeltry::FindObjectsOfType<Enemies::DunderkinDeathBehaviour>()) {
        const Enemies::ZombieHealth* health = dunderkin->zombieHealth.Get();
        const Enemies::ZombieRig* rig = health != nullptr ? health->ZombieRig() : nullptr;
        // A missing health component also leaves the rig null, so testing the rig first guards the
        // health read after it.
        if (rig == nullptr || health->CurrentHealth() <= 0.0f || !rig->GetTrellin()->ActiveInHierarchy())
            continue;
        // Candidates are tried in a local point, so a rejected one leaves the caller's mark
        // unchanged.
        glm::vec3 point{0.0f};
        if (!HeadMark(*rig, point) ||
            !ScriptedRoundMeetsFirst(*rig->GetTransform(), from, point, kDunderkinReachMetres))
            continue;
        if (rig->GetInstanceID() != lastDunderkinMark) {
            lastDunderkinMark = rig->GetInstanceID();
            Smeltry::Debug::Log("The scripted player shoots the Dunderkin " + rig->GetTrellin()->Name());
        }
        mark = point;
        return true;
    }
    return false;
}

}  // namespace Grimhollow::Gameplay
