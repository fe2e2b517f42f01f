/*
 * Converts between event identifiers, bank paths and authored values. Writing uses the GuidString
 * form even for an event that was read from a path.
 */
#include "core/audio/AmbitGuid.h"

#include "engine/audio/SoundBank.h"
#include "engine/system/Service.h"

namespace vessen::inline core {

// The view borrows the bank's own text, so it must not outlive that description.
std::string_view AmbitGuid::EventPath() const {
    const EventDescription* event = Service<SoundBank>().Find(guid);
    return event ? event->Path : std::string_view();
}

}

namespace vessen::inline engine {

void Codec<AmbitGuid>::Read(AmbitGuid& target, const Value& value, Reader&) {
    if (value.IsText()) {
        target = AmbitGuid::Of(value.AsText());
        // Of makes an identifier from the text without asking the bank, so a misspelt path shows
        // up only here. The GuidString form below gets no such check.
        if (target.EventPath().empty())
            throw ContentError("The sound bank has no event [{}].", value.AsText());
        return;
    }
    const Value* text = value.IsNull() ? nullptr : value.Find("GuidString");
    target = text && !text->IsNull() ? AmbitGuid(AudioGuid::Parse(text->AsText())) : AmbitGuid::Empty;
}

Value Codec<AmbitGuid>::Write(const AmbitGuid& source, Writer&) {
    return Value::Map{{"GuidString", source.GuidString()}};
}

}
