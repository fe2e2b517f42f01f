#pragma once

#include "engine/xr/XRLoader.h"

namespace vessen::inline core {

/// The game's handle on the headset.
namespace XRSystem {

/// Tries the configured loaders in order, unless one runs already. It may be called again after Stop.
void Start();
void Stop();
bool IsRunning();
/// The running loader, which serves both input and display; or null.
XRLoader* Loader();
/// Throws when none runs.
XRLoader& RequireLoader();
/// The head is connected and, as far as it can tell, being worn.
bool IsUserPresent();

}

}
