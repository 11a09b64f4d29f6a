#pragma once

#include <cstdint>
#include <string>

#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/transform.h"

namespace Tarsk::Utils::TransformTargetComponents {

// Supplies a targetter's target when it only exists later (the headset camera, for one).
class ITargetTransformProvider {
  public:
    virtual ~ITargetTransformProvider() = default;
    virtual Smeltry::Task<Smeltry::Ref<Smeltry::Transform>> GetTargetTransform() = 0;
};

// Base of the components that keep their object turned, placed or sized relative to a target.
// The target is found once, on start; later changes go through SetTargetTransform.
class AbstractTransformTargetter : public Smeltry::Cogwork {
    SMELTRY_TYPE(AbstractTransformTargetter, Smeltry::Cogwork)

  public:
    enum class TargetSelectionStrategy : std::int32_t {
        None = 0,
        SerializeTransform = 1,
        FindTagged = 2,
        ProviderComponent = 3,
    };

    static void Describe(Smeltry::TypeBuilder<AbstractTransformTargetter>& t);

    Smeltry::Task<> FindTargetTransform();
    void SetTargetTransform(Smeltry::Transform* target) { targetTransform = target; }
    Smeltry::Transform* TargetTransform() const { return targetTransform.Get(); }

    // True when the object needs a provider and has none; the authoring tools show the message.
    bool ShowMissingProviderError() const;

    TargetSelectionStrategy Strategy() const { return strategy; }
    void SetStrategy(TargetSelectionStrategy value) { strategy = value; }
    const std::string& TargetTag() const { return tag; }
    void SetTargetTag(std::string value) { tag = std::move(value); }
    const std::string& MissingProviderErrorMessage() const { return missingProviderErrorMessage; }

  protected:
    AbstractTransformTargetter() = default;
    void Start() override;

  private:
    std::string missingProviderErrorMessage =
        "When using ProviderComponent strategy, You must have a component attached to this object that "
        "implements ITargetTransformProvider!";
    TargetSelectionStrategy strategy = TargetSelectionStrategy::None;
    Smeltry::Ref<Smeltry::Transform> targetTransform;
    std::string tag;
};

}  // namespace Tarsk::Utils::TransformTargetComponents
