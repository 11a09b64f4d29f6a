#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Smeltry {

// Settings of the online service stand-in.
struct OnlineSettings {
    // The logged-in user.
    std::uint64_t userId = 1001;
    std::string readableId = "smeltry_player";
    // An answer arrives once this many frames have started after the request (at least one) and
    // this much unscaled time has passed.
    int latencyFrames = 1;
    float latencySeconds = 0.0f;
    // Calls set to answer with an error.
    bool failInitialize = false;
    bool failGetLoggedInUser = false;
    bool failUnlockAchievement = false;
    bool failReadLeaderboard = false;
    bool failWriteLeaderboard = false;
    bool failGetCloudStorageDirectory = false;
    // Where the service keeps its state file and the users' cloud storage. Empty: "platform" under
    // the application's persistent data path; with neither, state lives in memory for the run and
    // there is no cloud storage.
    std::string dataDirectory;
    // Other players' rows, friends and board orders (the format is described in online_service.h);
    // empty for none.
    std::string seedFile;
    // Boards the seed does not order keep higher scores as better.
    bool higherIsBetterByDefault = true;
    int maxEntriesPerRead = 100;
    std::size_t maxExtraDataBytes = 2048;
};

}  // namespace Smeltry
