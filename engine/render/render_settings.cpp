/*
 * Keeps the scene-wide fog colour in a function-local static, which `Reset` replaces with a fresh
 * state holding the default grey.
 */
#include "engine/render/render_settings.h"

namespace Smeltry {

namespace {
struct State {
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
};
State& Get() {
    static State state;
    return state;
}
}  // namespace

Color RenderSettings::fogColor() {
    return Get().fogColor;
}
void RenderSettings::SetFogColor(const Color& color) {
    Get().fogColor = color;
}
void RenderSettings::Reset() {
    Get() = State{};
}

}  // namespace Smeltry
