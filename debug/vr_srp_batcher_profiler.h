#pragma once

#include <array>
#include <string>

#include "engine/object/type_macro.h"
#include "engine/render/profiler_recorder.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Debug {

// The render markers the profiler reads, by their index in its list.
enum class SrpbMarkers {
    KStdRenderDraw = 0,
    KStdShadowDraw = 1,
    KSrpbRenderDraw = 2,
    KSrpbShadowDraw = 3,
    KRenderThreadIdle = 4,
    KStdRenderApplyShader = 5,
    KStdShadowApplyShader = 6,
    KSrpbRenderApplyShader = 7,
    KSrpbShadowApplyShader = 8,
    KPrepareBatchRendererGroupNodes = 9,
};

// Averages the render markers over a second and composes a text of the batched and the standard
// draw paths, for the debug canvas.
class VRSrpBatcherProfiler : public Smeltry::Cogwork {
    SMELTRY_TYPE(VRSrpBatcherProfiler, Smeltry::Cogwork)
  public:
    static void Describe(Smeltry::TypeBuilder<VRSrpBatcherProfiler>&) {}

    static constexpr const char* LOG_CATEGORY = "SRP";
    static constexpr float K_AVERAGE_STAT_DURATION = 1.0f;
    static constexpr const char* kGatheringText = "Gathering data...";

    struct RecorderEntry {
        std::string name;
        std::string oldName;
        int callCount = 0;
        float accTime = 0.0f;
        Smeltry::Recorder recorder;
        bool hasRecorder = false;
    };

    void ResetStats();
    const std::string& StatsText() const { return statsText; }

  protected:
    void Awake() override;
    void Update() override;

  private:
    void ResetCounters();
    std::string ComposeStats(bool batcherOn) const;

    int frameCount = 0;
    float accumulatedDeltaTime = 0.0f;
    std::string statsText;
    std::array<RecorderEntry, 10> recordersList;
};

}  // namespace Grimhollow::Debug
