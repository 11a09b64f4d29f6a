#pragma once

#include "engine/event/event.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::ShootingRange {

// The tutorial's double-tap target: while enabled a quick second head hit counts as a double tap.
class DoubleTapDummy : public Smeltry::Cogwork {
    SMELTRY_TYPE(DoubleTapDummy, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<DoubleTapDummy>&) {}
    bool IsDoubleTapEnabled() const { return isDoubleTapEnabled; }
    void SetIsDoubleTapEnabled(bool value) { isDoubleTapEnabled = value; }

    Smeltry::Event<> OnDoubleTapSucceeded;

  private:
    bool isDoubleTapEnabled = false;
};

}  // namespace Grimhollow::ShootingRange
