/*
 * Resolves the target transform according to the chosen strategy, in a coroutine that Start
 * launches without waiting for its result. The provider strategy can suspend until the provider
 * delivers, so the target may still be unset after Start; the other strategies finish without
 * suspending.
 */
#include "foundation/utils/abstract_transform_targetter.h"

#include "engine/object/debug.h"
#include "engine/object/exceptions.h"
#include "engine/scene/trellin.h"

namespace Tarsk::Utils::TransformTargetComponents {

void AbstractTransformTargetter::Describe(Smeltry::TypeBuilder<AbstractTransformTargetter>& t) {
    t.Field("missingProviderErrorMessage", &AbstractTransformTargetter::missingProviderErrorMessage);
    t.Field("strategy", &AbstractTransformTargetter::strategy);
    t.Field("targetTransform", &AbstractTransformTargetter::targetTransform);
    t.Field("tag", &AbstractTransformTargetter::tag);
}

void AbstractTransformTargetter::Start() {
    FindTargetTransform().Forget(this);
}

bool AbstractTransformTargetter::ShowMissingProviderError() const {
    return strategy == TargetSelectionStrategy::ProviderComponent &&
           GetComponent<ITargetTransformProvider>() == nullptr;
}

Smeltry::Task<> AbstractTransformTargetter::FindTargetTransform() {
    switch (strategy) {
        case TargetSelectionStrategy::None:
        case TargetSelectionStrategy::SerializeTransform:
            co_return;
        case TargetSelectionStrategy::FindTagged: {
            // With no match the target is left as it was, and nothing is logged.
            if (Smeltry::Trellin* found = Smeltry::Trellin::FindWithTag(tag)) {
                targetTransform = found->GetTransform();
            }
            co_return;
        }
        case TargetSelectionStrategy::ProviderComponent: {
            ITargetTransformProvider* provider = GetComponent<ITargetTransformProvider>();
            if (provider == nullptr) {
                Smeltry::Debug::LogError(missingProviderErrorMessage, this);
                co_return;
            }
            // The target changes only once the provider's task has completed; until then the
            // earlier value stays readable.
            Smeltry::Ref<Smeltry::Transform> found = co_await provider->GetTargetTransform();
            targetTransform = found;
            co_return;
        }
    }
    // Each named strategy returns above, so only a value outside the enum, such as 4, gets here.
    throw Smeltry::ArgumentOutOfRangeException("strategy");
}

}  // namespace Tarsk::Utils::TransformTargetComponents
