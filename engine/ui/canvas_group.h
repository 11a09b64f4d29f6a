#pragma once

#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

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
    // Whether the selectables under it take input. Changing it (or enabling or disabling the
    // group) has the selectables under it show their new state at once.
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Whether pointer rays can hit the graphics under it; when false they pass through, as they do
    // while alpha is 0 (a faded-out page is hidden).
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }

  protected:
    void OnEnable() override { NotifySelectables(); }
    void OnDisable() override { NotifySelectables(); }

  private:
    void NotifySelectables() const;

    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace Smeltry
