// The cost of writing and reading a full save game (20 missions, 30 inventory items, 4 slots):
// every Save serialises the whole record and replaces the file on the main thread.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/register_types.h"
#include "core/save/save_file.h"
#include "core/save/save_game_data.h"
#include "engine/app/register_engine_types.h"
#include "engine/object/debug.h"
#include "engine/reflect/type_registry.h"
#include "foundation/register_types.h"

namespace {

using Grimhollow::Save::SaveFile;
using Grimhollow::Save::SaveGameData;

// The work sits in the initialiser of a function-local static, so it runs on the first call only.
// All three cases call Boot, and the benchmark library may enter a case's function more than once
// while it settles the iteration count.
void Boot() {
    static const bool booted = [] {
        Smeltry::Debug::SetPrintLevel(Smeltry::LogLevel::None);
        Smeltry::RegisterEngineTypes();
        Grimhollow::RegisterFoundationTypes();
        Grimhollow::RegisterCoreTypes();
        return true;
    }();
    (void)booted;
}

// A save of a player deep into the game, as text.
std::string FullSaveText() {
    std::string missions;
    for (int i = 0; i < 20; ++i) {
        if (i > 0) missions += ',';
        missions += R"({"guid":"mission-)" + std::to_string(i) +
                    R"(","isUnlocked":true,"isNew":false,"isCompleted":true,"completedWithW1911":true,)"
                    R"("completedWithNoHandgun":false,"completedNoMiss":true,"achievedARankHardMode":false,)"
                    R"("entryNode":"node-12","bestTime":{"finalTime":)" +
                    std::to_string(100 + i) +
                    R"(.125,"checkpoints":[12.5,30.25,61.75,88.5]},"checkpointVersion":1,"missionRank":3})";
    }
    // An item is written twice: `items` gets only its id, while `references` gets the body under
    // the same id. The two must stay in step, with ids 1 to 30 for items and 31 to 34 for slots.
    std::string items;
    std::string references;
    for (int i = 1; i <= 30; ++i) {
        if (i > 1) {
            items += ',';
            references += ',';
        }
        items += R"({"id":)" + std::to_string(i) + "}";
        // Items 1 to 4 sit in slots and the rest carry slot id 0. Item 3 points at reference 33,
        // and the slot loop below gives reference 33 item 3 in return, so the links agree both
        // ways.
        const int slot = i <= 4 ? 30 + i : 0;
        std::string data;
        // The ranges split the 30 items evenly: guns are 1, 2 and 5 to 12, perks are 3, 4 and 13
        // to 20, and skin sets are 21 to 30. The slots thus hold two guns and two perks.
        if (i <= 2 || (i > 4 && i <= 12)) {
            // Each fragment closes the "type" object itself and opens "data", because the line
            // that appends it has already written `"type":{` and adds the last brace.
            data = R"("class":"GunInventoryItem"},"data":{"currentSlot":{"id":)" + std::to_string(slot) +
                   R"(},"gunId":)" + std::to_string(i) + "}";
        } else if (i <= 20) {
            // The remainder keeps perkType within 1 to 17: item 16 gives 17, item 17 gives 1.
            data = R"("class":"PerkInventoryItem"},"data":{"currentSlot":{"id":)" + std::to_string(slot) +
                   R"(},"perkType":)" + std::to_string(i % 17 + 1) + "}";
        } else {
            data = R"("class":"GunSkinSetInventoryItem"},"data":{"currentSlot":{"id":0},"gunId":)" +
                   std::to_string(i - 20) + R"(,"unlockedSkinIds":[0,1,2]})";
        }
        references += R"({"id":)" + std::to_string(i) + R"(,"type":{)" + data + "}";
    }
    for (int s = 0; s < 4; ++s) {
        // A leading comma is right even for the first slot, since the thirty items already stand
        // before it.
        references += R"(,{"id":)" + std::to_string(31 + s) +
                      R"(,"type":{"class":"LoadoutSlot"},"data":{"id":)" + std::to_string(s) +
                      R"(,"currentItem":{"id":)" + std::to_string(s + 1) + R"(},"isUnlocked":true}})";
    }
    return R"({"inventory":{"collectionItems":[0,3,7,17],"items":[)" + items +
           R"(],"currencyWallet":{"amount":4200}},"missionData":{"missionDataEntries":[)" + missions +
           R"(]},"loadout":{"slots":[{"id":31},{"id":32},{"id":33},{"id":34}]},"references":[)" + references +
           "]}";
}

void BM_SaveGameWrite(benchmark::State& state) {
    Boot();
    SaveGameData save;
    // Parsing happens before the loop, so only serialising and replacing the file are timed.
    save.LoadFromText(FullSaveText());
    const std::string path = (std::filesystem::temp_directory_path() / "grimhollow_save_bench.json").string();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = save.ToJson();
        SaveFile::WriteAtomically(path, text);
        bytes = text.size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    std::filesystem::remove(path);
}
BENCHMARK(BM_SaveGameWrite)->Unit(benchmark::kMicrosecond);

void BM_SaveGameSerialise(benchmark::State& state) {
    Boot();
    SaveGameData save;
    save.LoadFromText(FullSaveText());
    for (auto _ : state) benchmark::DoNotOptimize(save.ToJson());
}
BENCHMARK(BM_SaveGameSerialise)->Unit(benchmark::kMicrosecond);

void BM_SaveGameRead(benchmark::State& state) {
    Boot();
    std::string text;
    {
        // The text is loaded and written out again, so the file being read has the form ToJson
        // produces and not the hand-built one above.
        SaveGameData save;
        save.LoadFromText(FullSaveText());
        text = save.ToJson();
    }
    const std::string path =
        (std::filesystem::temp_directory_path() / "grimhollow_save_bench_read.json").string();
    SaveFile::WriteAtomically(path, text);
    for (auto _ : state) {
        // A new object for each pass keeps state from an earlier load out of the next one; its
        // construction and destruction are part of the measured time.
        SaveGameData save;
        save.LoadFromText(SaveFile::ReadAll(path, SaveGameData::kMaxFileBytes));
        benchmark::DoNotOptimize(save.IsLoaded());
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_SaveGameRead)->Unit(benchmark::kMicrosecond);

}  // namespace
