#pragma once

#include <vector>

#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace Grimhollow::Gameplay::Enemies {

// Puts props into a story character's hands (sockets of its skeleton) and lets go of them again.
class NpcPropHandler : public Smeltry::Cogwork {
    SMELTRY_TYPE(NpcPropHandler, Smeltry::Cogwork)

  public:
    struct Attachment {
        SMELTRY_TYPE(Attachment, void)
      public:
        virtual ~Attachment() = default;
        static void Describe(Smeltry::TypeBuilder<Attachment>& t);
        Smeltry::Ref<Smeltry::Transform> socket;
        Smeltry::Ref<Smeltry::Transform> target;
    };

    static void Describe(Smeltry::TypeBuilder<NpcPropHandler>& t);

    // The prop goes to its socket's origin; an index outside the list is an out-of-range error.
    void Attach(int index);
    // The prop stays where it is in the world, on no parent.
    void Deattach(int index);

    std::vector<Attachment> attachments;

  private:
    Attachment& At(int index);
};

}  // namespace Grimhollow::Gameplay::Enemies
