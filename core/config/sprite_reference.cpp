/*
 * Registers the sprite name as the only serialized field of a sprite reference.
 */
#include "core/config/sprite_reference.h"

#include "engine/reflect/type_registry.h"

namespace Grimhollow::Config {

void SpriteReference::Describe(Smeltry::TypeBuilder<SpriteReference>& t) {
    t.Field("name", &SpriteReference::name);
}

}  // namespace Grimhollow::Config
