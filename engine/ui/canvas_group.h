#pragma once

#include "engine/reflect/type_registry.h"
#include "engine/runtime/cogwork.h"

namespace Smeltry {

// Fades every UI element under its object together.
class CanvasGroup : public Cogwork {
    SMELTRY_TYPE(CanvasGroup, Cogwork)

  public:
    CanvasGroup() = default;
    static void Describe(TypeBuilder<CanvasGroup>& t) { t.Field("alpha", &CanvasGroup::alpha_); }

    float alpha() const { return alpha_; }
    void SetAlpha(float value) { alpha_ = value; }

  private:
    float alpha_ = 1.0f;
};

}  // namespace Smeltry
