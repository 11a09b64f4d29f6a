#pragma once

#include "engine/reflect/type_registry.h"
#include "engine/runtime/cogwork.h"

namespace Smeltry {

// Fades every UI element under its object together.
class CanvasGroup : public Cogwork {
    SMELTRY_TYPE(CanvasGroup, Cogwork)

  public:
    CanvasGroup() = default;
    static void Describe(TypeBuilder<CanvasGroup>& t) {
        t.Field("alpha", &CanvasGroup::alpha_);
        t.Field("interactable", &CanvasGroup::interactable_);
        t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts_);
    }

    float alpha() const { return alpha_; }
    void SetAlpha(float value) { alpha_ = value; }
    // Whether the selectables under it take input.
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    // Whether pointer rays can hit the graphics under it; when false they pass through.
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }

  private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace Smeltry
