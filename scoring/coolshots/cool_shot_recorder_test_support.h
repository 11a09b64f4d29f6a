#pragma once

// For the tests of the rooms that ask for cool shots (zombies, targets, blasts, node actions, the
// tutorial): a cool-shot record whose every chain is one step of a length of its own, so a started
// slow motion tells which chain it came from, and a recorder of what the service started.
// Included by *_test.cpp only.

#include <string>
#include <vector>

#include "core/config/cool_shot_config.h"
#include "core/config/time_scale_config.h"
#include "engine/event/event.h"
#include "engine/reflect/type_registry.h"
#include "scoring/coolshots/cool_shot_info.h"
#include "scoring/coolshots/cool_shot_service.h"

namespace Grimhollow::Gameplay::CoolShots::Testing {

inline const std::vector<std::string>& ChainFields() {
    static const std::vector<std::string> fields = {"doubleTapConfig",
                                                    "revolverHeadshotConfig",
                                                    "zombieKillConfig",
                                                    "executionKillConfig",
                                                    "explosionConfig",
                                                    "weakSpotConfig",
                                                    "shotgunConfig",
                                                    "zombieAttackConfig",
                                                    "projectileInterceptConfig",
                                                    "projectileDangerConfig",
                                                    "playerStunConfig",
                                                    "dunderkinKilledConfig",
                                                    "tutorialDoubleTapConfig",
                                                    "tutorialZombieAttackConfig",
                                                    "arcadeModeFiveSecondLeftConfig"};
    return fields;
}

// The chain's one step: normal speed throughout (a test's clock is not slowed by it), held for
// a length that only this chain has.
inline Config::TimeScaleConfig ChainStepOf(const std::string& field) {
    const std::vector<std::string>& fields = ChainFields();
    float seconds = 0.0f;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i] == field) seconds = 0.125f * static_cast<float>(i + 1);
    }
    return Config::TimeScaleConfig(1.0f, 0.0f, 1.0f, 0.0f, seconds, 0.0f);
}

// Writes every chain of the record as content would.
inline void FillChains(Config::CoolShotConfig& config) {
    const Smeltry::TypeInfo* type = Smeltry::TypeRegistry::Instance().Find<Config::CoolShotConfig>();
    const Smeltry::TypeInfo* basic = Smeltry::TypeRegistry::Instance().Find<Config::BasicCssConfig>();
    for (const std::string& field : ChainFields()) {
        auto* css = static_cast<Config::BasicCssConfig*>(type->FindField(field)->address(&config));
        *static_cast<std::vector<Config::TimeScaleConfig>*>(
            basic->FindField("timeScaleChain")->address(css)) = {ChainStepOf(field)};
    }
}

// What a service started, in order.
class CoolShotRecorder {
  public:
    explicit CoolShotRecorder(CoolShotService& service)
        : listener(
              service.OnCssTriggered.Add([this](const CoolShotInfo& info) { started.push_back(info); })) {}

    // How many slow motions the named chain of a record filled by FillChains started.
    int Count(const std::string& field) const {
        const float total = ChainStepOf(field).TotalDuration();
        int count = 0;
        for (const CoolShotInfo& info : started) count += info.TotalDuration == total ? 1 : 0;
        return count;
    }
    int Count(Config::CoolShotType type) const {
        int count = 0;
        for (const CoolShotInfo& info : started) count += info.CssType == type ? 1 : 0;
        return count;
    }
    const CoolShotInfo* Last() const { return started.empty() ? nullptr : &started.back(); }

    std::vector<CoolShotInfo> started;

  private:
    Smeltry::Subscription listener;
};

}  // namespace Grimhollow::Gameplay::CoolShots::Testing
