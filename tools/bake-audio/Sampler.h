#pragma once

#include "Score.h"
#include "Synthesis.h"
#include "engine/system/Files.h"

#include <memory>

struct _fluid_synth_t;
struct _fluid_hashtable_t;

namespace vessen::inline baking {

/// Plays notes on the instruments of a sound font. Loading one takes seconds, so it is made once.
class Sampler {
public:
    explicit Sampler(const Path& soundFont);

    /// The stroke's line says on what and how: program, bank, velocity, and ring (s that a note outlasts its length).
    Mono Play(const Stroke& stroke, const std::vector<Note>& notes);

private:
    void RenderUntil(Mono& sound, size_t frame);

    std::unique_ptr<_fluid_hashtable_t, void (*)(_fluid_hashtable_t*)> settings;
    std::unique_ptr<_fluid_synth_t, void (*)(_fluid_synth_t*)> synth;
    int font = 0;
};

}
