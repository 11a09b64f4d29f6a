/*
 * Fills two lists of title and value rows, one about the build and one about the device, and lets
 * two buttons switch between them. The page's Awake hooks the buttons, makes sure both sub-pages
 * hold their data and then shows the build list. A sub-page makes its rows in its own Awake by
 * passing texts to AddElement, which clones the templates into the container. The data sits in an
 * optional, so whichever of menu creation, page Awake or sub-page Awake comes first loads it, and
 * the later ones find it there.
 */
#include "debug/menu/information_page.h"

#include <cstdio>
#include <utility>

#include "engine/app/application.h"
#include "engine/app/platform.h"
#include "engine/data/asset.h"
#include "engine/data/json_utility.h"
#include "engine/data/resources.h"
#include "engine/object/debug.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace VORN::DebugMenu {

namespace {

std::string InfoFlag(bool value) {
    return value ? "True" : "False";
}

// General format with up to 7 significant digits and a point, as a 32-bit float prints.
std::string InfoFloat(float value) {
    char text[32];
    // Trailing zeros are dropped: 1.5 prints as "1.5" and 2400/1080 as "2.222222". From ten
    // million up the text switches to an exponent, and sign, digits, point and exponent still fit
    // in the buffer.
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return text;
}

}  // namespace

void InfoElement::Describe(Smeltry::TypeBuilder<InfoElement>& t) {
    t.Field("title", &InfoElement::title);
    t.Field("value", &InfoElement::value);
}

void AbstractInfoSubPage::Describe(Smeltry::TypeBuilder<AbstractInfoSubPage>& t) {
    t.Field("container", &AbstractInfoSubPage::container);
    t.Field("elementTemplate", &AbstractInfoSubPage::elementTemplate);
    t.Field("seperator", &AbstractInfoSubPage::seperator);
}

void AbstractInfoSubPage::Awake() {
    // The templates are hidden before the rows are made, so that only clones show. They stay
    // children of the container, which AddElement counts on.
    if (InfoElement* row = elementTemplate.Get()) row->GetTrellin()->SetActive(false);
    if (Smeltry::Trellin* line = seperator.Get()) line->SetActive(false);
    // The rows are made once: their data must be there first, whichever page became active first.
    if (!IsInitialized()) Initialize();
    // The texts are taken at this moment. A change in the data afterwards does not reach rows that
    // already exist.
    BuildRows();
}

void AbstractInfoSubPage::AddElement(const std::string& title, const std::string& value) {
    Smeltry::Trellin* parent = container.Get();
    InfoElement* rowTemplate = elementTemplate.Get();
    // Without a container or a row template the row is dropped silently. A missing separator only
    // leaves out the line between rows.
    if (parent == nullptr || rowTemplate == nullptr) return;
    // ChildCount includes the hidden templates. The first row sees 2 children, which is not more
    // than 2, and gets no separator; the second sees 3 and does. Another fixed child in the
    // container would put a separator above the first row, so DEFAULT_CHILDREN has to match the
    // layout.
    if (Smeltry::Trellin* line = seperator.Get();
        line != nullptr && parent->GetTransform()->ChildCount() > DEFAULT_CHILDREN) {
        Smeltry::Instantiate(line, parent->GetTransform())->SetActive(true);
    }
    InfoElement* row = Smeltry::Instantiate(rowTemplate, parent->GetTransform());
    if (Smeltry::Text* titleText = row->Title()) titleText->SetText(title);
    // An empty value leaves the clone with whatever text the template carries, so the template
    // decides how a missing value looks.
    if (Smeltry::Text* valueText = row->Value(); valueText != nullptr && !value.empty())
        valueText->SetText(value);
    // Awake has switched the template off, so each clone is switched on explicitly, after its
    // texts are set.
    row->GetTrellin()->SetActive(true);
}

void CloudBuildInfoPage::Describe(Smeltry::TypeBuilder<CloudBuildInfoPage>&) {}

void CloudBuildInfoPage::Initialize() {
    const auto* text = Smeltry::Resources::Load<Smeltry::TextAsset>(kManifestResource);
    // The optional is filled even when the resource is missing. IsInitialized is then true, and
    // the load is not tried again on the next call of Awake or InitializeSubPages.
    buildManifest = text != nullptr ? ReadManifest(text->Text()) : Grimhollow::Debug::CloudBuildManifest{};
}

