/*
 * Runs the bake in order: parse the bank source, let the cache fill itself for all recipes, then
 * write the baked folder. An exception ends it with code 1, too few arguments with 2.
 */
#include "BankWriter.h"
#include "engine/audio/AudioIds.h"

#include <fmt/core.h>

using namespace vessen;

int main(int count, char** arguments) {
    if (count < 4) {
        fmt::print(stderr, "Usage: vessen-bake-audio CHECKOUT BAKED_FOLDER SOUND_FONT [THE BAKER'S OWN SOURCES...]\n");
        return 2;
    }
    try {
        const Path soundFont = arguments[3];
        std::string salt = std::to_string(file_size(soundFont));
        // Each file is hashed together with the result so far, so their order counts as well as
        // their content.
        for (int i = 4; i < count; ++i)
            salt = AudioGuid::FromName(salt + Files::Read(arguments[i])).ToString();

        const BankSource source(arguments[1]);
        // These point into source, which has to outlive them.
        std::vector<const Line*> recipes;
        for (const EventSource& event : source.Events)
            for (const LayerSource& layer : event.Layers)
                for (const Line& recipe : layer.Recipes)
                    recipes.push_back(&recipe);

        const SoundCache cache(salt);
        if (const size_t baked = cache.Fill(recipes, soundFont))
            fmt::print("Baked {} of {} sounds.\n", baked, recipes.size());
        WriteBank(source, cache, arguments[2]);
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
}
