/*
 * Turns 16-bit samples into English text with PocketSphinx. The constructor loads the model,
 * Transcribe decodes each recording as one whole utterance, and Answer wraps the words in JSON.
 * The decoder holds the state of the current utterance, so calls on one recogniser must not
 * overlap.
 */
#include "engine/speech/SpeechRecognizer.h"

#include "engine/reflect/Value.h"

#include <fmt/format.h>
#include <pocketsphinx.h>
#include <stdexcept>

namespace vessen::inline engine {

struct SpeechRecognizer::Decoder {
    cmd_ln_t* Config = nullptr;
    ps_decoder_t* Speech = nullptr;

    // Either pointer may be null, since this also cleans up when the constructor throws halfway.
    ~Decoder() {
        if (Speech)
            ps_free(Speech);
        if (Config)
            cmd_ln_free_r(Config);
    }
};

SpeechRecognizer::SpeechRecognizer() : decoder(std::make_unique<Decoder>()) {
    const std::string model = VESSEN_SPEECH_MODEL;
    decoder->Config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", (model + "/en-us").c_str(), "-lm",
                                  (model + "/en-us.lm.bin").c_str(), "-dict", (model + "/cmudict-en-us.dict").c_str(),
                                  "-logfn", "/dev/null", nullptr);
    if (decoder->Config)
        decoder->Speech = ps_init(decoder->Config);
    if (!decoder->Speech)
        throw std::runtime_error(fmt::format("Could not read the English speech model in [{}]", model));
}

SpeechRecognizer::~SpeechRecognizer() = default;

std::string SpeechRecognizer::Transcribe(std::span<const int16_t> samples) {
    ps_start_utt(decoder->Speech);
    // The last two flags ask for the search to run now and declare the samples a complete
    // utterance.
    ps_process_raw(decoder->Speech, samples.data(), samples.size(), FALSE, TRUE);
    ps_end_utt(decoder->Speech);
    int32 score = 0;
    const char* words = ps_get_hyp(decoder->Speech, &score);
    return words ? words : "";
}

// The words "hello" give {"results":[{"alternatives":[{"transcript":"hello"}]}]}; with no words
// the object has no results at all.
std::string SpeechRecognizer::Answer(std::span<const int16_t> samples) {
    const std::string words = Transcribe(samples);
    if (words.empty())
        return "{}";
    const Value alternative(Value::Map{{"transcript", Value(words)}});
    const Value result(Value::Map{{"alternatives", Value(Value::List{alternative})}});
    return Value(Value::Map{{"results", Value(Value::List{result})}}).ToJson();
}

}
