#pragma once

#include "script/Player.h"

namespace vessen::inline script {

/// In the roots: pulls the primer's lever, which pays its toll from the stockpile, and waits for the frog to open.
Routine WakeTheFrog(Player& player);
/// Two clones of two measures, half a loop apart, feed the open frog a fruit every 2 s from its right-hand bed until
/// it is full.
Routine FeedTheFrogByClones(Player& player);

}
