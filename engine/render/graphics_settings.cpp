/*
 * Keeps the current render pipeline in one process-wide handle that the getter and the setter
 * share.
 */
#include "engine/render/graphics_settings.h"

#include "engine/object/ref.h"
#include "engine/render/render_pipeline_asset.h"

namespace Smeltry {

namespace {
// The handle is built on first use, so initialisation order across files does not matter.
Ref<RenderPipelineAsset>& Current() {
    static Ref<RenderPipelineAsset> current;
    return current;
}
}  // namespace

RenderPipelineAsset* GraphicsSettings::currentRenderPipeline() {
    return Current().Get();
}

void GraphicsSettings::SetCurrentRenderPipeline(RenderPipelineAsset* pipeline) {
    Current() = pipeline;
}

}  // namespace Smeltry
