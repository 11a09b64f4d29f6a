#pragma once

#include <vector>

#include "engine/math/color.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Gameplay::UI::Gameplay {

class ZombieHealthDamageText;

// A zombie's stack of damage numbers: a fixed pool of texts used in turn, the newest below and the
// older ones lifted; the pellets of one shell add to one number.
class ZombieHealthDamageTextController : public Smeltry::Cogwork {
    SMELTRY_TYPE(ZombieHealthDamageTextController, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ZombieHealthDamageTextController>& t);

    void PlayNextDamageTextAnimation(float value, bool isCriticalHit, bool isMinorHit);
    void UpdateCurrentDamageText(float additionalDamage, bool isCriticalHit);
    void GetNextTextAndPlayAnimation(float value, bool isCriticalHit, const Smeltry::Color& color);

    int CurrentIndex() const { return currentIndex; }
    float CurrentDamage() const { return currentDamage; }
    bool IsCurrentDamageCritical() const { return isCurrentDamageCritical; }

    std::vector<Smeltry::Ref<ZombieHealthDamageText>> damageTextPool;
    float normalFontSize = 1.6f;
    float criticalFontSize = 2.0f;
    float bumpOffsetY = 0.18f;
    Smeltry::Color minorDamageColor = Smeltry::Color::white();
    Smeltry::Color normalDamageColor = Smeltry::Color::white();
    Smeltry::Color criticalDamageColor = Smeltry::Color::red();

  private:
    int currentIndex = 0;
    bool isCurrentDamageCritical = false;
    float currentDamage = 0.0f;
};

}  // namespace Grimhollow::Gameplay::UI::Gameplay
