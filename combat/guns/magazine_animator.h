#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "engine/event/event.h"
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

// A magazine's way out of the well and back in, on real time. Both motions are built once and
// replayed.
class MagazineAnimator : public Smeltry::Cogwork {
    SMELTRY_TYPE(MagazineAnimator, Smeltry::Cogwork)

  public:
    MagazineAnimator();
    ~MagazineAnimator() override;
    static void Describe(Smeltry::TypeBuilder<MagazineAnimator>& t);

    // Flies from wherever the magazine hangs to the mouth of the well, then slides home.
    void PlayLoad(Smeltry::Action onComplete);
    void InstantLoad();
    // Slides out to the mouth, lets go (`onRigidbodyDetach`), waits, then completes.
    void PlayEject(Smeltry::Action onRigidbodyDetach, Smeltry::Action onComplete);

    glm::vec3 ejectLocalPosition{0.0f};
    glm::vec3 ejectLocalRotation{0.0f};
    float ejectDuration = 0.15f;
    float reloadDelay = 0.1f;
    float inPlaceDuration = 0.1f;
    float loadDuration = 0.25f;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void Build();

    std::shared_ptr<VORN::Tween::SequencedAnimation> ejectAnimation;
    std::shared_ptr<VORN::Tween::SequencedAnimation> loadAnimation;
    Smeltry::Action onRigidbodyDetach;
    glm::vec3 loadStartPosition{0.0f};
    glm::vec3 loadStartAngles{0.0f};
};

}  // namespace Grimhollow::Gameplay::Weapons
