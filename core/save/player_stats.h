/*
 * Holds a flat set of integer counters and records, each with a getter, a setter and a named field
 * in Describe. The class does no arithmetic: whoever updates a value reads it, works out the new
 * total and stores it back. The values are not cross-checked against one another, so keeping
 * related ones consistent is up to the caller.
 */
#pragma once

#include "engine/reflect/type_registry.h"

namespace Grimhollow::Save {

// Lifetime counters, kept by the statistics service.
class PlayerStats {
  public:
    int KilledZombies() const { return killedZombies; }
    // The setters store an absolute value, not an increment. To count 3 more kills on top of 40,
    // the caller must pass 43; passing 3 would lose the earlier total.
    void SetKilledZombies(int value) { killedZombies = value; }
    int HeadshotKilledZombies() const { return headshotKilledZombies; }
    // Does not touch killedZombies, so a headshot kill that should count in both totals needs both
    // setters called.
    void SetHeadshotKilledZombies(int value) { headshotKilledZombies = value; }
    int AmmoFired() const { return ammoFired; }
    void SetAmmoFired(int value) { ammoFired = value; }
    int HeadshotsPerformed() const { return headshotsPerformed; }
    void SetHeadshotsPerformed(int value) { headshotsPerformed = value; }
    int ProjectilesShotDown() const { return projectilesShotDown; }
    void SetProjectilesShotDown(int value) { projectilesShotDown = value; }
    int ExplodedBarrels() const { return explodedBarrels; }
    void SetExplodedBarrels(int value) { explodedBarrels = value; }
    int KilledByExplosion() const { return killedByExplosion; }
    void SetKilledByExplosion(int value) { killedByExplosion = value; }
    int PlayerDeaths() const { return playerDeaths; }
    void SetPlayerDeaths(int value) { playerDeaths = value; }
    int RunsStarted() const { return runsStarted; }
    void SetRunsStarted(int value) { runsStarted = value; }
    int RunsCompleted() const { return runsCompleted; }
    // Nothing here holds this at or below runsStarted.
    void SetRunsCompleted(int value) { runsCompleted = value; }
    int DoubleTapsPerformed() const { return doubleTapsPerformed; }
    void SetDoubleTapsPerformed(int value) { doubleTapsPerformed = value; }
    int AdrenalinesActivated() const { return adrenalinesActivated; }
    void SetAdrenalinesActivated(int value) { adrenalinesActivated = value; }
    int HighestCombo() const { return highestCombo; }
    // The new value is not compared with the old one, so the caller must check that it is higher,
    // or a record of 12 could be overwritten by 5. The two "best" setters below work the same way.
    void SetHighestCombo(int value) { highestCombo = value; }
    int BestAmountOfTrophiesCollectedInGH100() const { return bestAmountOfTrophiesCollectedInGh100; }
    void SetBestAmountOfTrophiesCollectedInGH100(int value) { bestAmountOfTrophiesCollectedInGh100 = value; }
    int BestProTpLootCombo() const { return bestProTpLootCombo; }
    void SetBestProTpLootCombo(int value) { bestProTpLootCombo = value; }

    // The quoted names identify the fields in saved data, so they should stay stable even if a
    // member is renamed. A new counter needs a line here as well as its member and accessors, or
    // it will not be saved.
    static void Describe(Smeltry::TypeBuilder<PlayerStats>& t) {
        t.Field("killedZombies", &PlayerStats::killedZombies);
        t.Field("headshotKilledZombies", &PlayerStats::headshotKilledZombies);
        t.Field("ammoFired", &PlayerStats::ammoFired);
        t.Field("headshotsPerformed", &PlayerStats::headshotsPerformed);
        t.Field("projectilesShotDown", &PlayerStats::projectilesShotDown);
        t.Field("explodedBarrels", &PlayerStats::explodedBarrels);
        t.Field("killedByExplosion", &PlayerStats::killedByExplosion);
        t.Field("playerDeaths", &PlayerStats::playerDeaths);
        t.Field("runsStarted", &PlayerStats::runsStarted);
        t.Field("runsCompleted", &PlayerStats::runsCompleted);
        t.Field("doubleTapsPerformed", &PlayerStats::doubleTapsPerformed);
        t.Field("adrenalinesActivated", &PlayerStats::adrenalinesActivated);
        t.Field("highestCombo", &PlayerStats::highestCombo);
        t.Field("bestAmountOfTrophiesCollectedInGh100", &PlayerStats::bestAmountOfTrophiesCollectedInGh100);
        t.Field("bestProTpLootCombo", &PlayerStats::bestProTpLootCombo);
    }

  private:
    // The zero defaults make a newly constructed object the starting state of a new game, which is
    // how the save record clears its statistics.
    int killedZombies = 0;
    int headshotKilledZombies = 0;
    int ammoFired = 0;
    int headshotsPerformed = 0;
    int projectilesShotDown = 0;
    int explodedBarrels = 0;
    int killedByExplosion = 0;
    int playerDeaths = 0;
    int runsStarted = 0;
    int runsCompleted = 0;
    int doubleTapsPerformed = 0;
    int adrenalinesActivated = 0;
    int highestCombo = 0;
    int bestAmountOfTrophiesCollectedInGh100 = 0;
    int bestProTpLootCombo = 0;
};

}  // namespace Grimhollow::Save
