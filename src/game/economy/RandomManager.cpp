/*
 * Registers the component; its one generator lives in the header.
 */
#include "game/economy/RandomManager.h"

namespace vessen::inline game {

VESSEN_REGISTER(RandomManager);

}
