#pragma once

#include "script/Player.h"

namespace vessen::inline script {

/// Takes the named dial's star on the hub's clock sideboard and carries it round its hub onto its mark.
Routine TurnOntoMark(Hand& hand, std::string_view dial);

}
