/*
 * Builds leaderboard entries, either from ready values or by decoding the extra bytes stored with
 * a score. FromExtraData reads two weapon ids and then perk ids in one of two layouts, and records
 * in hasValidExtraData whether size and ids were acceptable. Bad data never rejects the entry:
 * rank, name and score stay usable and the decoded ids are kept.
 */
#include "core/platform/leaderboard_entry.h"

#include <algorithm>
#include <utility>

#include "core/config/gun_ids.h"
#include "core/config/perk_type.h"

namespace Grimhollow::Platform {

namespace {

constexpr std::size_t kNormalLayoutSize = 4;
constexpr std::size_t kArcadeGunBytes = 2;

// Reads past the end as 0, so short or empty data can be decoded without a size check at each
// byte.
std::uint8_t ByteAt(std::span<const std::uint8_t> data, std::size_t index) {
    return index < data.size() ? data[index] : std::uint8_t{0};
}

}  // namespace

bool LeaderboardEntry::IsKnownGunId(std::uint8_t id) {
    using Config::GunIDs;
    switch (id) {
        case GunIDs::W1911:
        case GunIDs::DOUBLE_MAD:
        case GunIDs::ZIPPY:
        case GunIDs::HUNTER_Z:
        case GunIDs::B250:
        case GunIDs::B90:
        case GunIDs::VANILLI_M4:
            return true;
        default:
            return false;
    }
}

// Accepts every value up to Silence, 0 included, so Silence has to stay the highest perk for this
// bound to hold.
bool LeaderboardEntry::IsKnownPerkId(std::uint8_t id) {
    return id <= static_cast<std::uint8_t>(Config::PerkType::Silence);
}

LeaderboardEntry::LeaderboardEntry(std::int32_t rank, std::string userName, std::int64_t score,
                                   bool isLocalPlayer)
    : rank(rank), userName(std::move(userName)), score(score), isLocalPlayer(isLocalPlayer) {}

LeaderboardEntry::LeaderboardEntry(std::int32_t rank, std::string userName, std::int64_t score,
                                   bool isLocalPlayer, std::uint8_t primaryWeaponId,
                                   std::uint8_t secondaryWeaponId, std::uint8_t perk1Id, std::uint8_t perk2Id)
    : LeaderboardEntry(rank, std::move(userName), score, isLocalPlayer) {
    this->primaryWeaponId = primaryWeaponId;
    this->secondaryWeaponId = secondaryWeaponId;
    this->perk1Id = perk1Id;
    this->perk2Id = perk2Id;
}

LeaderboardEntry::LeaderboardEntry(std::int32_t rank, std::string userName, std::int64_t score,
                                   bool isLocalPlayer, std::uint8_t primaryWeaponId,
                                   std::uint8_t secondaryWeaponId, std::vector<std::uint8_t> arcadePerkIds)
    : LeaderboardEntry(rank, std::move(userName), score, isLocalPlayer) {
    this->primaryWeaponId = primaryWeaponId;
    this->secondaryWeaponId = secondaryWeaponId;
    this->arcadePerkIds = std::move(arcadePerkIds);
}

LeaderboardEntry LeaderboardEntry::FromExtraData(std::int32_t rank, std::string userName, std::int64_t score,
                                                 bool isLocalPlayer, std::span<const std::uint8_t> extraData,
                                                 bool arcadeLayout) {
    LeaderboardEntry entry(rank, std::move(userName), score, isLocalPlayer);
    entry.primaryWeaponId = ByteAt(extraData, 0);
    entry.secondaryWeaponId = ByteAt(extraData, 1);
    // A weapon id of 0 passes as well as the known guns. Missing bytes also read as 0, so the size
    // checks below are what catch data that is too short.
    bool valid = (entry.primaryWeaponId == 0 || IsKnownGunId(entry.primaryWeaponId)) &&
                 (entry.secondaryWeaponId == 0 || IsKnownGunId(entry.secondaryWeaponId));
    if (arcadeLayout) {
        if (extraData.size() < kArcadeGunBytes) valid = false;
        // Everything after the two weapon bytes is a perk, in any number: 5 bytes give 3 perks.
        // Exactly 2 bytes give none and are still valid, as all_of holds for an empty list.
        if (extraData.size() > kArcadeGunBytes)
            entry.arcadePerkIds.assign(extraData.begin() + kArcadeGunBytes, extraData.end());
        valid = valid && std::all_of(entry.arcadePerkIds.begin(), entry.arcadePerkIds.end(), IsKnownPerkId);
    } else {
        entry.perk1Id = ByteAt(extraData, 2);
        entry.perk2Id = ByteAt(extraData, 3);
        // This layout must be exactly 4 bytes. With 3 bytes perk2Id becomes 0, which is a known
        // perk, yet the size makes the entry's extra data invalid.
        valid = valid && extraData.size() == kNormalLayoutSize && IsKnownPerkId(entry.perk1Id) &&
                IsKnownPerkId(entry.perk2Id);
    }
    entry.hasValidExtraData = valid;
    return entry;
}

}  // namespace Grimhollow::Platform
