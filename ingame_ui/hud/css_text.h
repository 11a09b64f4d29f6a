#pragma once

#include <vector>

#include "core/config/cool_shot_ability.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Gameplay::UI {

// The floating text that names a cool shot's ability; for now it keeps what it was asked to show.
class CssText : public Smeltry::Cogwork {
    SMELTRY_TYPE(CssText, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<CssText>&) {}

    void PlayCssAnimation(Config::CoolShotAbility ability) { playedAbilities.push_back(ability); }
    const std::vector<Config::CoolShotAbility>& PlayedAbilities() const { return playedAbilities; }

  private:
    std::vector<Config::CoolShotAbility> playedAbilities;
};

}  // namespace Grimhollow::Gameplay::UI
