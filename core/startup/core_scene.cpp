#include "core/startup/core_scene.h"

#include <memory>

#include "core/cameras/headset_camera.h"
#include "core/config/content_library.h"
#include "core/config/wise_ids.h"
#include "core/platform/platform_utility.h"
#include "core/save/save_game_data.h"
#include "engine/app/application.h"
#include "engine/async/waits.h"
#include "engine/audio/audio_components.h"
#include "engine/audio/audio_engine.h"
#include "engine/data/async_operation.h"
#include "engine/localization/localization_manager.h"
#include "engine/object/debug.h"
#include "engine/object/exceptions.h"
#include "engine/render/graphics_settings.h"
#include "engine/render/render_pipeline_asset.h"
#include "engine/scene/scene_manager.h"
#include "foundation/scenes/scene_broadcaster.h"
#include "ingame_ui/options/preset_graphics_option.h"

namespace Grimhollow::Core {
namespace {

// The instance is held by handle: it reads null once the core scene has been unloaded, while the
// library (an asset, owned by the asset database) answers for the rest of the run.
Smeltry::Ref<CoreScene> g_instance;
Smeltry::Ref<Config::ContentLibrary> g_library;
Smeltry::Subscription g_quitHook;

// The saved sound settings, pushed into the sound engine whenever the options record starts (a
// loaded save, a new game, a reset). Graphics settings join when the options menu brings the PC
// presets.
void ApplyOptions(Save::OptionsData& options) {
    // Only a PC build lets the player choose graphics; on the headset the platform's defaults stand.
    if (Platform::PlatformUtility::IsPC()) {
        Gameplay::UI::PauseMenu::Options::PresetGraphicsOption::ApplyAtStartup(
            Smeltry::Application::GetCommandLineArgs());
    }
    namespace Parameters = WiseIds::GAME_PARAMETERS;
    namespace MasterMix = WiseIds::STATES::MASTERMIX;
    Smeltry::AudioEngine::SetRTPCValue(Parameters::VOLUME_MASTER, options.MasterVolume());
    Smeltry::AudioEngine::SetRTPCValue(Parameters::VOLUME_MUSIC, options.MusicVolume());
    Smeltry::AudioEngine::SetRTPCValue(Parameters::VOLUME_SFX, options.SfxVolume());
    Smeltry::AudioEngine::SetRTPCValue(Parameters::VOLUME_VO, options.VoiceoverVolume());
    Smeltry::AudioEngine::SetState(MasterMix::GROUP, options.MixMode() == Save::MixMode::Headphones
                                                         ? MasterMix::STATE::HEADPHONES
                                                         : MasterMix::STATE::SPEAKER);
}

}  // namespace

void CoreScene::Describe(Smeltry::TypeBuilder<CoreScene>& t) {
    t.Field("contentLibrary", &CoreScene::contentLibrary);
    t.Field("akInitializer", &CoreScene::akInitializer);
    t.Field("warningPagesCollection", &CoreScene::warningPagesCollection);
    t.Field("renderPipeline", &CoreScene::renderPipeline);
}

CoreScene* CoreScene::Instance() {
    return g_instance.Get();
}

Config::ContentLibrary* CoreScene::ContentLibrary() {
    return g_library.Get();
}

void CoreScene::Reset() {
    g_instance = Smeltry::Ref<CoreScene>();
    g_library = Smeltry::Ref<Config::ContentLibrary>();
}

void CoreScene::Awake() {
    g_instance = Smeltry::Ref<CoreScene>(this);
    g_library = contentLibrary;
    // The translation tables are read at the boot, not by the first label that asks for one: that
    // may be a menu woken in the middle of play.
    Smeltry::LocalizationManager::Sources();
    // The core scene is gone after the first scene change, but the XR layer must still be shut
    // down when the game quits: the hook is the application's, not the component's.
    // The options' sound hook goes with the run, so a later run starts without a sound engine to
    // push to.
    g_quitHook = Smeltry::Application::Quitting().Add([] {
        Platform::PlatformUtility::QuitApplication();
        Save::OptionsData::SetApplier(nullptr);
    });
}

Smeltry::Task<> CoreScene::LoadAsync(bool bypassControllerDetection) {
    std::shared_ptr<Smeltry::AsyncOperation> load =
        Smeltry::SceneManager::LoadSceneAsync(SCENE_PATH, Smeltry::LoadSceneMode::Additive);
    const auto loaded = [load] { return load->isDone(); };
    co_await Smeltry::WaitUntil(loaded);
    if (!load->error().empty()) {
        throw Smeltry::InvalidOperationException(std::string("Scene ") + SCENE_PATH + " could not be loaded");
    }
    co_await Smeltry::WaitUntil([] { return g_instance.Get() != nullptr; });
    co_await g_instance->Init(bypassControllerDetection);
}

Smeltry::Task<> CoreScene::Init(bool bypassControllerDetection) {
    return InitFlow(Smeltry::Ref<CoreScene>(this), bypassControllerDetection);
}

Smeltry::Task<> CoreScene::InitFlow(Smeltry::Ref<CoreScene> self, bool bypassControllerDetection) {
    if (Smeltry::RenderPipelineAsset* pipeline = self->renderPipeline.Get()) {
        Smeltry::GraphicsSettings::SetCurrentRenderPipeline(pipeline);
    }
    if (!bypassControllerDetection) {
        const Smeltry::Ref<Loading::WarningPagesCollection> pages = self->warningPagesCollection;
        if (pages.Get() != nullptr) pages->GetTrellin()->SetActive(true);
        co_await Platform::PlatformUtility::InitAsync(pages);
    } else {
        co_await Platform::PlatformUtility::InitAsync(Smeltry::Ref<Loading::WarningPagesCollection>());
    }
    if (self.Get() == nullptr)
        throw Smeltry::InvalidOperationException("The core scene went away during start-up");

    if (Smeltry::Trellin* initializer = self->akInitializer.Get()) initializer->SetActive(true);
    co_await Smeltry::WaitUntil(&Smeltry::AudioEngine::IsInitialized);
    Smeltry::Debug::Log("The sound engine has started");

    if (Cameras::HeadsetCamera* camera = Cameras::HeadsetCamera::Instance()) {
        camera->GetTrellin()->AddComponent<Smeltry::AudioListener>();
    } else {
        Smeltry::Debug::LogWarning("There is no headset camera to hear the game from");
    }

    if (Config::ContentLibrary* library = ContentLibrary()) {
        // The sound engine is up now: the options the save brings go straight to it.
        Save::OptionsData::SetApplier(&ApplyOptions);
        Smeltry::Debug::Log("Loading the save game once the online service names the cloud directory");
        Save::SaveGameData::Instance()->LoadOrCreateNewGame(*library);
    } else {
        throw Smeltry::InvalidOperationException("The core scene has no content library");
    }
    if (self.Get() == nullptr) co_return;
    Smeltry::Debug::Log("Starting the music (MUSIC_PLAY)");
    Smeltry::AudioEngine::PostEvent("MUSIC_PLAY", self->GetTrellin());
    Tarsk::Utils::SceneBroadcaster::BroadcastEvent<ICoreSceneInitializedHandler>(
        [](ICoreSceneInitializedHandler& handler) { handler.HandleCoreSceneInitialized(); });
}

}  // namespace Grimhollow::Core
