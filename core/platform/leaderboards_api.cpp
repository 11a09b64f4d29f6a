/*
 * Reads and posts leaderboard rows through the online service, and serves generated rows from
 * memory for working without a platform. LeaderboardsApi forwards to LeaderboardsApi_Oculus, which
 * awaits the service's answer, turns an error into an empty result and passes good rows through
 * ToEntries. That marks the local player and builds each row with the span constructor, which asks
 * IsArcadeMode how to read the bytes. LeaderboardsApi_Fake offers the same calls over one shared
 * FakeRows, which GenerateFakeEntries fills in batches.
 */
#include "core/platform/leaderboards_api.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/config/gun_ids.h"
#include "core/config/perk_type.h"
#include "core/platform/online_answer.h"
#include "core/platform/platform_utility.h"
#include "core/save/save_game_data.h"
#include "engine/async/waits.h"
#include "engine/math/random.h"
#include "engine/online/online_service.h"

namespace Grimhollow::Platform {

namespace {

// The layout does not come from the request: each row is read in the mode the game is in when the
// answer is converted.
std::vector<LeaderboardEntry> ToEntries(const Smeltry::LeaderboardEntryList& list) {
    const std::uint64_t localUser = PlatformUtility::OculusUserId();
    std::vector<LeaderboardEntry> entries;
    entries.reserve(list.entries.size());
    for (const auto& row : list.entries) {
        // Until the user request has answered nobody is the local player.
        const bool isLocal = localUser != 0 && row.user.id == localUser;
        entries.emplace_back(row.rank, row.user.readableId, row.score, isLocal, row.extraData);
    }
    return entries;
}

}  // namespace

// The reader that follows the game's mode lives here, so the reader itself needs nothing but the
// bytes.
LeaderboardEntry::LeaderboardEntry(std::int32_t rank, std::string userName, std::int64_t score,
                                   bool isLocalPlayer, std::span<const std::uint8_t> extraData)
    : LeaderboardEntry(FromExtraData(rank, std::move(userName), score, isLocalPlayer, extraData,
                                     LeaderboardsApi::IsArcadeMode())) {}

bool LeaderboardsApi::IsArcadeMode() {
    return Save::SaveGameData::Instance()->IsArcadeMode();
}

Smeltry::Task<std::optional<Leaderboard>> LeaderboardsApi::GetLeaderboard(LeaderboardRequest request) {
    co_return co_await LeaderboardsApi_Oculus::GetLeaderboard(std::move(request));
}

Smeltry::Task<std::vector<LeaderboardEntry>> LeaderboardsApi::GetAdditiveEntries(
    LeaderboardAdditiveRequest request) {
    co_return co_await LeaderboardsApi_Oculus::GetAdditionalEntries(std::move(request));
}

Smeltry::Task<std::optional<Leaderboard>> LeaderboardsApi_Oculus::GetLeaderboard(LeaderboardRequest request) {
    const bool friends = request.LeaderboardRequestType() == LeaderboardRequestType::Friends;
    // Friends and GlobalAtUser both centre on the viewer; GlobalTop alone asks for the top.
    const auto startAt = request.LeaderboardRequestType() == LeaderboardRequestType::GlobalTop
                             ? Smeltry::LeaderboardStartAt::Top
                             : Smeltry::LeaderboardStartAt::CenteredOnViewerOrTop;
    const auto answer = co_await detail::AwaitAnswer(Smeltry::OnlineService::GetLeaderboardEntries(
        request.LeaderboardApiName(), request.EntryCount(),
        friends ? Smeltry::LeaderboardFilterType::Friends : Smeltry::LeaderboardFilterType::None, startAt));
    // No value means the platform failed. A board without rows comes back as a Leaderboard with
    // zero entries, so callers can tell the two apart.
    if (answer.IsError()) co_return std::nullopt;
    co_return Leaderboard(ToEntries(answer.Data()));
}

Smeltry::Task<std::vector<LeaderboardEntry>> LeaderboardsApi_Oculus::GetAdditionalEntries(
    LeaderboardAdditiveRequest request) {
    const auto answer = co_await detail::AwaitAnswer(Smeltry::OnlineService::GetLeaderboardEntriesAfterRank(
        request.LeaderboardApiName(), request.EntryCount(), request.AfterRank()));
    if (answer.IsError()) co_return std::vector<LeaderboardEntry>{};
    co_return ToEntries(answer.Data());
}

Smeltry::Task<> LeaderboardsApi_Oculus::PostScore(std::string leaderboardApiName, std::int64_t score,
                                                  std::vector<std::uint8_t> extraData) {
    // The wait ends on an error answer as well and the answer is not kept, so a completed task
    // does not mean the score was stored.
    co_await detail::AwaitAnswer(
        Smeltry::OnlineService::WriteLeaderboardEntry(leaderboardApiName, score, extraData, false));
}

// The development rows.

namespace {

constexpr float kFakeAnswerDelay = 1.5f;
// Must not exceed the names GenerateFakeEntries has for a batch, kFirstName plus the 19 in kNames,
// because row i takes names[i].
constexpr int kFakeBatchSize = 20;
// Silence is 17, which gives 18 and draws from 0 to 17. A perk numbered above Silence is not drawn
// until this line names it.
constexpr int kPerkTypeCount = static_cast<int>(Config::PerkType::Silence) + 1;

// friendsPicked is kept apart from the list because a pick can turn out empty, and an empty pick
// must still count as made.
struct FakeRows {
    std::vector<LeaderboardEntry> entries;
    std::vector<LeaderboardEntry> friendsEntries;
    bool friendsPicked = false;
};

FakeRows& Fake() {
    static FakeRows rows;
    return rows;
}

template <class T, std::size_t N>
T Pick(const std::array<T, N>& values) {
    return values[static_cast<std::size_t>(Smeltry::Random::Range(0, static_cast<int>(N)))];
}

// Both ends are clamped to the rows there are and a negative count is taken as 0, so the copy may
// be short or empty: offset 20 and count 5 give indexes 20 to 24 of 40 rows, but just 20 and 21 of
// 22.
std::vector<LeaderboardEntry> FirstRows(const std::vector<LeaderboardEntry>& rows, std::size_t offset,
                                        int count) {
    const std::size_t begin = std::min(offset, rows.size());
    const std::size_t end = std::min(rows.size(), begin + static_cast<std::size_t>(std::max(count, 0)));
    return {rows.begin() + static_cast<std::ptrdiff_t>(begin),
            rows.begin() + static_cast<std::ptrdiff_t>(end)};
}

}  // namespace

const std::vector<LeaderboardEntry>& LeaderboardsApi_Fake::Entries() {
    return Fake().entries;
}

void LeaderboardsApi_Fake::Reset() {
    Fake() = FakeRows{};
}

void LeaderboardsApi_Fake::GenerateFakeEntries(bool addBatch) {
    using Config::GunIDs;
    using Config::PerkType;
    static constexpr std::array<std::string_view, 19> kNames{
        "Fake Marrow",   "Fake Quillon", "Fake Bramble", "Fake Tinder", "Fake Gristle",
        "Fake Hollis",   "Fake Wren",    "Fake Corvid",  "Fake Sable",  "Fake Juniper",
        "Fake Thistle",  "Fake Bastion", "Fake Ember",   "Fake Rook",   "Fake Larkspur",
        "Fake Mossback", "Fake Cinder",  "Fake Hatchet", "Fake Nettle"};
    static constexpr std::string_view kFirstName = "Fake Grimwarden";
    static constexpr std::array<int, 3> kStarterGuns{GunIDs::W1911, GunIDs::B250, GunIDs::HUNTER_Z};
    static constexpr std::array<int, 7> kExpertGuns{GunIDs::W1911,      GunIDs::B250,       GunIDs::HUNTER_Z,
                                                    GunIDs::DOUBLE_MAD, GunIDs::VANILLI_M4, GunIDs::B90,
                                                    GunIDs::ZIPPY};

    FakeRows& fake = Fake();
    if (!addBatch) fake.entries.clear();

    std::vector<std::string_view> names(kNames.begin(), kNames.end());
    // Fisher-Yates shuffle: each step swaps the last unsettled name with one at or before it.
    // kFirstName goes in front afterwards, so it holds the first row of a batch.
    for (std::size_t i = names.size(); i > 1; --i) {
        std::swap(names[i - 1],
                  names[static_cast<std::size_t>(Smeltry::Random::Range(0, static_cast<int>(i)))]);
    }
    names.insert(names.begin(), kFirstName);

    const bool arcade = LeaderboardsApi::IsArcadeMode();
    const int localIndex = Smeltry::Random::Range(0, kFakeBatchSize);
    const int firstRank = static_cast<int>(fake.entries.size()) + 1;
    std::int64_t score = Smeltry::Random::Range(12000, 14000);
    for (int i = 0; i < kFakeBatchSize; ++i) {
        const auto perk1 = static_cast<std::uint8_t>(Smeltry::Random::Range(0, kPerkTypeCount));
        // Drawn from one value fewer and moved up past perk1, so two real perks never match: with
        // perk1 5, a draw of 4 stays 4 and 5 becomes 6. With perk1 0 the draw is repeated over the
        // full range, since both places may be empty.
        auto perk2 = static_cast<std::uint8_t>(Smeltry::Random::Range(0, kPerkTypeCount - 1));
        if (perk1 != 0 && perk2 >= perk1) ++perk2;
        if (perk1 == 0) perk2 = static_cast<std::uint8_t>(Smeltry::Random::Range(0, kPerkTypeCount));
        const auto expert = static_cast<std::uint8_t>(PerkType::WeaponExpert);
        int primary = Pick(kStarterGuns);
        int secondary = Pick(kStarterGuns);
        // Guns beyond the three starters need the WeaponExpert perk. The secondary then comes from
        // the six guns left, so it differs from the primary; two starter picks may be the same
        // gun.
        if (perk1 == expert || perk2 == expert) {
            primary = Pick(kExpertGuns);
            std::vector<int> others;
            for (int gun : kExpertGuns) {
                if (gun != primary) others.push_back(gun);
            }
            secondary =
                others[static_cast<std::size_t>(Smeltry::Random::Range(0, static_cast<int>(others.size())))];
        }
        const std::string name(names[static_cast<std::size_t>(i)]);
        const bool isLocal = i == localIndex;
        if (arcade) {
            // One to five perks, each drawn on its own, so repeats and 0 can occur.
            std::vector<std::uint8_t> perks(static_cast<std::size_t>(Smeltry::Random::Range(1, 6)));
            for (auto& perk : perks)
                perk = static_cast<std::uint8_t>(Smeltry::Random::Range(0, kPerkTypeCount));
            fake.entries.emplace_back(firstRank + i, name, score, isLocal, static_cast<std::uint8_t>(primary),
                                      static_cast<std::uint8_t>(secondary), std::move(perks));
        } else {
            fake.entries.emplace_back(firstRank + i, name, score, isLocal, static_cast<std::uint8_t>(primary),
                                      static_cast<std::uint8_t>(secondary), perk1, perk2);
        }
        // The next row scores 1 to 499 more, so scores rise with rank inside a batch.
        score += Smeltry::Random::Range(1, 500);
    }
}

Smeltry::Task<std::optional<Leaderboard>> LeaderboardsApi_Fake::GetLeaderboard(LeaderboardRequest request) {
    FakeRows& fake = Fake();
    if (fake.entries.empty()) GenerateFakeEntries(false);
    const bool friends = request.LeaderboardRequestType() == LeaderboardRequestType::Friends;
    // Picked once from the rows present at that moment, so later reads show the same friends.
    // Draws of 66 to 99 pass, about a third of the rows, and those keep their global ranks.
    if (friends && !fake.friendsPicked) {
        for (const auto& entry : fake.entries) {
            if (Smeltry::Random::Range(0, 100) > 65) fake.friendsEntries.push_back(entry);
        }
        fake.friendsPicked = true;
    }
    co_await Smeltry::Delay(kFakeAnswerDelay, Smeltry::Clock::Unscaled);
    const auto& rows = friends ? Fake().friendsEntries : Fake().entries;
    co_return Leaderboard(FirstRows(rows, 0, request.EntryCount()));
}

Smeltry::Task<std::vector<LeaderboardEntry>> LeaderboardsApi_Fake::GetAdditionalEntries(
    LeaderboardAdditiveRequest request) {
    // Nothing suspends between this line and the generation, so this is the index of the new
    // batch's first row. FirstRows clamps it should the store be emptied during the wait.
    const std::size_t before = Fake().entries.size();
    GenerateFakeEntries(true);
    co_await Smeltry::Delay(kFakeAnswerDelay, Smeltry::Clock::Unscaled);
    co_return FirstRows(Fake().entries, before, request.EntryCount());
}

// Stores nothing, so a posted score does not show up in the fake rows.
Smeltry::Task<> LeaderboardsApi_Fake::PostScore(std::string, std::int64_t, std::vector<std::uint8_t>) {
    co_return;
}

}  // namespace Grimhollow::Platform