Grimhollow::Debug::CloudBuildManifest CloudBuildInfoPage::ReadManifest(const std::string& json) {
    // A parse failure ends here as an empty manifest, so malformed text costs the values but the
    // rows are still built.
    try {
        return Smeltry::JsonUtility::FromJson<Grimhollow::Debug::CloudBuildManifest>(json);
    } catch (const std::exception& failure) {
        Smeltry::Debug::LogWarning(std::string("The build manifest does not read: ") + failure.what());
        return {};
    }
}

void CloudBuildInfoPage::BuildRows() {
    const Grimhollow::Debug::CloudBuildManifest* manifest = BuildManifest();
    if (manifest == nullptr) return;
    AddElement("Cloud Build Target Name", manifest->cloudBuildTargetName);
    AddElement("Project Id", manifest->projectId);
    AddElement("Bundle Id", manifest->bundleId);
    // The version comes from the running application and not from the manifest, so it is listed
    // even when no manifest was found.
    AddElement("Version", Smeltry::Application::version());
    AddElement("Build Number", manifest->buildNumber);
    AddElement("Branch", manifest->scmBranch);
    AddElement("Smeltry Version", manifest->smeltryVersion);
    AddElement("xCode Version", manifest->xcodeVersion);
    AddElement("Commit Id", manifest->scmCommitId);
    AddElement("Build Start Time", manifest->buildStartTime);
}

DeviceInfoManifest::DeviceInfoManifest() {
    using Smeltry::SystemInfo;
    DeviceName = SystemInfo::deviceName();
    DeviceModel = SystemInfo::deviceModel();
    DeviceType = SystemInfo::deviceType();
    OperatingSystem = SystemInfo::operatingSystem();
    OperatingSystemFamily = SystemInfo::operatingSystemFamily();
    SystemMemorySize = std::to_string(SystemInfo::systemMemorySize());
    ProcessorType = SystemInfo::processorType();
    ProcessorCount = std::to_string(SystemInfo::processorCount());
    const int width = Smeltry::Screen::width();
    const int height = Smeltry::Screen::height();
    // Dividing the longer side by the shorter makes the ratio independent of orientation:
    // 1080x2400 and 2400x1080 both give 2.222222. A side of zero gives "0" instead of a division
    // by zero.
    const int longer = std::max(width, height);
    const int shorter = std::min(width, height);
    AspectRatio = InfoFloat(shorter > 0 ? static_cast<float>(longer) / static_cast<float>(shorter) : 0.0f);
    ScreenDPI = InfoFloat(Smeltry::Screen::dpi());
    GraphicsDeviceName = SystemInfo::graphicsDeviceName();
    GraphicsDeviceType = SystemInfo::graphicsDeviceType();
    GraphicsDeviceVendor = SystemInfo::graphicsDeviceVendor();
    GraphicsMemorySize = std::to_string(SystemInfo::graphicsMemorySize());
    GraphicsShaderLevel = std::to_string(SystemInfo::graphicsShaderLevel());
    GraphicsMultiThreaded = InfoFlag(SystemInfo::graphicsMultiThreaded());
    SupportsVibration = InfoFlag(SystemInfo::supportsVibration());
    SupportsShadows = InfoFlag(SystemInfo::supportsShadows());
    SupportsInstancing = InfoFlag(SystemInfo::supportsInstancing());
    SupportsLocationService = InfoFlag(SystemInfo::supportsLocationService());
    SupportsAccelerometer = InfoFlag(SystemInfo::supportsAccelerometer());
    SupportsGyroscope = InfoFlag(SystemInfo::supportsGyroscope());
    SupportsAudio = InfoFlag(SystemInfo::supportsAudio());
}

std::string DeviceInfoManifest::ScreenResolution() const {
    const int width = Smeltry::Screen::width();
    const int height = Smeltry::Screen::height();
    // A square screen counts as landscape, since only a width strictly below the height is
    // portrait.
    return std::to_string(width) + "x" + std::to_string(height) +
           (width < height ? " (Portrait)" : " (Landscape)");
}

std::string DeviceInfoManifest::BatteryStatus() const {
    return Smeltry::SystemInfo::batteryStatus();
}

std::string DeviceInfoManifest::BatteryLevel() const {
    // The level is a fraction of one: 0.5 gives "50%" and 0.125 gives "12.5%", without rounding to
    // whole percent.
    return InfoFloat(Smeltry::SystemInfo::batteryLevel() * 100.0f) + "%";
}

void DeviceInfoPage::Describe(Smeltry::TypeBuilder<DeviceInfoPage>&) {}

