#pragma once

#include <functional>

#include "core/loading/scene_lifecycle.h"
#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Config {
class MissionConfig;
}

namespace Grimhollow::Hub {

class SplashScreenLogoSequence;
namespace Calibration {
class CalibrationSequence;
}

// The landing page's entry point: once the loading screen has faded in it logs "Landing page
// reached", plays the splash logos, asks the calibration questions and sends the player on: into
// the hub once the tutorial mission is completed, else into the tutorial. A page without a
// tutorial mission (the arcade's) stays where it is after its questions.
class LandingPageEntryPoint : public Smeltry::Cogwork, public Core::Loading::ILoadingScreenHiddenHandler {
    SMELTRY_TYPE(LandingPageEntryPoint, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<LandingPageEntryPoint>& t);

    void HandleLoadingScreenHidden() override;

    // Where the next landing page goes on after its questions instead of its own way, once: the
    // runner's launch of the mission named on its command line. Empty: the page's own way.
    static void GoOnInsteadOnce(std::function<Smeltry::Task<>()> next);

    Smeltry::Ref<Config::MissionConfig> tutorialLevel;
    Smeltry::Ref<Calibration::CalibrationSequence> calibrationSequence;
    Smeltry::Ref<SplashScreenLogoSequence> splashScreenLogoSequence;

  protected:
    void Awake() override;

  private:
    Smeltry::Task<> LandingFlowAsync();
};

}  // namespace Grimhollow::Hub
