#pragma once

#include <vector>

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/sprite.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Image;
}

namespace Grimhollow::Hub {

// The position pips under a browsed list: one per entry, the shown one marked. On a light card
// (dark mode) the unmarked pips turn black so they stay visible.
class LoadoutPips : public Smeltry::Cogwork {
    SMELTRY_TYPE(LoadoutPips, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<LoadoutPips>& t);

    void SetAmountOfPipsVisible(int amount);
    void SetPipHighlighted(int index);
    void SetDarkMode(bool value);
    void UpdateDarkenedPips();

    int CurrentSelected() const { return currentSelected; }

    std::vector<Smeltry::Ref<Smeltry::Image>> pips;
    Smeltry::Ref<Smeltry::Sprite> unselectedPipSprite;
    Smeltry::Ref<Smeltry::Sprite> selectedPipSprite;

  private:
    bool darkMode = false;
    int currentSelected = 0;
};

}  // namespace Grimhollow::Hub
