#pragma once

#include <memory>

#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "foundation/tween/wait_animation.h"

namespace Grimhollow::Config {
class MissionConfig;
}

namespace Grimhollow::Hub {

// A mission's task list on the summary screen. Stands in for the hub's: no rows, and a show
// animation that ends at once.
class MissionTasksSummaryDisplay : public Smeltry::Cogwork {
    SMELTRY_TYPE(MissionTasksSummaryDisplay, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<MissionTasksSummaryDisplay>&) {}

    void Init(const Config::MissionConfig* missionConfig) { (void)missionConfig; }
    std::shared_ptr<VORN::Tween::AbstractAnimation> GetShowAnimation() const { return showAnimation; }

  private:
    std::shared_ptr<VORN::Tween::WaitAnimation> showAnimation =
        std::make_shared<VORN::Tween::WaitAnimation>(0.0f);
};

}  // namespace Grimhollow::Hub
