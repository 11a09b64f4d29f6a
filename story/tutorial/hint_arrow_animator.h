#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace VORN::Tween {
class ParalleledAnimation;
}

namespace Grimhollow::Tutorial {

// A bobbing, spinning arrow over what the tutorial wants shot; hidden until asked for.
class HintArrowAnimator : public Smeltry::Cogwork {
    SMELTRY_TYPE(HintArrowAnimator, Smeltry::Cogwork)

  public:
    HintArrowAnimator();
    ~HintArrowAnimator() override;
    static void Describe(Smeltry::TypeBuilder<HintArrowAnimator>& t);

    // Shows the arrow and keeps it moving until stopped.
    void Play();
    void Stop();
    bool IsPlaying() const;

    float loopDuration = 1.5f;
    glm::vec3 localMoveToPosition{0.0f, 0.65f, 0.0f};
    glm::vec3 spinAxis{0.0f, -1.0f, 0.0f};

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    std::shared_ptr<VORN::Tween::ParalleledAnimation> hintAnimation;
};

}  // namespace Grimhollow::Tutorial
