/*
 * Keeps a row of pip images in step with two pieces of state, the selected index and the dark
 * flag. Both setters store their value and then run the same colour pass, so they may be called in
 * any order.
 */
#include "hub/loadout/loadout_pips.h"

#include "engine/math/color.h"
#include "engine/scene/trellin.h"
#include "engine/ui/image.h"

namespace Grimhollow::Hub {

void LoadoutPips::Describe(Smeltry::TypeBuilder<LoadoutPips>& t) {
    t.Field("pips", &LoadoutPips::pips);
    t.Field("unselectedPipSprite", &LoadoutPips::unselectedPipSprite);
    t.Field("selectedPipSprite", &LoadoutPips::selectedPipSprite);
}

void LoadoutPips::SetAmountOfPipsVisible(int amount) {
    for (std::size_t i = 0; i < pips.size(); ++i) {
        // An amount of zero or less hides the whole row, and one above the number of pips shows
        // them all.
        if (Smeltry::Image* pip = pips[i].Get()) pip->GetTrellin()->SetActive(static_cast<int>(i) < amount);
    }
}

void LoadoutPips::SetPipHighlighted(int index) {
    currentSelected = index;
    for (std::size_t i = 0; i < pips.size(); ++i) {
        if (Smeltry::Image* pip = pips[i].Get())
            pip->SetSprite(static_cast<int>(i) == index ? selectedPipSprite.Get()
                                                        : unselectedPipSprite.Get());
    }
    // Dark colouring depends on the selection too: moving from pip 0 to pip 1 must blacken 0 and
    // whiten 1.
    UpdateDarkenedPips();
}

void LoadoutPips::SetDarkMode(bool value) {
    darkMode = value;
    UpdateDarkenedPips();
}

void LoadoutPips::UpdateDarkenedPips() {
    for (std::size_t i = 0; i < pips.size(); ++i) {
        if (Smeltry::Image* pip = pips[i].Get())
            pip->SetColor(darkMode && static_cast<int>(i) != currentSelected ? Smeltry::Color::black()
                                                                             : Smeltry::Color::white());
    }
}

}  // namespace Grimhollow::Hub
