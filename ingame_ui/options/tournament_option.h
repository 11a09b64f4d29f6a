#pragma once

#include "engine/reflect/type_registry.h"
#include "engine/runtime/cogwork.h"

namespace Grimhollow::Gameplay::UI::Options {

// The options row that enters the tournament. Stands in for the options room's.
class TournamentOption : public Smeltry::Cogwork {
    SMELTRY_TYPE(TournamentOption, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<TournamentOption>&) {}

    void SetEnabled(bool enabled) { (void)enabled; }
};

}  // namespace Grimhollow::Gameplay::UI::Options
