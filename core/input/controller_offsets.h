#pragma once

#include <map>
#include <vector>

#include <glm/vec3.hpp>

#include "core/config/external_types.h"
#include "engine/async/task.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"
#include "engine/xr/input_device.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Core::Input {

// Places a tracked hand so that held items sit right in it for the controller model the player holds.
class ControllerOffsets : public Smeltry::Cogwork {
    SMELTRY_TYPE(ControllerOffsets, Smeltry::Cogwork)
  public:
    struct Offset {
        SMELTRY_TYPE(Offset, void)
      public:
        static void Describe(Smeltry::TypeBuilder<Offset>& t);
        const glm::vec3& PositionOffset() const { return positionOffset; }
        const glm::vec3& EulerRotationOffset() const { return eulerRotationOffset; }

        glm::vec3 positionOffset{0.0f};       // metres
        glm::vec3 eulerRotationOffset{0.0f};  // degrees
    };

    class ControllerOffset {
        SMELTRY_TYPE(ControllerOffset, void)
      public:
        static void Describe(Smeltry::TypeBuilder<ControllerOffset>& t);
        ControllerOffset() = default;
        ControllerOffset(Platform::ControllerType type, const Offset& value)
            : controllerType(type), offset(value) {}
        Platform::ControllerType ControllerType() const { return controllerType; }
        const Offset& GetOffset() const { return offset; }

        Platform::ControllerType controllerType{};
        Offset offset;
    };

    static void Describe(Smeltry::TypeBuilder<ControllerOffsets>& t);

    // Zero until the offset has been worked out after the component was enabled.
    const Offset& CurrentOffset() const { return currentOffset; }

    Smeltry::XRNode node = Smeltry::XRNode::LeftHand;
    bool applyOffsetToTransform = false;
    Offset oculusTouchOculusVrOffset;
    std::vector<ControllerOffset> openXrControllerOffsets;
    std::vector<ControllerOffset> openVrControllerOffsets;

  protected:
    void OnEnable() override;

  private:
    Smeltry::Task<> RefreshWhenReady();
    void RefreshOffset(const Offset& offset);
    // Throws ArgumentException when a list names one controller model twice.
    void BuildDictionaries();

    Offset currentOffset;
    bool dictionariesBuilt = false;
    std::map<Platform::ControllerType, Offset> openXrDictionary;
    std::map<Platform::ControllerType, Offset> openVrDictionary;
};

}  // namespace Grimhollow::Core::Input
