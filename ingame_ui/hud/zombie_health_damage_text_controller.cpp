/*
 * Hands damage values to a fixed ring of number texts. A new shot advances currentIndex, shows its
 * value in that slot and lifts the other slots; a further pellet of the same shot adds to
 * currentDamage and shows the sum in the slot already in use. The caller decides which of the two
 * applies, and PlayNextDamageTextAnimation has to come first for a shot because it resets the
 * running sum and the critical flag.
 */
#include "ingame_ui/hud/zombie_health_damage_text_controller.h"

#include "ingame_ui/hud/zombie_health_damage_text.h"

namespace Grimhollow::Gameplay::UI::Gameplay {

void ZombieHealthDamageTextController::Describe(Smeltry::TypeBuilder<ZombieHealthDamageTextController>& t) {
    t.Field("damageTextPool", &ZombieHealthDamageTextController::damageTextPool);
    t.Field("normalFontSize", &ZombieHealthDamageTextController::normalFontSize);
    t.Field("criticalFontSize", &ZombieHealthDamageTextController::criticalFontSize);
    t.Field("bumpOffsetY", &ZombieHealthDamageTextController::bumpOffsetY);
    t.Field("minorDamageColor", &ZombieHealthDamageTextController::minorDamageColor);
    t.Field("normalDamageColor", &ZombieHealthDamageTextController::normalDamageColor);
    t.Field("criticalDamageColor", &ZombieHealthDamageTextController::criticalDamageColor);
}

void ZombieHealthDamageTextController::PlayNextDamageTextAnimation(float value, bool isCriticalHit,
                                                                   bool isMinorHit) {
    // Critical wins over minor when both flags are set.
    const Smeltry::Color& color = isCriticalHit ? criticalDamageColor
                                  : isMinorHit  ? minorDamageColor
                                                : normalDamageColor;
    currentDamage = value;
    isCurrentDamageCritical = isCriticalHit;
    GetNextTextAndPlayAnimation(value, isCriticalHit, color);
}

void ZombieHealthDamageTextController::GetNextTextAndPlayAnimation(float value, bool isCriticalHit,
                                                                   const Smeltry::Color& color) {
    // A bar authored without texts shows no numbers (and takes no modulo of zero).
    const int count = static_cast<int>(damageTextPool.size());
    if (count == 0) return;
    // The index moves before use: with three texts and a start at 0, the slots are taken in the
    // order 1, 2, 0.
    currentIndex = (currentIndex + 1) % count;
    for (int i = 0; i < count; ++i) {
        ZombieHealthDamageText* text = damageTextPool[static_cast<std::size_t>(i)].Get();
        if (text == nullptr) continue;
        if (i == currentIndex) {
            text->Show(value, isCriticalHit, isCriticalHit ? criticalFontSize : normalFontSize, color);
        } else {
            text->BumpUp(bumpOffsetY);
        }
    }
}

void ZombieHealthDamageTextController::UpdateCurrentDamageText(float additionalDamage, bool isCriticalHit) {
    currentDamage += additionalDamage;
    // One critical pellet makes the whole shot critical, and later normal pellets do not undo it.
    isCurrentDamageCritical = isCurrentDamageCritical || isCriticalHit;
    if (damageTextPool.empty()) return;
    // Keeps the index in range if the pool has become smaller since the last shot.
    currentIndex %= static_cast<int>(damageTextPool.size());
    ZombieHealthDamageText* text = damageTextPool[static_cast<std::size_t>(currentIndex)].Get();
    if (text == nullptr) return;
    // Showing again restarts the pop and the hold, so the number stays up until the last pellet
    // has had its full time. The other numbers are not lifted.
    text->Show(currentDamage, isCurrentDamageCritical,
               isCurrentDamageCritical ? criticalFontSize : normalFontSize,
               isCurrentDamageCritical ? criticalDamageColor : normalDamageColor);
}

}  // namespace Grimhollow::Gameplay::UI::Gameplay
