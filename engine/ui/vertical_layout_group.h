#pragma once

#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {

// Stacks the active children of its RectTransform from the top down, each child's rectangle right
// under the one before with `spacing` between them, and makes its own rectangle as high as the
// stack. Nothing moves until RebuildLayout is called: a list that adds rows rebuilds once after the
// batch, then reads the new height.
class VerticalLayoutGroup : public Cogwork {
    SMELTRY_TYPE(VerticalLayoutGroup, Cogwork)

  public:
    static void Describe(TypeBuilder<VerticalLayoutGroup>& t);

    float spacing() const { return spacing_; }
    void SetSpacing(float value) { spacing_ = value; }

    void RebuildLayout();

  private:
    float spacing_ = 0.0f;
};

}  // namespace Smeltry
