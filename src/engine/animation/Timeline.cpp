/*
 * Prepares a timeline once its fields have been read. OnLoaded compiles the tracks and events
 * first, then turns the authored markers into objects, puts them in order and checks the clips.
 * Markers and clips can only lengthen the duration, so playback reaches all of them.
 */
#include "engine/animation/Timeline.h"

#include "engine/assets/ContentReader.h"

namespace vessen::inline engine {

VESSEN_REGISTER(Timeline);
VESSEN_REGISTER(GenericMarker);
VESSEN_REGISTER(StringMarker);

namespace {

std::shared_ptr<Marker> ReadMarker(const Value& source) {
    std::shared_ptr<Marker> marker;
    if (source.IsNumber()) {
        marker = std::make_shared<GenericMarker>();
    } else if (!source.IsList() || source.AsList().size() != 2 || source.AsList()[1].IsNull()) {
        throw ContentError("a marker is a time, [time, text] or [time, record], not {}", source.ToJson());
    } else if (const Value& content = source.AsList()[1]; content.IsText()) {
        const auto text = std::make_shared<StringMarker>();
        text->Data = content.AsText();
        marker = text;
    } else {
        ContentReader reader;
        ReadValue(marker, content, reader);
    }
    // Marker describes no Time field, so the time comes from the authored value: [1.5, "open"]
    // becomes a StringMarker at 1.5.
    marker->Time = (source.IsNumber() ? source : source.AsList()[0]).AsFloat();
    return marker;
}

}

void StringMarker::Describe(TypeInfo<StringMarker>& type) {
    type.Extends<Marker>().Field("Data", &StringMarker::Data);
}

void PlayableAsset::Describe(TypeInfo<PlayableAsset>& type) {
    type.Field("Start", &PlayableAsset::Start).Field("Duration", &PlayableAsset::Duration);
}

void Timeline::Describe(TypeInfo<Timeline>& type) {
    type.Extends<Motion>()
        .Field("Markers", &Timeline::authoredMarkers)
        .Field("Clips", &Timeline::Clips)
        .Field("Reverts", &Timeline::Reverts);
}

void Timeline::OnLoaded() {
    if (Loop)
        throw ContentError("a timeline is looped by its director's [WrapMode]");
    Compile();
    for (const Value& source : authoredMarkers.AsList()) {
        markers.push_back(InContext("field [Markers]", [&] { return ReadMarker(source); }));
        Duration = std::max(Duration, markers.back()->Time);
    }
    // Stable, so markers at the same time are delivered as written.
    std::ranges::stable_sort(markers, {}, &Marker::Time);
    for (const auto& clip : Clips) {
        // The duration is 0 unless it was authored, so this also catches one that was left out.
        if (!clip || clip->Duration <= 0.0f)
            throw ContentError("field [Clips]: a clip needs a [Duration]");
        Duration = std::max(Duration, clip->Start + clip->Duration);
    }
}

}
