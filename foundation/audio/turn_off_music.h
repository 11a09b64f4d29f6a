#pragma once

#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Utils {

// Silences the music as its scene starts, through the same game parameter the music volume
// option drives.
class TurnOffMusic : public Smeltry::Cogwork {
    SMELTRY_TYPE(TurnOffMusic, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<TurnOffMusic>&) {}

  protected:
    void Start() override;
};

}  // namespace Grimhollow::Utils
