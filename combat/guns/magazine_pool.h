#pragma once

#include <vector>

#include "engine/object/ref.h"

namespace Smeltry {
class Transform;
}

namespace Grimhollow::Gameplay::Weapons {

class Magazine;

// A gun's magazine instances, made once and handed out in turn; a magazine still lying in the
// world is pulled back when its turn comes again.
class MagazinePool {
  public:
    static constexpr const char* kDestroyedBulletMessage = "Mystery destroyed bullet found!";
    static constexpr const char* kReplacementSuffix = "Mystery Destroyed Replacement";

    MagazinePool(Magazine* magazineTemplate, Smeltry::Transform* parent, int poolSize);
    MagazinePool(const MagazinePool&) = delete;
    MagazinePool& operator=(const MagazinePool&) = delete;

    Magazine* GetNextMagazine();
    void EnableLastBulletPerk();
    void Dispose();
    const std::vector<Smeltry::Ref<Magazine>>& Magazines() const { return magazines; }

  private:
    Magazine* Make(const char* suffix, int index);

    std::vector<Smeltry::Ref<Magazine>> magazines;
    Smeltry::Ref<Magazine> magazineTemplate;
    Smeltry::Ref<Smeltry::Transform> parent;
    int currentIndex = 0;
};

}  // namespace Grimhollow::Gameplay::Weapons
