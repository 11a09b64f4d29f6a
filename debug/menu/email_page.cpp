/*
 * Wraps a submitted text in build and device details and opens the result as a mailto link. Show
 * stores the way back, activates the page and fills in subject and body, the body coming from
 * GenerateBody. SendEmail later reads recipient, subject and body back from the widgets, so what
 * they hold at that moment is what goes out. Widgets and sub-pages are optional: a missing one
 * leaves its part of the report empty or its button unwired.
 */
#include "debug/menu/email_page.h"

#include <utility>

#include "debug/menu/information_page.h"
#include "engine/app/application.h"
#include "engine/app/platform.h"
#include "engine/data/asset.h"
#include "engine/data/json_utility.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/trellin.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

namespace VORN::DebugMenu {

void EmailAddressesModel::Describe(Smeltry::TypeBuilder<EmailAddressesModel>& t) {
    // This string is the key in the JSON text, so it has to stay as the recipient files write it.
    t.Field("emails", &EmailAddressesModel::emails);
}

std::vector<std::string> EmailAddressesModel::Read(const std::string& json) {
    // Awake calls this, so a malformed list must not throw out of it; the page then merely offers
    // no addresses.
    try {
        return Smeltry::JsonUtility::FromJson<EmailAddressesModel>(json).emails;
    } catch (const std::exception&) {
        return {};
    }
}

namespace Email::Body {

std::string CloudBuildInfo::Make(const Grimhollow::Debug::CloudBuildManifest* manifest) {
    const Grimhollow::Debug::CloudBuildManifest empty;
    // A null manifest is read as a default one, so every label is still printed. Only the build
    // version keeps a value, as it comes from the application. `empty` is a local of the whole
    // function because the rows below refer to its strings.
    const Grimhollow::Debug::CloudBuildManifest& m = manifest != nullptr ? *manifest : empty;
    const std::pair<const char*, const std::string&> rows[] = {
        {"Cloud Build Target Name: ", m.cloudBuildTargetName},
        {"Project Id: ", m.projectId},
        {"Bundle Id: ", m.bundleId},
        {"Build Version: ", Smeltry::Application::version()},
        {"Build Number: ", m.buildNumber},
        {"Branch: ", m.scmBranch},
        {"Smeltry Version: ", m.smeltryVersion},
        {"xCode Version: ", m.xcodeVersion},
        {"Commit Id: ", m.scmCommitId},
        {"Build Start Time: ", m.buildStartTime},
    };
    std::string block = std::string(EmailPage::SEPERATOR) + "\n";
    for (const auto& [label, value] : rows) block.append(label).append(value).append("\n");
    // The blank line sets the block apart from the submitted text that GenerateBody puts after it.
    block.append("\n");
    return block;
}

std::string CloudBuildInfo::Generate(const Grimhollow::Debug::CloudBuildManifest* manifest) {
    static std::string CACHED;
    // An empty string means "not made yet". That works because Make returns at least the separator
    // line, so it runs a single time and later manifests are not looked at.
    if (CACHED.empty()) CACHED = Make(manifest);
    return CACHED;
}

std::string DeviceInfo::Generate(const DeviceInfoManifest* manifest) {
    const DeviceInfoManifest* m = manifest;
    // Reads a field through its member pointer, or gives an empty string without a manifest. The
    // screen resolution and the battery values come from methods, which this cannot take, so their
    // rows repeat the null check.
    auto value = [m](std::string DeviceInfoManifest::*field) {
        return m != nullptr ? m->*field : std::string();
    };
    // The pairs hold their strings by value, since `value` returns temporaries that would be gone
    // by the time the loop reads them.
    const std::pair<const char*, std::string> rows[] = {
        {"Device Name: ", value(&DeviceInfoManifest::DeviceName)},
        {"Device Model: ", value(&DeviceInfoManifest::DeviceModel)},
        {"Device Type: ", value(&DeviceInfoManifest::DeviceType)},
        {"Operating System: ", value(&DeviceInfoManifest::OperatingSystem)},
        {"Operating System Family: ", value(&DeviceInfoManifest::OperatingSystemFamily)},
        {"System Memory Size: ", value(&DeviceInfoManifest::SystemMemorySize)},
        {"Processor Type: ", value(&DeviceInfoManifest::ProcessorType)},
        {"Processor Count: ", value(&DeviceInfoManifest::ProcessorCount)},
        {"Screen Resolution: ", m != nullptr ? m->ScreenResolution() : std::string()},
        {"Screen Aspect Ratio: ", value(&DeviceInfoManifest::AspectRatio)},
        {"Screen DPI: ", value(&DeviceInfoManifest::ScreenDPI)},
        {"Graphics Device Name: ", value(&DeviceInfoManifest::GraphicsDeviceName)},
        {"Graphics DeviceType: ", value(&DeviceInfoManifest::GraphicsDeviceType)},
        {"Graphics Device Vendor: ", value(&DeviceInfoManifest::GraphicsDeviceVendor)},
        {"Graphics Memory Size: ", value(&DeviceInfoManifest::GraphicsMemorySize)},
        {"Graphics Shader Level: ", value(&DeviceInfoManifest::GraphicsShaderLevel)},
        {"Graphics Multi Threaded: ", value(&DeviceInfoManifest::GraphicsMultiThreaded)},
        {"Battery Status: ", m != nullptr ? m->BatteryStatus() : std::string()},
        {"Battery Level: ", m != nullptr ? m->BatteryLevel() : std::string()},
        {"Supports Vibration: ", value(&DeviceInfoManifest::SupportsVibration)},
        {"Supports Shadows: ", value(&DeviceInfoManifest::SupportsShadows)},
        {"Supports Instancing: ", value(&DeviceInfoManifest::SupportsInstancing)},
        {"Supports Location Service: ", value(&DeviceInfoManifest::SupportsLocationService)},
        {"Supports Accelerometer: ", value(&DeviceInfoManifest::SupportsAccelerometer)},
        {"Supports Gyroscope: ", value(&DeviceInfoManifest::SupportsGyroscope)},
        {"Supports Audio: ", value(&DeviceInfoManifest::SupportsAudio)},
    };
    std::string block = std::string(EmailPage::SEPERATOR) + "\n";
    for (const auto& [label, text] : rows) block.append(label).append(text).append("\n");
    return block;
}

}  // namespace Email::Body

std::string EncodeQueryValue(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    // A lower bound only: an escaped byte takes three characters, so the string may still grow.
    encoded.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, a byte above 0x7F would be negative and the shift below would
        // index outside kHex. As unsigned, the two UTF-8 bytes of "ü", 0xC3 and 0xBC, become
        // "%C3%BC".
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~';
        if (unreserved) {
            encoded.push_back(c);
        } else {
            encoded.push_back('%');
            // High half first, then low: '#' is 0x23, which gives '2' and '3', so "%23".
            encoded.push_back(kHex[byte >> 4]);
            encoded.push_back(kHex[byte & 0x0F]);
        }
    }
    return encoded;
}

