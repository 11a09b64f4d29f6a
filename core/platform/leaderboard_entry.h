#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Grimhollow::Platform {

// One row of a board, with the loadout its extra data carries. Extra data comes from other
// players' games and is read as written: missing bytes read 0, and every byte there is keeps its
// value, ids this game does not know included. Whoever shows an entry decides what to do with an id
// it does not know (IsKnownGunId, IsKnownPerkId).
class LeaderboardEntry {
  public:
    LeaderboardEntry(std::int32_t rank, std::string userName, std::int64_t score, bool isLocalPlayer,
                     std::uint8_t primaryWeaponId, std::uint8_t secondaryWeaponId, std::uint8_t perk1Id,
                     std::uint8_t perk2Id);
    LeaderboardEntry(std::int32_t rank, std::string userName, std::int64_t score, bool isLocalPlayer,
                     std::uint8_t primaryWeaponId, std::uint8_t secondaryWeaponId,
                     std::vector<std::uint8_t> arcadePerkIds);
    // Reads `extraData` in the layout of the game's current mode (arcade or not).
    LeaderboardEntry(std::int32_t rank, std::string userName, std::int64_t score, bool isLocalPlayer,
                     std::span<const std::uint8_t> extraData);

    // Reads `extraData` in the arcade layout or the normal one.
    static LeaderboardEntry FromExtraData(std::int32_t rank, std::string userName, std::int64_t score,
                                          bool isLocalPlayer, std::span<const std::uint8_t> extraData,
                                          bool arcadeLayout);

    std::int32_t Rank() const { return rank; }
    const std::string& UserName() const { return userName; }
    std::int64_t Score() const { return score; }
    std::uint8_t PrimaryWeaponId() const { return primaryWeaponId; }
    std::uint8_t SecondaryWeaponId() const { return secondaryWeaponId; }
    std::uint8_t Perk1Id() const { return perk1Id; }
    std::uint8_t Perk2Id() const { return perk2Id; }
    const std::vector<std::uint8_t>& ArcadePerkIds() const { return arcadePerkIds; }
    bool IsLocalPlayer() const { return isLocalPlayer; }
    // False when the extra data did not have the layout's length (4 bytes, or 2 and more in the
    // arcade layout) or named a gun or perk this game does not know.
    bool HasValidExtraData() const { return hasValidExtraData; }

    static bool IsKnownGunId(std::uint8_t id);
    static bool IsKnownPerkId(std::uint8_t id);

  private:
    LeaderboardEntry(std::int32_t rank, std::string userName, std::int64_t score, bool isLocalPlayer);

    std::int32_t rank = 0;
    std::string userName;
    std::int64_t score = 0;
    std::uint8_t primaryWeaponId = 0;
    std::uint8_t secondaryWeaponId = 0;
    std::uint8_t perk1Id = 0;
    std::uint8_t perk2Id = 0;
    std::vector<std::uint8_t> arcadePerkIds;
    bool isLocalPlayer = false;
    bool hasValidExtraData = true;
};

}  // namespace Grimhollow::Platform
