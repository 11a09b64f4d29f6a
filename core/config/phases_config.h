#pragma once

#include <vector>

#include "core/config/quality_config.h"
#include "engine/object/ref.h"
#include "foundation/scenes/scene_config.h"

namespace Grimhollow::Config {

// A mission's phases, in play order, for the quality tiers in its mask.
struct PhasesConfig {
    Utils::QualityConfig::Levels qualitySetting{};
    std::vector<Smeltry::Ref<Tarsk::SceneMagic::SceneConfig>> sceneConfigs;

    PhasesConfig() = default;
    PhasesConfig(Utils::QualityConfig::Levels qualitySetting,
                 std::vector<Smeltry::Ref<Tarsk::SceneMagic::SceneConfig>> sceneConfigs)
        : qualitySetting(qualitySetting), sceneConfigs(std::move(sceneConfigs)) {}

    static void Describe(Smeltry::TypeBuilder<PhasesConfig>& t);
};

}  // namespace Grimhollow::Config
