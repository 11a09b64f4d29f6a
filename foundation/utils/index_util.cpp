/*
 * Steps an index forwards or backwards, storing the result through the reference and returning
 * that stored value, so the caller's variable and the result agree.
 */
#include "foundation/utils/index_util.h"

#include "engine/object/exceptions.h"

namespace Tarsk::Utils {

int IndexUtil::Increment(int& value, int max, bool wrapAround) {
    if (wrapAround) {
        // Tested before the assignment, so the index is unchanged when this throws.
        if (max == 0)
            throw Smeltry::ArgumentOutOfRangeException("max", "Cannot wrap an index around an empty list.");
        value = (value + 1) % max;
    } else if (value < max) {
        value = value + 1;
    }
    return value;
}

int IndexUtil::Decrement(int& value, int max, bool wrapAround) {
    if (value > 0) {
        value = value - 1;
    } else if (wrapAround) {
        value = max - 1;
    }
    return value;
}

}  // namespace Tarsk::Utils
