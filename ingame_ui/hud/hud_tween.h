#pragma once

#include <memory>

#include "engine/ui/graphic.h"
#include "foundation/tween/animation_driver.h"

namespace Grimhollow::Gameplay::UI {

// HUD tweens keep real speed through slow motion and pause, so every collection here starts on the
// unscaled driver.
template <class T>
std::shared_ptr<T> MakeUnscaledAnimation() {
    auto animation = std::make_shared<T>();
    animation->SetAnimationDriver(VORN::Tween::UnscaledAnimationDriver::Instance());
    return animation;
}

inline void SetGraphicAlpha(Smeltry::Graphic* graphic, float alpha) {
    if (graphic == nullptr) return;
    Smeltry::Color color = graphic->color();
    color.a = alpha;
    graphic->SetColor(color);
}

template <class T>
void AbortIfSet(const std::shared_ptr<T>& animation) {
    if (animation) animation->Abort();
}

}  // namespace Grimhollow::Gameplay::UI
