#pragma once

#include "engine/event/event.h"
#include "engine/reflect/type_macro.h"
#include "engine/runtime/object.h"

namespace Grimhollow::Gameplay {

class LootService : public Smeltry::Object {
    SMELTRY_TYPE(LootService, Smeltry::Object)

  public:
    Smeltry::Event<int> OnCurrencyCollected;
};

}  // namespace Grimhollow::Gameplay
