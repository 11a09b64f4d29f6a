#pragma once

#include <string>

#include "engine/async/task.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "hub/ui/ui_animation_type.h"

namespace Grimhollow::Hub::UI {

// One page of a foldered menu. Its name is the title term without the "Menus/" prefix.
class AbstractUiFolder : public Smeltry::Cogwork {
    SMELTRY_TYPE(AbstractUiFolder, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<AbstractUiFolder>& t) {
        t.Field("folderName", &AbstractUiFolder::folderName);
    }

    const std::string& FolderName() const { return folderName; }

    virtual Smeltry::Task<> ShowAsync(UiAnimationType type) = 0;
    virtual Smeltry::Task<> HideAsync(UiAnimationType type) = 0;

    std::string folderName;
};

}  // namespace Grimhollow::Hub::UI
