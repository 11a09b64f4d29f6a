#include "core/startup/headless_runner.h"

#include <exception>

#include "core/config/content_library.h"
#include "core/register_types.h"
#include "core/save/save_game_data.h"
#include "engine/data/asset_database.h"
#include "engine/input/input_mapping.h"
#include "engine/reflect/type_registry.h"
#include "engine/runtime/application.h"
#include "engine/runtime/debug.h"
#include "engine/runtime/scene_manager.h"
#include "foundation/register_types.h"

namespace Grimhollow {

int RunHeadless(const RunOptions& options) {
    try {
        Smeltry::RegisterEngineTypes();
        RegisterFoundationTypes();
        RegisterCoreTypes();
        Smeltry::ApplicationSettings settings;
        settings.seed = options.seed;
        settings.contentPath = options.contentPath;
        settings.xr.inputScriptPath = options.inputScript;
        settings.persistentDataPath = options.dataPath;
        Smeltry::Application::Initialize(settings);
        auto* library = dynamic_cast<Config::ContentLibrary*>(
            Smeltry::AssetDatabase::LoadAtPath("Game/Configs/ContentLibrary.asset.json"));
        if (library == nullptr) {
            Smeltry::Debug::LogError("The content library could not be loaded");
            Smeltry::Application::Shutdown();
            return 1;
        }
        Smeltry::Input::InputMapping::Start(Smeltry::Input::InputMappingConfig::Load("Input/InputMapping.json"));
        if (!options.dataPath.empty()) Save::SaveGameData::Instance()->LoadOrCreateNewGame(*library);
        Smeltry::SceneManager::CreateScene("Boot", Smeltry::LoadSceneMode::Single);
        const int ran = Smeltry::Application::Run(options.frames);
        Smeltry::Debug::Log("Ran " + std::to_string(ran) + " frames");
        Smeltry::Application::Shutdown();
    } catch (const std::exception& e) {
        Smeltry::Debug::LogException(e);
        if (Smeltry::Application::IsInitialized()) Smeltry::Application::Shutdown();
        return 1;
    }
    return 0;
}

}  // namespace Grimhollow
