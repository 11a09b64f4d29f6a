#pragma once

#include <cstdint>
#include <string_view>

namespace Grimhollow::Core::Input {

// The hash a hand action is named by: the key in upper case, its characters taken in pairs into two
// lanes, wrapping at 32 bits. Keys compare case-insensitively.
constexpr std::int32_t HandActionKeyHash(std::string_view key) {
    std::uint32_t h1 = 5381;
    std::uint32_t h2 = 5381;
    for (std::size_t i = 0; i < key.size(); ++i) {
        char c = key[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        const auto unit = static_cast<std::uint32_t>(static_cast<unsigned char>(c));
        if (i % 2 == 0)
            h1 = (h1 * 33u) ^ unit;
        else
            h2 = (h2 * 33u) ^ unit;
    }
    return static_cast<std::int32_t>(h1 + h2 * 1566083941u);
}

// The hand actions that game code asks for.
struct HandActions {
    static constexpr std::int32_t SHOOT = 89986519;
    static constexpr std::int32_t EJECT_MAG = -1951487947;
    static constexpr std::int32_t GRAB = -366389204;
    static constexpr std::int32_t UI_SELECT = -1368558293;
    static constexpr std::int32_t UI_CANCEL = -958948267;
    static constexpr std::int32_t UI_VERTICAL = 115629425;
    static constexpr std::int32_t UI_HORIZONTAL = -54078131;
};

}  // namespace Grimhollow::Core::Input
