#pragma once

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Trellin;
}

namespace Grimhollow::Utils {

// Hides an object (the hands, a laser) while the headset's system menu has taken input focus.
class DisableObjectOnVrFocusLost : public Smeltry::Cogwork {
    SMELTRY_TYPE(DisableObjectOnVrFocusLost, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<DisableObjectOnVrFocusLost>& t);

    Smeltry::Ref<Smeltry::Trellin> targetObject;

  protected:
    void Update() override;
};

}  // namespace Grimhollow::Utils
