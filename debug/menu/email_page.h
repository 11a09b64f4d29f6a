#pragma once

#include <functional>
#include <string>
#include <vector>

#include "debug/cloud_build_manifest.h"
#include "debug/menu/debug_menu.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"

namespace Smeltry {
class Button;
class Dropdown;
class InputField;
class Text;
class TextAsset;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace VORN::DebugMenu {

class CloudBuildInfoPage;
class DeviceInfoManifest;
class DeviceInfoPage;

// The recipient list of the e-mail page: {"emails": ["address", ...]}.
struct EmailAddressesModel {
    SMELTRY_TYPE(EmailAddressesModel, void)
  public:
    static void Describe(Smeltry::TypeBuilder<EmailAddressesModel>& t);

    std::vector<std::string> emails;

    // The addresses of a recipient list; a text that does not read gives none.
    static std::vector<std::string> Read(const std::string& json);
};

namespace Email::Body {

// The build block that opens every report. It is made once per process: the first block made, even
// one without a manifest, is the one every later report carries.
class CloudBuildInfo {
  public:
    static std::string Generate(const Grimhollow::Debug::CloudBuildManifest* manifest);
    // The block for this manifest, without the cache.
    static std::string Make(const Grimhollow::Debug::CloudBuildManifest* manifest);
};

// The device block that closes every report; the screen resolution and battery are read as it is
// made. Without a manifest every label has an empty value.
class DeviceInfo {
  public:
    static std::string Generate(const DeviceInfoManifest* manifest);
};

}  // namespace Email::Body

// "mailto:" + recipient + "?subject=" + subject + "&body=" + body, the subject and body encoded as
// query values (everything but letters, digits and "-._~" escaped, so a '#' of a stack trace or an
// '&' of a message cannot cut the report short); the recipient as given.
std::string MailtoLink(const std::string& recipient, const std::string& subject, const std::string& body);
// Percent-encodes every byte but the unreserved ones.
std::string EncodeQueryValue(const std::string& text);

// Composes a report around a submitted text and hands it to the device's mail program.
class EmailPage : public AbstractDebugMenuTabPage {
    SMELTRY_TYPE(EmailPage, AbstractDebugMenuTabPage)
  public:
    static void Describe(Smeltry::TypeBuilder<EmailPage>& t);

    static constexpr const char* SEPERATOR = "----------------------------------";

    void Show(const std::string& subject, const std::string& body, std::function<void()> onBack);
    std::string GenerateBody(const std::string& submittedBody) const;
    void SendEmail();

    Smeltry::Ref<Smeltry::TextAsset> emailAddressesJson;
    Smeltry::Ref<CloudBuildInfoPage> cloudBuildInfoPage;
    Smeltry::Ref<DeviceInfoPage> deviceInfoPage;
    Smeltry::Ref<Smeltry::Button> sendEmailButton;
    Smeltry::Ref<Smeltry::Dropdown> emailDropdown;
    Smeltry::Ref<Smeltry::InputField> subjectText;
    Smeltry::Ref<Smeltry::Text> bodyText;

  protected:
    void Awake() override;

  private:
    std::function<void()> onBack;
    Smeltry::Subscriptions clicks;
};

}  // namespace VORN::DebugMenu
