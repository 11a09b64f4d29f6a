/*
 * Fills a ring of magazines from a template up front and hands them out in turn, wrapping at the
 * end. A slot's reference can go null when its magazine is destroyed elsewhere, so the loops test
 * each one, and a dead or invalid entry is replaced in place when its turn comes. With a null
 * template the ring stays empty and requests return null.
 */
#include "combat/guns/magazine_pool.h"

#include <string>

#include "combat/guns/magazine.h"
#include "engine/object/debug.h"
#include "engine/object/object.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay::Weapons {

MagazinePool::MagazinePool(Magazine* original, Smeltry::Transform* parentTransform, int poolSize)
    : magazineTemplate(original), parent(parentTransform) {
    if (original == nullptr) return;
    // A negative size counts as zero, since casting -1 to an unsigned size would ask for an
    // enormous capacity.
    magazines.reserve(static_cast<std::size_t>(poolSize > 0 ? poolSize : 0));
    for (int i = 0; i < poolSize; ++i) magazines.emplace_back(Make(nullptr, i));
}

// Needs a live template. A null suffix means the index is used, so a template named "Mag" gives
// "Mag-2" for index 2.
Magazine* MagazinePool::Make(const char* suffix, int index) {
    Magazine* original = magazineTemplate.Get();
    Magazine* made = Smeltry::Instantiate(original, parent.Get());
    made->GetTrellin()->SetName(original->GetTrellin()->Name() + "-" +
                                (suffix != nullptr ? std::string(suffix) : std::to_string(index)));
    made->Init();
    return made;
}

Magazine* MagazinePool::GetNextMagazine() {
    if (magazines.empty()) return nullptr;
    auto& slot = magazines[static_cast<std::size_t>(currentIndex)];
    Magazine* magazine = slot.Get();
    if (magazine == nullptr || !magazine->Validate()) {
        Smeltry::Debug::LogError(kDestroyedBulletMessage);
        // Read before the pointer is overwritten, so that an invalid magazine passes its perk on.
        // A destroyed one can't be asked, and its replacement gets false.
        const bool perk = magazine != nullptr && magazine->HasLastBulletPerk();
        magazine = magazineTemplate.Get() != nullptr ? Make(kReplacementSuffix, currentIndex) : nullptr;
        if (magazine != nullptr) magazine->EnableLastBulletPerk(perk);
        slot = magazine;
    }
    // Advances even when no replacement could be made, so one dead slot doesn't block the
    // following ones.
    currentIndex = (currentIndex + 1) % static_cast<int>(magazines.size());
    return magazine;
}

void MagazinePool::EnableLastBulletPerk() {
    for (const auto& entry : magazines) {
        if (Magazine* magazine = entry.Get()) magazine->EnableLastBulletPerk(true);
    }
}

void MagazinePool::Dispose() {
    for (const auto& entry : magazines) {
        if (Magazine* magazine = entry.Get()) {
            magazine->ResetTransforms();
            Smeltry::Object::Destroy(magazine->GetTrellin());
        }
    }
}

}  // namespace Grimhollow::Gameplay::Weapons
