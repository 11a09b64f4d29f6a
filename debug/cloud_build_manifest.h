#pragma once

#include <string>

#include "engine/reflect/type_registry.h"

namespace Grimhollow::Debug {

// What the build service writes about a build: read from its manifest file, whose keys are these
// fields' names.
struct CloudBuildManifest {
    std::string scmCommitId;
    std::string scmBranch;
    std::string buildNumber;
    std::string buildStartTime;
    std::string projectId;
    std::string bundleId;
    std::string smeltryVersion;
    std::string xcodeVersion;
    std::string cloudBuildTargetName;

    static void Describe(Smeltry::TypeBuilder<CloudBuildManifest>& t);
};

}  // namespace Grimhollow::Debug
