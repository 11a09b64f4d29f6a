/*
 * Moves props between a character's sockets and the open scene by changing their parent. Attach
 * and Deattach both find their entry through At, which throws on a bad index, whereas an entry
 * whose prop is unset or gone is passed over quietly.
 */
#include "story/cutscenes/npc_prop_handler.h"

#include <string>

#include "engine/object/exceptions.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/transform.h"

namespace Grimhollow::Gameplay::Enemies {

void NpcPropHandler::Attachment::Describe(Smeltry::TypeBuilder<Attachment>& t) {
    t.Field("socket", &Attachment::socket);
    t.Field("target", &Attachment::target);
}

void NpcPropHandler::Describe(Smeltry::TypeBuilder<NpcPropHandler>& t) {
    t.Field("attachments", &NpcPropHandler::attachments);
    // Animation events and timeline signals hand props over by index.
    t.Method("Attach", &NpcPropHandler::Attach);
    // Callers bind to these strings, so renaming one breaks the scene data that uses it.
    t.Method("Deattach", &NpcPropHandler::Deattach);
}

NpcPropHandler::Attachment& NpcPropHandler::At(int index) {
    if (index < 0 || index >= static_cast<int>(attachments.size()))
        throw Smeltry::ArgumentOutOfRangeException("index");
    return attachments[static_cast<std::size_t>(index)];
}

void NpcPropHandler::Attach(int index) {
    Attachment& attachment = At(index);
    Smeltry::Transform* prop = attachment.target.Get();
    if (prop == nullptr) return;
    // Parent first: the zero local position is measured from whichever parent is set at that
    // moment.
    prop->SetParent(attachment.socket.Get());
    prop->SetLocalPosition(glm::vec3(0.0f));
}

void NpcPropHandler::Deattach(int index) {
    if (Smeltry::Transform* prop = At(index).target.Get()) prop->SetParent(nullptr, true);
}

}  // namespace Grimhollow::Gameplay::Enemies
