#pragma once

#include <vector>

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay::Weapons {

// The look of a hologram in one of its two states.
struct GunHologramShaderProperties {
    float alpha = 0.1f;

    static void Describe(Smeltry::TypeBuilder<GunHologramShaderProperties>& t) {
        t.Field("alpha", &GunHologramShaderProperties::alpha).Public();
    }
};

// The hologram of a gun that waits in the holster: shown where the gun would be, lit up while a
// hand can take it.
class GhostItem : public Smeltry::Cogwork {
    SMELTRY_TYPE(GhostItem, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<GhostItem>& t);

    void Show() { GetTrellin()->SetActive(true); }
    void Hide() { GetTrellin()->SetActive(false); }
    bool IsShown() const { return GetTrellin()->ActiveSelf(); }
    void SetHighlighted(bool value) { SetState(value); }
    bool IsHighlighted() const { return isHighlighted; }
    // Brightens the hologram to its authored look while a hand is focused on the item, and shows the
    // button prompt only then.
    void SetState(bool highlighted);

    std::vector<Smeltry::Ref<Smeltry::SkinnedMeshRenderer>> meshParts;
    GunHologramShaderProperties normalState;
    Smeltry::Ref<Smeltry::Trellin> buttonPrompt;

  protected:
    void Awake() override;
    void Start() override;

  private:
    static int AlphaPropertyId();

    GunHologramShaderProperties highlightedState{1.0f};
    bool isHighlighted = false;
};

}  // namespace Grimhollow::Gameplay::Weapons
