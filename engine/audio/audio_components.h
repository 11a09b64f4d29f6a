#pragma once

#include <string>
#include <vector>

#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {

// Starts the sound engine when it becomes active and loads its banks, in order. A scene keeps it
// on an inactive object and activates that object when start-up is ready for sound.
class AudioInitializer : public Cogwork {
    SMELTRY_TYPE(AudioInitializer, Cogwork)

  public:
    static void Describe(TypeBuilder<AudioInitializer>& t) { t.Field("banks", &AudioInitializer::banks); }

    std::vector<std::string> banks;

  protected:
    void Awake() override;
};

// Hears the sound engine's output from its object: registered as a listener while enabled.
class AudioListener : public Cogwork {
    SMELTRY_TYPE(AudioListener, Cogwork)

  public:
    static void Describe(TypeBuilder<AudioListener>&) {}

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Smeltry
