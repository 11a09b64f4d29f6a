#pragma once

// The headset quality tiers live with the game's quality helpers.
#include "foundation/game_utils/quality_utils.h"
