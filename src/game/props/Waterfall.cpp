/*
 * Eases one fade value, 0 for full water and 2 for none, into the materials of the fall and its
 * ripples, and starts and stops the particles around it. Update finds the moments when the switch
 * flips by comparing it with its last value. Turning on acts at once; turning off fades the water
 * first and stops the particles after a delay.
 */
#include "game/props/Waterfall.h"

#include "engine/effects/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/system/Time.h"

namespace vessen::inline game {
namespace {

/// One exact step of a critically damped spring.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float seconds) {
    // The floor on smoothTime avoids a division by zero. With a smoothTime of 1 the rate is 2, so
    // from 2 towards 0 at rest, one second gives (2 + 4) * 0.135, about 0.81.
    const float rate = 2.0f / std::max(smoothTime, 1e-4f), decay = std::exp(-rate * seconds);
    const float drift = (velocity + rate * (current - target)) * seconds;
    // The velocity is carried between calls, so a target that changes midway bends the motion
    // without a jump.
    velocity = (velocity - rate * drift) * decay;
    return target + (current - target + drift) * decay;
}

}

VESSEN_REGISTER_AS(Waterfall, "waterfall");

void Waterfall::Describe(TypeInfo<Waterfall>& type) {
    type.Field("enableWaterfall", &Waterfall::EnableWaterfall)
        .Field("mist", &Waterfall::mist)
        .Field("spray", &Waterfall::spray)
        .Field("waterfallRenderer", &Waterfall::waterfallRenderer)
        .Field("ripplesRenderer", &Waterfall::ripplesRenderer)
        .Field("stopParticleDelay", &Waterfall::stopParticleDelay)
        .Field("waterFadeTime", &Waterfall::waterFadeTime);
    type.Method("EnableWater", &Waterfall::EnableWater).Method("StopParticle", &Waterfall::StopParticle);
}

void Waterfall::EnableWater() {
    // Drops a stop still pending from switching off; without this, water turned on again within
    // the delay would soon lose its mist and spray.
    stopParticlesAt.reset();
    mist->Play();
    spray->Play();
    targetFade = FullWater;
}

void Waterfall::StopParticle() {
    stopParticlesAt.reset();
    mist->Stop();
    spray->Stop();
}

void Waterfall::Update() {
    if (EnableWaterfall && !wasEnabled) {
        EnableWater();
    } else if (!EnableWaterfall && wasEnabled) {
        // With the default delay of 2 s, water switched off at 10 s keeps its particles until the
        // first update at or after 12 s.
        stopParticlesAt = Time::Now() + stopParticleDelay;
        targetFade = NoWater;
    }
    wasEnabled = EnableWaterfall;
    if (stopParticlesAt && Time::Now() >= *stopParticlesAt)
        StopParticle();

    currentFade = SmoothDamp(currentFade, targetFade, fadeVelocity, waterFadeTime, Time::DeltaTime());
    for (const Ref<Renderer>& water : {waterfallRenderer, ripplesRenderer})
        water->OwnMaterial().Properties.SetFloat("_waterFade", currentFade);
}

}
