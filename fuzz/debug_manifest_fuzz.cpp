// Feeds arbitrary bytes to the debug menu's two readers of files it is handed: the build manifest
// (written by the build service) and the e-mail page's recipient list. Neither may throw or crash:
// a text that does not read is an empty manifest or no recipient.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "debug/menu/email_page.h"
#include "debug/menu/information_page.h"
#include "debug/register_types.h"
#include "engine/app/register_engine_types.h"
#include "engine/object/debug.h"

namespace {

bool Boot() {
    Smeltry::Debug::SetPrintLevel(Smeltry::LogLevel::None);
    Smeltry::RegisterEngineTypes();
    Grimhollow::RegisterDebugTypes();
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool booted = Boot();
    (void)booted;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto manifest = VORN::DebugMenu::CloudBuildInfoPage::ReadManifest(text);
    // A link made of whatever was read stays one link: the values cannot add a query part.
    const std::string link = VORN::DebugMenu::MailtoLink("", manifest.buildNumber, text);
    if (link.find('&') != link.rfind('&')) std::abort();
    for (const std::string& address : VORN::DebugMenu::EmailAddressesModel::Read(text)) {
        if (address.size() > size) std::abort();
    }
    return 0;
}
