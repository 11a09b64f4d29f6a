/*
 * Turns a DynamicFloat into a number by its type: the fixed value, a draw between the two, or one
 * of the two. Nothing is remembered between calls.
 */
#include "combat/animation/dynamic_float.h"

#include "engine/math/random.h"
#include "engine/object/exceptions.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Gameplay::Animation {

void DynamicFloat::Describe(Smeltry::TypeBuilder<DynamicFloat>& t) {
    t.Field("floatType", &DynamicFloat::floatType);
    t.Field("value", &DynamicFloat::value);
    t.Field("value2", &DynamicFloat::value2);
}

float DynamicFloat::GetValue() const {
    switch (floatType) {
        case FloatType::Constant:
            return value;
        case FloatType::RandomBetween2Values:
            return Smeltry::Random::Range(value, value2);
        case FloatType::Random2Values:
            // Draws 0 or 1, so each value has even odds.
            return Smeltry::Random::Range(0, 2) == 1 ? value2 : value;
    }
    // Reached only by numbers outside the enum.
    throw Smeltry::ArgumentOutOfRangeException("floatType");
}

}  // namespace Grimhollow::Gameplay::Animation
