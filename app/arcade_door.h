#pragma once

namespace Grimhollow::App {

// The runner's ways through the arcade where the game offers no press the road can make yet.
class ArcadeDoor {
  public:
    static constexpr const char* kStartingMessage = "Starting an arcade run as the hub's entrance does";

    // From the hub, as the hub's arcade entrance leaves it, a fresh run starts at the arcade's
    // first level. The hub's session ends first and its clean-up (the session destroyed, then the
    // save written) runs behind the black screen before the hub goes. False, with the reason
    // logged, when there is no such hub or the content names no first arcade level.
    static bool StartFromHub();
    // In the shop (the hand's pointer presses nothing in the between-levels scene yet, as on its
    // level summary's Continue): the level offer of +20 s, +10 % for 5 TP and the +30 s upgrade, else the
    // default choice; each logged.
    static void BuyInShop();
    // The shop's default level choice.
    static void ChooseDefaultLevel();
    static void PressShopContinue();
};

}  // namespace Grimhollow::App
