#pragma once

#include <vector>

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Sprite;
class SpriteRenderer;
}  // namespace Smeltry

namespace Grimhollow::Utils {

// A screen showing static: every `interval` seconds of game time it shows another random frame.
// The picture is a sprite renderer's until UI images carry sprites of their own.
class TvStaticEffect : public Smeltry::Cogwork {
    SMELTRY_TYPE(TvStaticEffect, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<TvStaticEffect>& t);

    Smeltry::Ref<Smeltry::SpriteRenderer> image;
    std::vector<Smeltry::Ref<Smeltry::Sprite>> staticImages;
    float interval = 0.1f;

  protected:
    void Update() override;

  private:
    float nextActionTime = 0.0f;
};

}  // namespace Grimhollow::Utils
