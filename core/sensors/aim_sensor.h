#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/sensors/aim_target.h"
#include "engine/math/color.h"
#include "engine/object/ref.h"
#include "engine/physics/physics.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class LineRenderer;
class SpriteRenderer;
}  // namespace Smeltry

namespace Grimhollow::Gameplay::Sensors {

// The pointing half of the laser pointer: every frame it sweeps a thin sphere along its forward,
// keeps the aim targets it touches (nearest first), tells each when focus begins and ends, and
// draws the pointer line with its end dot.
class AimSensor : public Smeltry::Cogwork {
    SMELTRY_TYPE(AimSensor, Smeltry::Cogwork)

  public:
    using FilterFunction = std::function<bool(AimTarget*)>;

    static void Describe(Smeltry::TypeBuilder<AimSensor>& t);

    // Over a canvas, or at least one target focused; only a sensor that draws its line updates it.
    bool IsAimedAtTarget() const { return isAimedAtTarget; }

    // The focused targets, nearest first, without those destroyed since they were found.
    std::vector<AimTarget*> CurrentFocussedTargets() const;

    // The first focused target, in order, carrying a T (a class or an interface): that component.
    template <class T>
    T* GetFirstFocused() const {
        for (const auto& target : currentFocussedTargets) {
            if (AimTarget* t = target.Get()) {
                if (T* found = t->GetComponent<T>()) return found;
            }
        }
        return nullptr;
    }

    // A missing predicate throws ArgumentNullException naming "newFilterFunction".
    void SetFilterFunction(FilterFunction newFilterFunction);
    void ClearFilter() { filterFunction = nullptr; }

    Smeltry::Ref<Smeltry::LineRenderer> lineRenderer;
    Smeltry::Ref<Smeltry::SpriteRenderer> dot;
    Smeltry::Color defaultLineColor = Smeltry::Color::white();
    Smeltry::Color hoverLineColor = Smeltry::Color::white();
    float radius = 0.1f;
    float distance = 1.0f;
    std::uint32_t layerMask = Smeltry::Physics::AllLayers;
    int maxTargets = 32;

  protected:
    void Update() override;

  private:
    static AimTarget* FindTarget(Smeltry::Transform* hitTransform);
    bool InCurrent(const AimTarget* target) const;
    bool InLast(const AimTarget* target) const;
    void DrawPointer(const Smeltry::RaycastHit* nearest);

    bool isAimedAtTarget = false;
    FilterFunction filterFunction;
    std::vector<Smeltry::Ref<AimTarget>> currentFocussedTargets;
    std::vector<Smeltry::Ref<AimTarget>> lastFocussedTargets;
    // The target of each hit of this frame's cast, in hit order.
    std::vector<Smeltry::Ref<AimTarget>> hitTargets;
};

}  // namespace Grimhollow::Gameplay::Sensors
