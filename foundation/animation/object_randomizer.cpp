#include "foundation/animation/object_randomizer.h"

#include <random>

#include "engine/runtime/application.h"

namespace Tarsk::Utils {

namespace {

// TODO(random): draw from Smeltry::Random::Range(0, count) once the engine's generator has it. Until
// then a generator seeded from the run's seed keeps runs repeatable.
int DrawOptionIndex(int count) {
    static std::mt19937 generator(Smeltry::Application::Settings().seed);
    return std::uniform_int_distribution<int>(0, count - 1)(generator);
}

}  // namespace

void ObjectRandomizer::Awake() {
    if (options.empty()) return;
    const int chosen = DrawOptionIndex(static_cast<int>(options.size()));
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (options[i]) options[i]->SetActive(static_cast<int>(i) == chosen);
    }
}

}  // namespace Tarsk::Utils
