/*
 * Stores the best arcade score and whether arcade mode has been played, in a form the type
 * registry can describe. ArcadeScoreEntry has getters but no setters, so PersistentArcadeData
 * changes its best score by replacing the whole entry. The played flag is independent: updating
 * the score does not set it, and setting it leaves the score alone.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/type_registry.h"

namespace Grimhollow::Save {

class ArcadeScoreEntry {
  public:
    ArcadeScoreEntry() = default;
    // Gun ids are kept as the 8-bit values the boards carry.
    ArcadeScoreEntry(std::string user, int primary, int secondary, std::vector<int> perkIds, int points)
        : userName(std::move(user)),
          primaryWeaponId(static_cast<std::uint8_t>(primary)),
          secondaryWeaponId(static_cast<std::uint8_t>(secondary)),
          arcadePerkIds(std::move(perkIds)),
          score(points) {}
    const std::string& UserName() const { return userName; }
    int PrimaryWeaponId() const { return primaryWeaponId; }
    int SecondaryWeaponId() const { return secondaryWeaponId; }
    const std::vector<int>& ArcadePerkIds() const { return arcadePerkIds; }
    int Score() const { return score; }
    static void Describe(Smeltry::TypeBuilder<ArcadeScoreEntry>& t) {
        t.Field("userName", &ArcadeScoreEntry::userName);
        t.Field("primaryWeaponId", &ArcadeScoreEntry::primaryWeaponId);
        t.Field("secondaryWeaponId", &ArcadeScoreEntry::secondaryWeaponId);
        t.Field("arcadePerkIds", &ArcadeScoreEntry::arcadePerkIds);
        t.Field("score", &ArcadeScoreEntry::score);
    }

  private:
    std::string userName;
    // An id given to the constructor is cut to its low 8 bits and widened back to int: 255 stays
    // 255, 256 becomes 0 and 300 becomes 44.
    int primaryWeaponId = 0;
    int secondaryWeaponId = 0;
    std::vector<int> arcadePerkIds;
    int score = 0;
};

// The arcade best score. "No best yet" is an entry with score 0, which is also how it is stored.
class PersistentArcadeData {
  public:
    const ArcadeScoreEntry& BestScoreEntry() const { return bestScoreEntry; }
    bool HasPlayedArcadeMode() const { return hasPlayedArcadeMode; }
    // No scores are compared here, so the caller must decide that the new entry is better; a lower
    // score would replace a higher one.
    void UpdateBestEntry(ArcadeScoreEntry entry) { bestScoreEntry = std::move(entry); }
    // Repeated calls change nothing further.
    void HandleArcadeModePlayed() { hasPlayedArcadeMode = true; }
    static void Describe(Smeltry::TypeBuilder<PersistentArcadeData>& t) {
        t.Field("bestScoreEntry", &PersistentArcadeData::bestScoreEntry);
        t.Field("hasPlayedArcadeMode", &PersistentArcadeData::hasPlayedArcadeMode);
    }

  private:
    ArcadeScoreEntry bestScoreEntry;
    bool hasPlayedArcadeMode = false;
};

}  // namespace Grimhollow::Save
