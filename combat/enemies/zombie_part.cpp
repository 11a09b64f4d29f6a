/*
 * Hooks the scene manager's load event and walks each loaded scene from its roots, logging an
 * error for a zombie part with no rig above it. The error names the part's type, its object and
 * the scene, and nothing is changed in the scene.
 */
#include "combat/enemies/zombie_part.h"

#include <string>
#include <typeindex>
#include <vector>

#include "combat/enemies/zombie_rig.h"
#include "engine/event/event.h"
#include "engine/object/debug.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay::Enemies {

namespace {

std::string ZombiePartTypeName(const Smeltry::Component& part) {
    // typeid sees the part's real class through the base reference; an unregistered class gets a
    // general name.
    const Smeltry::TypeInfo* type = Smeltry::TypeRegistry::Instance().Find(std::type_index(typeid(part)));
    return type != nullptr ? type->name : std::string("zombie part");
}

}  // namespace

void ZombiePart::ReportPartsWithoutRig(const Smeltry::Scene& scene) {
    if (!scene.IsValid()) return;
    std::vector<ZombiePart*> parts;
    for (const Smeltry::Trellin* root : scene.GetRootTrellins()) {
        parts.clear();
        root->GetComponentsInChildren(parts, true);
        for (const ZombiePart* part : parts) {
            // ZombiePart is not a component itself, so this casts across to the object's component
            // side.
            const auto* component = dynamic_cast<const Smeltry::Component*>(part);
            // Inactive rigs count too, so a zombie that is switched off raises no errors.
            if (component == nullptr || component->GetComponentInParent<ZombieRig>(true) != nullptr) continue;
            Smeltry::Debug::LogError("The " + ZombiePartTypeName(*component) + " on " +
                                         component->GetTrellin()->Name() + " in the scene " + scene.Name() +
                                         " has no ZombieRig above it, so it does nothing",
                                     component->GetTrellin());
        }
    }
}

void ZombiePart::CheckEveryLoadedScene() {
    // The static is initialised on the first call alone and keeps the subscription alive
    // afterwards.
    static Smeltry::Subscription checking = Smeltry::SceneManager::SceneLoaded().Add(
        [](Smeltry::Scene scene, Smeltry::LoadSceneMode) { ReportPartsWithoutRig(scene); });
}

}  // namespace Grimhollow::Gameplay::Enemies
