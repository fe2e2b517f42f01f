/*
 * Checks clone recordings and converts sets of them to and from JSON. Encoded recordings are
 * cached in an object that copies share, and ToJson splices those texts into a freshly written
 * outline, so saving again does not encode unchanged recordings anew.
 */
#include "core/assistants/AssistantSet.h"

#include "core/serialization/JsonUtils.h"

namespace vessen::inline core {

std::shared_ptr<const std::string> AssistantRecording::RecordingJson() const {
    // Held while encoding too, so a second thread that asks meanwhile waits and gets the finished
    // text.
    const std::scoped_lock locked(Encoded->Lock);
    // A copy that was given another recording still shares this cache, so the source is compared
    // as well. Holding Source keeps the old recording alive, and its address cannot be reused by a
    // new one.
    if (!Encoded->Json || Encoded->Source != Recording) {
        Encoded->Json = std::make_shared<const std::string>(JsonUtils::ToJson(Recording));
        Encoded->Source = Recording;
    }
    return Encoded->Json;
}

void AssistantRecording::Check() const {
    if (!Recording)
        throw ContentError("The clone [{}] has no recording.", Identity);
    // Both ends are allowed: 0 and 1024 pass, -1 and 1025 throw.
    if (MinLoopMeasures < 0 || MinLoopMeasures > MostLoopMeasures)
        throw ContentError("The clone [{}] asks for a loop of {} measures, beyond the {} a clone can have.", Identity,
                           MinLoopMeasures, MostLoopMeasures);
    try {
        Recording->Check();
    } catch (const ContentError& error) {
        // Thrown anew to add which clone it was; other kinds of exception pass through unchanged.
        throw ContentError("The clone [{}] cannot be played: {}", Identity, error.what());
    }
}

void AssistantRecording::Describe(TypeInfo<AssistantRecording>& type) {
    type.Field("Recording", &AssistantRecording::Recording)
        .Field("PoseAtStart", &AssistantRecording::PoseAtStart)
        .Field("PoseAtEnd", &AssistantRecording::PoseAtEnd)
        .Field("Identity", &AssistantRecording::Identity)
        .Field("MinLoopMeasures", &AssistantRecording::MinLoopMeasures);
}

void AssistantSet::Describe(TypeInfo<AssistantSet>& type) {
    type.Field("Recordings", &AssistantSet::Recordings).Field("NextIdentity", &AssistantSet::NextIdentity);
}

AssistantSet AssistantSet::FromJson(std::string_view json) {
    return JsonUtils::FromJson<AssistantSet>(json);
}

std::string AssistantSet::ToJson() const {
    // The set is written with a gap for each recording, and the gaps are filled with what was encoded before.
    constexpr std::string_view Key = "\"Recording\":", Gap = "null";
    // Copies pointers and not recordings, so clearing them below leaves this set intact.
    AssistantSet hollow = *this;
    std::vector<std::shared_ptr<const std::string>> encoded;
    size_t size = 0;
    for (AssistantRecording& clone : hollow.Recordings) {
        // Has to come before the recording is cleared, as it encodes whatever the clone holds.
        size += encoded.emplace_back(clone.RecordingJson())->size();
        clone.Recording = nullptr;
    }
    const std::string outline = JsonUtils::ToJson(hollow);

    std::string json;
    json.reserve(size + outline.size());
    std::string_view rest = outline;
    for (const std::shared_ptr<const std::string>& recording : encoded) {
        // In {"Recording":null,"Identity":3} the gap begins at 13: those characters are copied,
        // the recording follows, and 17 are dropped from the rest. This relies on JSON without
        // spaces after the colon. Only the outline is searched, so the same key inside a recording
        // does no harm.
        const size_t gap = rest.find(Key) + Key.size();
        json.append(rest.substr(0, gap)).append(*recording);
        rest.remove_prefix(gap + Gap.size());
    }
    json.append(rest);
    return json;
}

}
