/*
 * Switches a gun's hologram between a dimmed and a highlighted look by writing one alpha to its
 * mesh parts. Awake has to read the authored alpha before Start calls SetState(false), because
 * that call overwrites it in the materials.
 */
#include "combat/guns/ghost_item.h"

#include "engine/render/shader.h"

namespace Grimhollow::Gameplay::Weapons {

void GhostItem::Describe(Smeltry::TypeBuilder<GhostItem>& t) {
    t.Field("meshParts", &GhostItem::meshParts);
    t.Field("normalState", &GhostItem::normalState);
    t.Field("buttonPrompt", &GhostItem::buttonPrompt);
}

int GhostItem::AlphaPropertyId() {
    static const int id = Smeltry::Shader::PropertyToID("_Alpha");
    return id;
}

// The authored material is the highlighted look; the normal one dims it.
void GhostItem::Awake() {
    // Only the first part is read, and its alpha then serves all parts; with no usable first part
    // the highlight stays at its default of 1.
    if (!meshParts.empty()) {
        if (Smeltry::SkinnedMeshRenderer* first = meshParts.front().Get()) {
            highlightedState.alpha = first->material().GetFloat(AlphaPropertyId());
        }
    }
}

void GhostItem::Start() {
    SetState(false);
}

void GhostItem::SetState(bool highlighted) {
    isHighlighted = highlighted;
    const float alpha = highlighted ? highlightedState.alpha : normalState.alpha;
    if (Smeltry::Trellin* prompt = buttonPrompt.Get()) prompt->SetActive(highlighted);
    for (const Smeltry::Ref<Smeltry::SkinnedMeshRenderer>& part : meshParts) {
        if (Smeltry::SkinnedMeshRenderer* renderer = part.Get())
            renderer->material().SetFloat(AlphaPropertyId(), alpha);
    }
}

}  // namespace Grimhollow::Gameplay::Weapons
