/*
 * A mask of quality tiers decides, once as the component wakes, whether a list of scene objects is
 * switched on or off.
 */
#pragma once

#include <vector>

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/trellin.h"
#include "foundation/game_utils/quality_utils.h"

namespace Grimhollow::Utils {

// Shows its targets only on the quality tiers in its mask.
class SetActiveOnQualityLevel final : public Smeltry::Cogwork {
    SMELTRY_TYPE(SetActiveOnQualityLevel, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<SetActiveOnQualityLevel>& t) {
        t.Field("qualityLevel", &SetActiveOnQualityLevel::qualityLevel);
        t.Field("targets", &SetActiveOnQualityLevel::targets);
    }

    // Call both setters before the object wakes: they just store, and nothing is applied again
    // afterwards.
    void SetQualityLevel(QualityConfig::Levels mask) { qualityLevel = mask; }
    void SetTargets(std::vector<Smeltry::Ref<Smeltry::Trellin>> value) { targets = std::move(value); }

  protected:
    void Awake() override;

  private:
    QualityConfig::Levels qualityLevel = QualityConfig::Levels::Quest;
    // Entries may be empty or destroyed; Awake passes over them.
    std::vector<Smeltry::Ref<Smeltry::Trellin>> targets;
};

}  // namespace Grimhollow::Utils
