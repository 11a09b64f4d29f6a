#pragma once

#include <optional>
#include <string>

#include "debug/cloud_build_manifest.h"
#include "debug/menu/debug_menu.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Button;
class Text;
class Trellin;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace VORN::DebugMenu {

// One title and value row of an information sub-page.
class InfoElement : public Smeltry::Cogwork {
    SMELTRY_TYPE(InfoElement, Smeltry::Cogwork)
  public:
    static void Describe(Smeltry::TypeBuilder<InfoElement>& t);

    Smeltry::Text* Title() const { return title.Get(); }
    Smeltry::Text* Value() const { return value.Get(); }

    Smeltry::Ref<Smeltry::Text> title;
    Smeltry::Ref<Smeltry::Text> value;
};

// A list of title and value rows, built once, the first time the sub-page is active. Its data is
// loaded by Initialize, before the rows are made.
class AbstractInfoSubPage : public Smeltry::Cogwork {
    SMELTRY_TYPE(AbstractInfoSubPage, Smeltry::Cogwork)
  public:
    static void Describe(Smeltry::TypeBuilder<AbstractInfoSubPage>& t);

    // The row and separator templates, which stay in the container.
    static constexpr int DEFAULT_CHILDREN = 2;

    virtual void Initialize() = 0;
    // Every row after the first follows a separator.
    void AddElement(const std::string& title, const std::string& value);

    Smeltry::Ref<Smeltry::Trellin> container;
    Smeltry::Ref<InfoElement> elementTemplate;
    Smeltry::Ref<Smeltry::Trellin> seperator;

  protected:
    AbstractInfoSubPage() = default;
    void Awake() override;
    virtual bool IsInitialized() const = 0;
    virtual void BuildRows() = 0;
};

// The build's manifest, as the build service wrote it among the resources.
class CloudBuildInfoPage : public AbstractInfoSubPage {
    SMELTRY_TYPE(CloudBuildInfoPage, AbstractInfoSubPage)
  public:
    static void Describe(Smeltry::TypeBuilder<CloudBuildInfoPage>& t);

    static constexpr const char* kManifestResource = "SmeltryCloudBuildManifest.json";

    // Loads the manifest; without the resource (or with one that does not read) every field is empty.
    void Initialize() override;
    // A manifest's text as the record; a text that does not read gives the empty manifest and logs
    // a warning.
    static Grimhollow::Debug::CloudBuildManifest ReadManifest(const std::string& json);
    const Grimhollow::Debug::CloudBuildManifest* BuildManifest() const {
        return buildManifest ? &*buildManifest : nullptr;
    }

  protected:
    bool IsInitialized() const override { return buildManifest.has_value(); }
    void BuildRows() override;

  private:
    std::optional<Grimhollow::Debug::CloudBuildManifest> buildManifest;
};

// The device as the platform describes it: 23 values taken when the manifest is made, and the
// screen resolution and battery read on every read.
class DeviceInfoManifest {
  public:
    DeviceInfoManifest();

    std::string DeviceName, DeviceModel, DeviceType, OperatingSystem, OperatingSystemFamily, SystemMemorySize,
        ProcessorType, ProcessorCount, AspectRatio, ScreenDPI, GraphicsDeviceName, GraphicsDeviceType,
        GraphicsDeviceVendor, GraphicsMemorySize, GraphicsShaderLevel, GraphicsMultiThreaded,
        SupportsVibration, SupportsShadows, SupportsInstancing, SupportsLocationService,
        SupportsAccelerometer, SupportsGyroscope, SupportsAudio;

    // "{width}x{height} (Portrait)" when the screen is narrower than it is high, else "(Landscape)".
    std::string ScreenResolution() const;
    std::string BatteryStatus() const;
    // The level times 100, then "%".
    std::string BatteryLevel() const;
};

// The device's sub-page.
class DeviceInfoPage : public AbstractInfoSubPage {
    SMELTRY_TYPE(DeviceInfoPage, AbstractInfoSubPage)
  public:
    static void Describe(Smeltry::TypeBuilder<DeviceInfoPage>& t);

    void Initialize() override;
    const DeviceInfoManifest* Manifest() const { return manifest ? &*manifest : nullptr; }

  protected:
    bool IsInitialized() const override { return manifest.has_value(); }
    void BuildRows() override;

  private:
    std::optional<DeviceInfoManifest> manifest;
};

// The tab page of build and device information, one sub-page at a time.
class InformationPage : public AbstractDebugMenuTabPage {
    SMELTRY_TYPE(InformationPage, AbstractDebugMenuTabPage)
  public:
    static void Describe(Smeltry::TypeBuilder<InformationPage>& t);

    void ShowBuildInfo();
    void ShowDeviceInfo();
    // The manifests are there from the menu's creation, so a report sent before this page was ever
    // opened carries them.
    void OnMenuCreated() override { InitializeSubPages(); }

    Smeltry::Ref<Smeltry::Button> buildInfoButton;
    Smeltry::Ref<Smeltry::Button> deviceInfoButton;
    Smeltry::Ref<CloudBuildInfoPage> buildInfoPage;
    Smeltry::Ref<DeviceInfoPage> deviceInfoPage;

  protected:
    void Awake() override;

  private:
    void Show(bool build);
    void InitializeSubPages();

    Smeltry::Subscriptions clicks;
};

}  // namespace VORN::DebugMenu