std::string MailtoLink(const std::string& recipient, const std::string& subject, const std::string& body) {
    // The '?', '&' and '=' that structure the link are added unescaped around the encoded values:
    // "a@b", "x y" and "1&2" give "mailto:a@b?subject=x%20y&body=1%262".
    return "mailto:" + recipient + "?subject=" + EncodeQueryValue(subject) +
           "&body=" + EncodeQueryValue(body);
}

void EmailPage::Describe(Smeltry::TypeBuilder<EmailPage>& t) {
    // Only the fields declared in this class are listed; `backButton`, which Awake also uses, is
    // inherited.
    t.Field("emailAddressesJson", &EmailPage::emailAddressesJson);
    t.Field("cloudBuildInfoPage", &EmailPage::cloudBuildInfoPage);
    t.Field("deviceInfoPage", &EmailPage::deviceInfoPage);
    t.Field("sendEmailButton", &EmailPage::sendEmailButton);
    t.Field("emailDropdown", &EmailPage::emailDropdown);
    t.Field("subjectText", &EmailPage::subjectText);
    t.Field("bodyText", &EmailPage::bodyText);
}

void EmailPage::Awake() {
    if (Smeltry::Dropdown* dropdown = emailDropdown.Get()) {
        if (const Smeltry::TextAsset* list = emailAddressesJson.Get()) {
            dropdown->AddOptions(EmailAddressesModel::Read(list->Text()));
        }
    }
    if (Smeltry::Button* back = backButton.Get()) {
        // `onBack` is looked up at the click, so this one handler serves whichever callback the
        // latest Show stored. Before the first Show it is empty and the click does nothing.
        clicks.Add(back->onClick.Add(this, [this] {
            if (onBack) onBack();
        }));
    }
    if (Smeltry::Button* send = sendEmailButton.Get())
        clicks.Add(send->onClick.Add(this, [this] { SendEmail(); }));
}

void EmailPage::Show(const std::string& subject, const std::string& body, std::function<void()> back) {
    // Replaces the callback of an earlier Show, and is set before the page becomes active so that
    // the back button already has its target.
    onBack = std::move(back);
    GetTrellin()->SetActive(true);
    if (Smeltry::InputField* field = subjectText.Get()) field->SetText(subject);
    if (Smeltry::Text* text = bodyText.Get()) text->SetText(GenerateBody(body));
}

std::string EmailPage::GenerateBody(const std::string& submittedBody) const {
    const CloudBuildInfoPage* build = cloudBuildInfoPage.Get();
    const DeviceInfoPage* device = deviceInfoPage.Get();
    // A missing sub-page and one without a manifest are treated alike, as both generators accept
    // null. The pieces are joined without anything between them: the device block's separator
    // follows the last character of `submittedBody`, so a line break there is up to the caller.
    return Email::Body::CloudBuildInfo::Generate(build != nullptr ? build->BuildManifest() : nullptr) +
           submittedBody +
           Email::Body::DeviceInfo::Generate(device != nullptr ? device->Manifest() : nullptr);
}

void EmailPage::SendEmail() {
    const Smeltry::Dropdown* dropdown = emailDropdown.Get();
    const Smeltry::InputField* field = subjectText.Get();
    const Smeltry::Text* text = bodyText.Get();
    // The body is taken from the text widget and not generated again, so battery and resolution
    // are those of the moment Show was called.
    Smeltry::Platform::OpenURL(MailtoLink(dropdown != nullptr ? dropdown->SelectedText() : std::string(),
                                          field != nullptr ? field->text() : std::string(),
                                          text != nullptr ? text->text() : std::string()));
}

}  // namespace VORN::DebugMenu
