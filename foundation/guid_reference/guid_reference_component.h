#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/component.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Utils::GuidReference {

// Placed beside the components that other scenes point at: registers each of them under its GUID
// while this component lives. Going away it removes only what it registered: the loser of a GUID
// clash leaves the winner's registration in place.
class GuidReferenceComponent : public Smeltry::Cogwork {
    SMELTRY_TYPE(GuidReferenceComponent, Smeltry::Cogwork)
  public:
    struct ReferencedObject {
        std::string guid;
        Smeltry::Ref<Smeltry::Component> reference;

        const std::string& Guid() const { return guid; }
        Smeltry::Component* Reference() const { return reference.Get(); }
        bool IsValid() const { return reference.Get() != nullptr && !guid.empty(); }
        // Gives the entry a new GUID (an editing operation).
        void RegenerateGuid();

        static void Describe(Smeltry::TypeBuilder<ReferencedObject>& t);
    };

    static void Describe(Smeltry::TypeBuilder<GuidReferenceComponent>& t);

    // The GUID under which `component` is listed, adding an entry with a new GUID when it is not
    // (an editing operation; nothing registers the new entry until the next Awake).
    std::string RegisterReference(Smeltry::Component* component);

    const std::vector<ReferencedObject>& ReferencedObjects() const { return referencedObjects; }
    std::vector<ReferencedObject>& ReferencedObjects() { return referencedObjects; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    std::vector<ReferencedObject> referencedObjects;
    // What the manager took from this component when it woke: each GUID with its target's id.
    std::vector<std::pair<std::string, Smeltry::InstanceId>> registrations;
};

// A new version-4 UUID in its 36-character lower-case text form.
std::string NewGuid();

}  // namespace Grimhollow::Utils::GuidReference
