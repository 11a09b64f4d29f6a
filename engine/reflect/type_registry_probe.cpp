// Compiled by the tests on its own, never built into the engine: registering a type that only
// inherits its base's SMELTRY_TYPE must not compile (it would pass for its base). Built with
// PROBE_DECLARES_OWN_TYPE it declares its own and compiles, so the failure is the macro's alone.
#include "engine/reflect/type_registry.h"

namespace {

class Lantern : public Smeltry::Object {
    SMELTRY_TYPE(Lantern, Smeltry::Object)
};

class StormLantern : public Lantern {
#ifdef PROBE_DECLARES_OWN_TYPE
    SMELTRY_TYPE(StormLantern, Lantern)
#endif
};

}  // namespace

void RegisterProbeTypes() {
    Smeltry::TypeRegistry::Instance().Register<StormLantern>();
}
