#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace VORN::Tween {
class SequencedAnimation;
}

namespace Grimhollow::Gameplay::Weapons {

class Ammo;

// Pushes a shell holder's shells into a tube one after another: each shell steps up the stack to
// the mouth and goes in after the one before it.
class MagazineAmmoAnimator : public Smeltry::Cogwork {
    SMELTRY_TYPE(MagazineAmmoAnimator, Smeltry::Cogwork)

  public:
    static constexpr const char* kRebakeMessage =
        "You should not need to re-bake ammo animations! Check your code!";
    static constexpr const char* kTooFewMessage = "You can't insert less than 1 ammo!";

    MagazineAmmoAnimator();
    ~MagazineAmmoAnimator() override;
    static void Describe(Smeltry::TypeBuilder<MagazineAmmoAnimator>& t);

    void BakeAnimation(const std::vector<Smeltry::Ref<Ammo>>& ammoList);
    void PlayInsertAmmo(int ammoCount, Smeltry::Action onComplete, Smeltry::Action onEachShellInserted);
    std::size_t BakedCount() const { return animations.size(); }

    float insertDuration = 0.3f;
    float insertIntervalDelay = 0.02f;
    glm::vec3 ammoDistance{0.0f, -0.03f, 0.0f};

  protected:
    void OnDestroy() override;

  private:
    std::vector<std::shared_ptr<VORN::Tween::SequencedAnimation>> animations;
    Smeltry::Action shellInsertCallback;
};

}  // namespace Grimhollow::Gameplay::Weapons
