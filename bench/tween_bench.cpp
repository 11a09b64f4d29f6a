/*
 * Builds a fixed crowd of tweens once, starts them all, and then times whole engine steps. The
 * bench never advances a tween itself: after Play, the only call in the timed loop is
 * Application::Step. Setup and teardown stay outside the measurement.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/register_engine_types.h"
#include "engine/object/debug.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/trellin.h"
#include "engine/ui/image.h"
#include "foundation/tween/custom_animation.h"
#include "foundation/tween/move_animation.h"
#include "foundation/tween/ui_fade_animation.h"

namespace {

using namespace VORN::Tween;

// One frame of the headless loop with 1,000 tweens running: moves, UI fades and custom callbacks,
// as a busy menu and a level's props would have them.
void FrameWithAThousandRunningTweens(benchmark::State& state) {
    Smeltry::Debug::SetPrintLevel(Smeltry::LogLevel::None);
    Smeltry::Application::Initialize();
    Smeltry::RegisterEngineTypes();
    {
        // The block around this vector releases the bench's hold on the tweens before the engine
        // shuts down.
        std::vector<std::shared_ptr<AbstractAnimation>> tweens;
        float sink = 0.0f;
        for (int i = 0; i < 334; ++i) {
            auto* object = Smeltry::Trellin::Create("Tweened");
            // The huge duration keeps the tween from finishing during the run, so the load stays
            // the same from first frame to last.
            tweens.push_back(std::make_shared<MoveAnimation>(object->GetTransform(), glm::vec3(0.0f),
                                                             glm::vec3(1.0f), 1.0e6f,
                                                             Easings::Ease::Cubic::InOut));
            tweens.push_back(std::make_shared<UIFadeAnimation>(object->AddComponent<Smeltry::Image>(), 1.0f,
                                                               0.0f, 1.0e6f));
            // 334 moves, 334 fades and 332 callbacks make exactly 1,000.
            if (i < 332) {
                tweens.push_back(
                    std::make_shared<CustomAnimation<>>([&sink](float v) { sink += v; }, 0.0f, 1.0f, 1.0e6f));
            }
        }
        for (const auto& tween : tweens) tween->Play();
        for (auto _ : state) Smeltry::Application::Step();
        benchmark::DoNotOptimize(sink);
        state.counters["tweens"] = static_cast<double>(tweens.size());
    }
    Smeltry::Application::Shutdown();
}
BENCHMARK(FrameWithAThousandRunningTweens);

}  // namespace
