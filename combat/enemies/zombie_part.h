#pragma once

namespace Smeltry {
class Scene;
}

namespace Grimhollow::Gameplay::Enemies {

// A component that works only below a zombie's rig: it looks the rig up above itself as it wakes and
// does nothing without one. A scene that puts one elsewhere still loads, so each scene is checked as
// it loads and every such part is reported.
class ZombiePart {
  public:
    virtual ~ZombiePart() = default;

    // Logs one error per part of `scene` (inactive objects included) with no rig above it.
    static void ReportPartsWithoutRig(const Smeltry::Scene& scene);
    // From now on, every scene that loads is checked. Once per process; later calls do nothing.
    static void CheckEveryLoadedScene();
};

}  // namespace Grimhollow::Gameplay::Enemies
