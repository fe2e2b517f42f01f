#pragma once

namespace vessen::inline engine {

/// How this GPU draws both eyes in one pass, if it can.
enum class OnePass {
    None,
    /// Each instance twice, the vertex shader choosing the layer.
    Layered,
    /// The driver repeats each draw for the two views.
    Multiview
};

/// Asks the driver: a context must be current.
OnePass OnePassOfGpu();
/// The lines that a program's stages begin with after their version, for a pass of both eyes.
const char* OnePassPreamble(OnePass way);

}
