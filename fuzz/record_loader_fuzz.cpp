// Feeds arbitrary bytes to the configuration-record loader as a record file, with every type of the
// game registered: it must refuse what it cannot load with one error, never crash or leak.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "combat/register_types.h"
#include "core/register_types.h"
#include "engine/app/application.h"
#include "engine/app/register_engine_types.h"
#include "engine/data/asset_database.h"
#include "engine/object/debug.h"
#include "engine/reflect/type_registry.h"
#include "foundation/register_types.h"

namespace {

using namespace Smeltry;

std::filesystem::path g_root;

void Boot() {
    Debug::SetPrintLevel(LogLevel::None);
    RegisterEngineTypes();
    Grimhollow::RegisterFoundationTypes();
    Grimhollow::RegisterCoreTypes();
    Grimhollow::RegisterCombatTypes();
    g_root = std::filesystem::temp_directory_path() / "grimhollow_fuzz_records";
    std::filesystem::create_directories(g_root / "Game/Configs");
    ApplicationSettings settings;
    settings.contentPath = g_root.string();
    Application::Initialize(settings);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool booted = (Boot(), true);
    (void)booted;
    {
        std::ofstream file(g_root / "Game/Configs/Input.asset.json", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const std::size_t before = ObjectRegistry::AliveCount();
    try {
        (void)AssetDatabase::LoadAtPath("Game/Configs/Input.asset.json");
    } catch (const std::exception&) {
        // A refused file is the expected outcome for most inputs.
    }
    AssetDatabase::UnloadAll();
    if (ObjectRegistry::AliveCount() != before) std::abort();  // something of the input outlived it
    return 0;
}
