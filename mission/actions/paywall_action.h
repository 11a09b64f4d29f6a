/*
 * Holds one authored number, an entry fee that stays 100 unless the scene data registered under
 * "entryFee" gives another.
 */
#pragma once

#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Gameplay::NavNodes::Actions {

class PaywallAction : public Smeltry::Cogwork {
    SMELTRY_TYPE(PaywallAction, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<PaywallAction>& t) {
        t.Field("entryFee", &PaywallAction::entryFee);
    }

    int entryFee = 100;
};

}  // namespace Grimhollow::Gameplay::NavNodes::Actions
