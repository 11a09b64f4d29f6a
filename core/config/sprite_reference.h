#pragma once

#include <string>

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Config {

// A sprite picked by name from the game's sprite sheets (icons, previews, controller glyphs). An
// empty name is no sprite.
struct SpriteReference {
    std::string name;

    const std::string& Name() const { return name; }
    bool IsSet() const { return !name.empty(); }
    bool operator==(const SpriteReference&) const = default;

    static void Describe(Smeltry::TypeBuilder<SpriteReference>& t);
};

}  // namespace Grimhollow::Config
