#include "engine/render/gl/EyePasses.h"

#include <epoxy/gl.h>

namespace vessen::inline engine {

OnePass OnePassOfGpu() {
    // Standalone headsets' drivers have multiview, and desktop drivers more often the layer from the vertex shader.
    if (epoxy_has_gl_extension("GL_OVR_multiview2"))
        return OnePass::Multiview;
    if (epoxy_has_gl_extension("GL_ARB_shader_viewport_layer_array"))
        return OnePass::Layered;
    return OnePass::None;
}

const char* OnePassPreamble(OnePass way) {
    switch (way) {
    case OnePass::Multiview:
        return "#extension GL_OVR_multiview2 : require\n#define STEREO\n#define MULTIVIEW\n";
    case OnePass::Layered:
        return "#extension GL_ARB_shader_viewport_layer_array : require\n#define STEREO\n";
    case OnePass::None:
        break;
    }
    return "";
}

}
