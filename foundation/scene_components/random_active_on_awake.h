#pragma once

#include <vector>

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Utils {

// Shows one of several variants, picked with equal chances when the component is created.
class RandomActiveOnAwake final : public Smeltry::Cogwork {
    SMELTRY_TYPE(RandomActiveOnAwake, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<RandomActiveOnAwake>& t) {
        t.Field("possibleActiveTargets", &RandomActiveOnAwake::possibleActiveTargets);
    }

    void SetPossibleActiveTargets(std::vector<Smeltry::Ref<Smeltry::Trellin>> value) {
        possibleActiveTargets = std::move(value);
    }

  protected:
    void Awake() override;

  private:
    std::vector<Smeltry::Ref<Smeltry::Trellin>> possibleActiveTargets;
};

}  // namespace Grimhollow::Utils
