#pragma once

#include "engine/event/event.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Save {

// The in-game currency; never below zero.
class CurrencyWallet {
  public:
    int Amount() const { return amount; }
    // Raises OnChanged every time, also for 0 and when the result was clamped.
    void Adjust(int value);
    bool CanAfford(int cost) const { return amount >= cost; }
    Smeltry::Event<> OnChanged;
    static void Describe(Smeltry::TypeBuilder<CurrencyWallet>& t) {
        t.Field("amount", &CurrencyWallet::amount);
    }

  private:
    int amount = 0;
};

}  // namespace Grimhollow::Save
