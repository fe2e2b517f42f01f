/*
 * Registers the component and ties each bake setting to the name of its field; no light is
 * computed here.
 */
#include "engine/render/LightBake.h"

namespace vessen::inline engine {

VESSEN_REGISTER(LightBake);

void LightBake::Describe(TypeInfo<LightBake>& type) {
    type.Field("Within", &LightBake::Within).Field("DaySky", &LightBake::DaySky);
    type.Field("NightSky", &LightBake::NightSky).Field("SkyGain", &LightBake::SkyGain).Field("Fill", &LightBake::Fill);
    type.Field("ProbeBounds", &LightBake::ProbeBounds).Field("ProbeSpacing", &LightBake::ProbeSpacing);
}

}
