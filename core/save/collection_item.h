/*
 * Gives each collectible a fixed number for the save, so existing numbers must keep their meaning.
 * They run without gaps from 0 to 33, which leaves 34 as the next free one.
 */
#pragma once

#include <cstdint>

namespace Grimhollow::Save {

// The collectibles a player can find, saved as their integer values.
enum class CollectionItem : std::int32_t {
    Sunglasses = 0,
    CoolRoboToy = 1,
    CowboyHat = 2,
    YarrowinRecord = 3,
    Champagne = 4,
    Chickpeas = 5,
    Weed = 6,
    TeddyBear = 7,
    PeloranTrophy1 = 8,
    PeloranTrophy2 = 9,
    PeloranTrophy3 = 10,
    PeloranTrophy4 = 11,
    PeloranTrophy5 = 12,
    Bong = 13,
    Console = 14,
    BowlingShoes = 15,
    Parrot1 = 16,
    Parrot2 = 17,
    Parrot3 = 18,
    // The first eight refurbished items sit 19 above their originals, but the five trophies share
    // the single value 27.
    Refurb_Sunglasses = 19,
    Refurb_CoolRoboToy = 20,
    Refurb_CowboyHat = 21,
    Refurb_YarrowinRecord = 22,
    Refurb_Champagne = 23,
    Refurb_Chickpeas = 24,
    Refurb_Weed = 25,
    Refurb_TeddyBear = 26,
    Refurb_PeloranTrophy = 27,
    DravikHead1 = 28,
    DravikHead2 = 29,
    DravikHead3 = 30,
    DravikHead4 = 31,
    DravikHead5 = 32,
    DravikHead6 = 33,
};

}  // namespace Grimhollow::Save
