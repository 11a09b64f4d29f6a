#pragma once

#include "engine/math/color.h"
#include "engine/reflect/type_registry.h"
#include "engine/runtime/cogwork.h"

namespace Smeltry {

// Base of the UI elements that draw something (images, texts), tinted by their colour.
class Graphic : public Cogwork {
    SMELTRY_TYPE(Graphic, Cogwork)

  public:
    static void Describe(TypeBuilder<Graphic>& t) { t.Field("color", &Graphic::color_); }

    const Color& color() const { return color_; }
    void SetColor(const Color& value) { color_ = value; }

  protected:
    Graphic() = default;

  private:
    Color color_ = Color::white();
};

}  // namespace Smeltry
