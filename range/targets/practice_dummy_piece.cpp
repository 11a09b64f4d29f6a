/*
 * Registers a dummy piece's damage multiplier and critical flag under their field names, so that
 * each collider can carry its own values.
 */
#include "range/targets/practice_dummy_piece.h"

#include "engine/reflect/type_registry.h"

namespace Grimhollow::ShootingRange {

void PracticeDummyPiece::Describe(Smeltry::TypeBuilder<PracticeDummyPiece>& t) {
    t.Field("damageMultiplier", &PracticeDummyPiece::damageMultiplier);
    t.Field("isCritical", &PracticeDummyPiece::isCritical);
}

}  // namespace Grimhollow::ShootingRange
