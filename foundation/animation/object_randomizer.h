#pragma once

#include <vector>

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/trellin.h"

namespace Tarsk::Utils {

// Shows one randomly chosen variant of an object and hides the others.
class ObjectRandomizer final : public Smeltry::Cogwork {
    SMELTRY_TYPE(ObjectRandomizer, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ObjectRandomizer>& t) {
        t.Field("options", &ObjectRandomizer::options);
    }

    std::vector<Smeltry::Ref<Smeltry::Trellin>> options;

  protected:
    void Awake() override;
};

}  // namespace Tarsk::Utils
