#pragma once

#include <string>

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Config {

// A sound bank of the audio middleware, by the bank's name.
struct AudioBankReference {
    std::string name;

    const std::string& Name() const { return name; }
    bool operator==(const AudioBankReference&) const = default;

    static void Describe(Smeltry::TypeBuilder<AudioBankReference>& t);
};

}  // namespace Grimhollow::Config
