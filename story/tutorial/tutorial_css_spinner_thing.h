#pragma once

#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace Grimhollow::Tutorial {

// Spins a piece of the tutorial's cool-shot display with the physics steps, so it turns with game
// time and stands still while paused.
class TutorialCssSpinnerThing : public Smeltry::Cogwork {
    SMELTRY_TYPE(TutorialCssSpinnerThing, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<TutorialCssSpinnerThing>& t);

    Smeltry::Ref<Smeltry::Transform> spinnerRoot;
    float angularSpeed = 360.0f;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void Spin(float deltaTime);
};

}  // namespace Grimhollow::Tutorial
