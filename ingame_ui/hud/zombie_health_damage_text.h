#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "engine/math/color.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "foundation/tween/custom_animation.h"

namespace Smeltry {
class Text;
}

namespace Grimhollow::Gameplay::UI::Gameplay {

// One rising damage number of a zombie's stack: it pops in, waits, fades, and is lifted when a newer
// number appears below it.
class ZombieHealthDamageText : public Smeltry::Cogwork {
    SMELTRY_TYPE(ZombieHealthDamageText, Smeltry::Cogwork)

  public:
    ZombieHealthDamageText();
    ~ZombieHealthDamageText() override;
    static void Describe(Smeltry::TypeBuilder<ZombieHealthDamageText>& t);

    void Show(float damage, bool isCritical, float fontSize, const Smeltry::Color& textColor);
    void BumpUp(float offsetY);
    void UpdatePosition(float progress);

    Smeltry::Ref<Smeltry::Text> targetText;
    float disappearDelay = 0.4f;

  protected:
    void Awake() override;
    void OnDestroy() override;

    bool IsPopPlaying() const { return popAnimation && popAnimation->IsPlaying(); }

  private:
    void EnsureBuilt();
    void UpdatePop(float seconds);

    // The pop, the hold and the fade of a number as one timeline, so a hit replays it without
    // building or sharing anything.
    std::shared_ptr<VORN::Tween::CustomAnimation<void>> popAnimation;
    std::shared_ptr<VORN::Tween::CustomAnimation<void>> bumpUpAnimation;
    bool isPopCritical = false;
    glm::vec3 bumpFromPosition{0.0f};
    glm::vec3 bumpToPosition{0.0f};
};

}  // namespace Grimhollow::Gameplay::UI::Gameplay
