#pragma once

namespace Smeltry {

class RenderPipelineAsset;

// The render pipeline in use. Kept as a weak handle: it reads null once its asset is unloaded, as it
// is at the end of every application run.
class GraphicsSettings {
  public:
    static RenderPipelineAsset* currentRenderPipeline();
    static void SetCurrentRenderPipeline(RenderPipelineAsset* pipeline);
};

}  // namespace Smeltry
