#pragma once

#include <string>

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Text;
}

namespace Grimhollow::Utils {

// Labels a menu with the build it belongs to, from the manifest the build service writes into
// the build. `format`'s tokens ("$BuildNumber", "$ScmCommitId", ..., "$AppVersion") are replaced
// by the manifest's fields and the application's version.
class BuildNumberDisplay : public Smeltry::Cogwork {
    SMELTRY_TYPE(BuildNumberDisplay, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<BuildNumberDisplay>& t);

    Smeltry::Ref<Smeltry::Text> buildNumberText;
    std::string format = "Build #$BuildNumber ($BuildStartTime - $ScmCommitId)";

  protected:
    void Start() override;
};

}  // namespace Grimhollow::Utils