void DeviceInfoPage::Initialize() {
    // Making the manifest takes the snapshot. Another call would replace it but leave the rows
    // already built as they are.
    manifest.emplace();
}

void DeviceInfoPage::BuildRows() {
    const DeviceInfoManifest* m = Manifest();
    if (m == nullptr) return;
    // The array order is the order on screen. Resolution, battery status and battery level are
    // read here, while the rows are built; the other values date from the manifest's creation,
    // which can be earlier.
    const std::pair<const char*, std::string> rows[] = {
        {"Device Name", m->DeviceName},
        {"Device Model", m->DeviceModel},
        {"Device Type", m->DeviceType},
        {"Operating System", m->OperatingSystem},
        {"Operating System Family", m->OperatingSystemFamily},
        {"System Memory Size", m->SystemMemorySize},
        {"Processor Type", m->ProcessorType},
        {"Processor Count", m->ProcessorCount},
        {"Screen Resolution", m->ScreenResolution()},
        {"Screen Aspect Ratio", m->AspectRatio},
        {"Screen DPI", m->ScreenDPI},
        {"Graphics Device Name", m->GraphicsDeviceName},
        {"Graphics Device Type", m->GraphicsDeviceType},
        {"Graphics Device Vendor", m->GraphicsDeviceVendor},
        {"Graphics Memory Size", m->GraphicsMemorySize},
        {"Graphics Shader Level", m->GraphicsShaderLevel},
        {"Graphics Multi Threaded", m->GraphicsMultiThreaded},
        {"Battery Status", m->BatteryStatus()},
        {"Battery Level", m->BatteryLevel()},
        {"Supports Vibration", m->SupportsVibration},
        {"Supports Shadows", m->SupportsShadows},
        {"Supports Instancing", m->SupportsInstancing},
        {"Supports Location Services", m->SupportsLocationService},
        {"Supports Accelerometer", m->SupportsAccelerometer},
        {"Supports Gyroscope", m->SupportsGyroscope},
        {"Supports Audio", m->SupportsAudio},
    };
    for (const auto& [title, value] : rows) AddElement(title, value);
}

void InformationPage::Describe(Smeltry::TypeBuilder<InformationPage>& t) {
    t.Field("buildInfoButton", &InformationPage::buildInfoButton);
    t.Field("deviceInfoButton", &InformationPage::deviceInfoButton);
    t.Field("buildInfoPage", &InformationPage::buildInfoPage);
    t.Field("deviceInfoPage", &InformationPage::deviceInfoPage);
}

void InformationPage::Awake() {
    // The handlers capture this page, and their subscriptions are kept in its member clicks.
    if (Smeltry::Button* build = buildInfoButton.Get())
        clicks.Add(build->onClick.Add(this, [this] { ShowBuildInfo(); }));
    if (Smeltry::Button* device = deviceInfoButton.Get()) {
        clicks.Add(device->onClick.Add(this, [this] { ShowDeviceInfo(); }));
    }
    // Both manifests before the build sub-page shows, so its rows list the manifest.
    InitializeSubPages();
    ShowBuildInfo();
}

// Runs both at menu creation and from Awake. The null checks make the second run do nothing, so
// the device snapshot is not taken twice.
void InformationPage::InitializeSubPages() {
    if (DeviceInfoPage* device = deviceInfoPage.Get(); device != nullptr && device->Manifest() == nullptr) {
        device->Initialize();
    }
    if (CloudBuildInfoPage* build = buildInfoPage.Get();
        build != nullptr && build->BuildManifest() == nullptr) {
        build->Initialize();
    }
}

void InformationPage::ShowBuildInfo() {
    Show(true);
}
void InformationPage::ShowDeviceInfo() {
    Show(false);
}

// Exactly one side is chosen: with build true, the build sub-page is active and its own button is
// disabled, while the device button can be pressed. Activating a sub-page for the first time is
// what builds its rows. Each reference is checked separately, so a missing one does not hold up
// the others.
void InformationPage::Show(bool build) {
    if (CloudBuildInfoPage* page = buildInfoPage.Get()) page->GetTrellin()->SetActive(build);
    if (DeviceInfoPage* page = deviceInfoPage.Get()) page->GetTrellin()->SetActive(!build);
    if (Smeltry::Button* button = buildInfoButton.Get()) button->SetInteractable(!build);
    if (Smeltry::Button* button = deviceInfoButton.Get()) button->SetInteractable(build);
}

}  // namespace VORN::DebugMenu
