#pragma once

#include <cstdint>

#include "engine/object/type_macro.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Gameplay::Animation {

enum class FloatType : std::int32_t { Constant = 0, RandomBetween2Values = 1, Random2Values = 2 };

// A designer's number that may be fixed or drawn: a start time, a mixer parameter, an event time.
// Every conversion to float draws again, so a random event time is a new draw each time it is read.
struct DynamicFloat {
    SMELTRY_TYPE(DynamicFloat, void)

  public:
    DynamicFloat() = default;
    explicit DynamicFloat(float constant) : value(constant) {}
    DynamicFloat(FloatType type, float first, float second) : floatType(type), value(first), value2(second) {}
    static void Describe(Smeltry::TypeBuilder<DynamicFloat>& t);

    // Throws ArgumentOutOfRangeException for a type outside FloatType.
    float GetValue() const;
    operator float() const { return GetValue(); }  // NOLINT(google-explicit-constructor)

    FloatType floatType = FloatType::Constant;
    float value = 0.0f;
    float value2 = 0.0f;
};

}  // namespace Grimhollow::Gameplay::Animation
