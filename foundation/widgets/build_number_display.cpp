/*
 * Fills a label once, at start, by expanding the tokens of a format string. Start loads the
 * manifest resource, parses it and runs a copy of the format through ReplaceAll, one pass per
 * token. Without a manifest the format isn't used and a fixed text is shown.
 */
#include "foundation/widgets/build_number_display.h"

#include <string_view>
#include <utility>

#include "debug/cloud_build_manifest.h"
#include "engine/app/application.h"
#include "engine/data/asset.h"
#include "engine/data/json_utility.h"
#include "engine/data/resources.h"
#include "engine/ui/text.h"

namespace Grimhollow::Utils {

namespace {

void ReplaceAll(std::string& text, std::string_view token, const std::string& by) {
    // The search resumes behind the inserted text, so a value that contains its own token can't
    // loop. The token must not be empty, since an empty one is found at every position.
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + by.size())) {
        text.replace(at, token.size(), by);
    }
}

}  // namespace

void BuildNumberDisplay::Describe(Smeltry::TypeBuilder<BuildNumberDisplay>& t) {
    t.Field("buildNumberText", &BuildNumberDisplay::buildNumberText);
    t.Field("format", &BuildNumberDisplay::format);
}

void BuildNumberDisplay::Start() {
    Smeltry::Text* label = buildNumberText.Get();
    if (label == nullptr) return;
    const auto* manifestText = Smeltry::Resources::Load<Smeltry::TextAsset>("SmeltryCloudBuildManifest.json");
    if (manifestText == nullptr) {
        label->SetText("Unknown build no.");
        return;
    }
    const auto manifest =
        Smeltry::JsonUtility::FromJson<Grimhollow::Debug::CloudBuildManifest>(manifestText->Text());
    std::string shown = format;
    // Replaced in this order, each everywhere it occurs.
    const std::pair<std::string_view, const std::string&> tokens[] = {
        {"$ScmCommitId", manifest.scmCommitId},
        {"$ScmBranch", manifest.scmBranch},
        {"$BuildNumber", manifest.buildNumber},
        {"$BuildStartTime", manifest.buildStartTime},
        {"$ProjectId", manifest.projectId},
        {"$BundleId", manifest.bundleId},
        {"$SmeltryVersion", manifest.smeltryVersion},
        {"$XcodeVersion", manifest.xcodeVersion},
        {"$CloudBuildTargetName", manifest.cloudBuildTargetName},
        {"$AppVersion", Smeltry::Application::version()},
    };
    // Each pass scans the whole string, inserted values included: a branch named "$BuildNumber"
    // would end up as the number. A token that is the start of a longer one has to come after it
    // in the table.
    for (const auto& [token, value] : tokens) ReplaceAll(shown, token, value);
    label->SetText(std::move(shown));
}

}  // namespace Grimhollow::Utils
