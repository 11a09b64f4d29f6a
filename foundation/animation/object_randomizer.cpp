/*
 * Draws one index on waking and compares it with each option's position, overriding whatever
 * active states were authored.
 */
#include "foundation/animation/object_randomizer.h"

#include "engine/math/random.h"

namespace Tarsk::Utils {

namespace {

int DrawOptionIndex(int count) {
    return Smeltry::Random::Range(0, count);
}

}  // namespace

void ObjectRandomizer::Awake() {
    // Avoids a draw over an empty range.
    if (options.empty()) return;
    const int chosen = DrawOptionIndex(static_cast<int>(options.size()));
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (options[i]) options[i]->SetActive(static_cast<int>(i) == chosen);
    }
}

}  // namespace Tarsk::Utils
