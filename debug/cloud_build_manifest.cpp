/*
 * Registers the manifest's fields for reflection under their member names. These strings are the
 * keys of the build service's file, so renaming one here alone would leave its field without a
 * matching key.
 */
#include "debug/cloud_build_manifest.h"

namespace Grimhollow::Debug {

void CloudBuildManifest::Describe(Smeltry::TypeBuilder<CloudBuildManifest>& t) {
    t.Field("scmCommitId", &CloudBuildManifest::scmCommitId);
    t.Field("scmBranch", &CloudBuildManifest::scmBranch);
    t.Field("buildNumber", &CloudBuildManifest::buildNumber);
    t.Field("buildStartTime", &CloudBuildManifest::buildStartTime);
    t.Field("projectId", &CloudBuildManifest::projectId);
    t.Field("bundleId", &CloudBuildManifest::bundleId);
    t.Field("smeltryVersion", &CloudBuildManifest::smeltryVersion);
    t.Field("xcodeVersion", &CloudBuildManifest::xcodeVersion);
    t.Field("cloudBuildTargetName", &CloudBuildManifest::cloudBuildTargetName);
}

}  // namespace Grimhollow::Debug
