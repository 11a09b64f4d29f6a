#pragma once

#include <vector>

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay::Enemies {

// The hat variants of a zombie model; the set-up tooling wears the chosen one.
class ZombieCustomHat final : public Smeltry::Cogwork {
    SMELTRY_TYPE(ZombieCustomHat, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ZombieCustomHat>& t) {
        t.Field("hats", &ZombieCustomHat::hats);
        t.Field("targetHat", &ZombieCustomHat::targetHat);
    }

    Smeltry::Trellin* CurrentHat() const { return currentHat.Get(); }
    // Hides the hat worn, shows `hat` (none for bare-headed) and wears it.
    void SetActiveHat(Smeltry::Trellin* hat) {
        if (Smeltry::Trellin* worn = currentHat.Get()) worn->SetActive(false);
        if (hat != nullptr) hat->SetActive(true);
        currentHat = hat;
    }

    std::vector<Smeltry::Ref<Smeltry::Trellin>> hats;
    Smeltry::Ref<Smeltry::Trellin> targetHat;

  private:
    Smeltry::Ref<Smeltry::Trellin> currentHat;
};

}  // namespace Grimhollow::Gameplay::Enemies
