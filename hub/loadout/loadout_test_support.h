#pragma once

#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/config/content_library.h"
#include "core/loading/scene_loader.h"
#include "core/platform/platform_utility.h"
#include "core/save/inventory.h"
#include "core/save/inventory_item.h"
#include "core/save/loadout.h"
#include "core/save/loadout_slot.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "core/startup/entry_points.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/trellin.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "hub/register_types.h"
#include "hub/weapon_render_target_library.h"
#include "mission/navigation/navigation_test_support.h"
#include "mission/session/weapon_render_target_library_access_service.h"

namespace Grimhollow::Hub::Testing {

// Counts the times the save file is written in the directory it watches: a write replaces the
// file by moving a finished copy over it, or writes it in place.
class SaveWriteCounter {
  public:
    explicit SaveWriteCounter(const std::filesystem::path& directory) {
        fd = inotify_init1(IN_NONBLOCK);
        if (fd >= 0) inotify_add_watch(fd, directory.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
    }
    ~SaveWriteCounter() {
        if (fd >= 0) close(fd);
    }
    SaveWriteCounter(const SaveWriteCounter&) = delete;
    SaveWriteCounter& operator=(const SaveWriteCounter&) = delete;

    // The writes of the file since the last call.
    int Take() {
        int writes = 0;
        alignas(inotify_event) std::array<char, 4096> buffer{};
        while (fd >= 0) {
            const ssize_t length = read(fd, buffer.data(), buffer.size());
            if (length <= 0) break;
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
                if (event->len > 0 && std::strcmp(event->name, Save::SaveGameData::SAVE_FILENAME) == 0)
                    ++writes;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return writes;
    }

  private:
    int fd = -1;
};

// The bundled content's core scene with a new game saved in a directory of the test's own, a hub
// session with its movement service and the gun-model library, and helpers to build the loadout
// menu's parts as its template places them.
class LoadoutFixture : public Gameplay::Testing::NavigationFixture {
  protected:
    // The bundled guns: the starting primary and secondary, the example secondary with five levels
    // and four skins, and the tube shotgun every new inventory holds.
    static constexpr int kB250 = 5;
    static constexpr int kDoubleMad = 2;
    static constexpr int kThornback = 7;
    static constexpr int kPitchfork = 8;

    Smeltry::ApplicationSettings MakeSettings() const override {
        Smeltry::ApplicationSettings s = NavigationFixture::MakeSettings();
        s.persistentDataPath = data.string();
        return s;
    }
    void SetUp() override {
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        Save::SaveGameData::ResetInstance();
        NavigationFixture::SetUp();
        RegisterHubTypes();
        Core::AutoStarter::SetIsGameRunningStandalone(false);
        ASSERT_TRUE(
            Smeltry::SceneManager::LoadScene(Core::CoreScene::SCENE_PATH, Smeltry::LoadSceneMode::Additive)
                .IsValid());
        Save::SaveGameData::Instance()->LoadOrCreateNewGame(*Core::CoreScene::ContentLibrary());
        ASSERT_TRUE(RunUntil([] { return Save::SaveGameData::Instance()->IsStartUpComplete(); }, 72));
        Smeltry::Trellin* libraryObject = Smeltry::Trellin::Create("WeaponRenderTargetLibrary");
        library = libraryObject->AddComponent<WeaponRenderTargetLibrary>();
        library->mainRoot = Smeltry::Trellin::Create("MainStage")->GetTransform();
        library->altRoot = Smeltry::Trellin::Create("AltStage")->GetTransform();
        StartSession([this](Gameplay::GameSession& made) {
            made.Register(std::make_unique<Gameplay::VrPlayerAccessService>(rig.Get()));
            made.Register(
                std::make_unique<Gameplay::Testing::TestRigAccess>(invoker.Get(), navigation.Get()));
            made.Register(std::make_unique<Gameplay::WeaponRenderTargetLibraryAccessService>(library.Get()));
        });
        writes = std::make_unique<SaveWriteCounter>(data);
    }
    void TearDown() override {
        writes.reset();
        NavigationFixture::TearDown();
        Core::Loading::SceneLoader::Reset();
        Platform::PlatformUtility::Reset();
        Save::SaveGameData::ResetInstance();
        std::filesystem::remove_all(data);
    }

    static Save::SaveGameData& SaveData() { return *Save::SaveGameData::Instance(); }
    static Save::Loadout& Loadout() { return SaveData().Loadout(); }
    static Save::Inventory& Inventory() { return SaveData().Inventory(); }
    static std::shared_ptr<Save::GunInventoryItem> Gun(int gunId) { return Inventory().FindGun(gunId); }
    // The owned perk of that type, given to the player first when they lack it.
    static std::shared_ptr<Save::PerkInventoryItem> Perk(Config::PerkType type) {
        if (auto owned = Inventory().FindPerk(type)) return owned;
        Inventory().AddItem(std::make_shared<Save::PerkInventoryItem>(type));
        return Inventory().FindPerk(type);
    }
    static int GunIn(const std::shared_ptr<Save::LoadoutSlot>& slot) {
        const auto gun = std::dynamic_pointer_cast<Save::GunInventoryItem>(slot->CurrentItem());
        return gun != nullptr ? gun->GunId() : 0;
    }

    template <class T>
    static T* Part(Smeltry::Trellin* parent, const std::string& name) {
        return Smeltry::Trellin::Create(name, parent->GetTransform())->AddComponent<T>();
    }
    static Smeltry::Trellin* Object(Smeltry::Trellin* parent, const std::string& name) {
        return Smeltry::Trellin::Create(name, parent->GetTransform());
    }

    // A gun model for the library, as the hub places one under the library.
    Smeltry::Trellin* AddModel(int gunId) {
        Smeltry::Trellin* model = Object(library->GetTrellin(), "Model" + std::to_string(gunId));
        model->SetActive(false);
        WeaponRenderTargetLibrary::WeaponItem item;
        item.gunId = gunId;
        item.target = model;
        library->weaponItems.push_back(item);
        return model;
    }

    std::filesystem::path data =
        std::filesystem::temp_directory_path() /
        ("grimhollow_loadout_" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    Smeltry::Ref<WeaponRenderTargetLibrary> library;
    std::unique_ptr<SaveWriteCounter> writes;
};

}  // namespace Grimhollow::Hub::Testing
