/*
 * Keeps an ordered list of named callbacks for each stage and calls a stage's list from front to
 * back. Every change goes through Edit, which puts a fresh copy in the stage's slot and hands it
 * out to be altered. Calls that name a phase get there through EditAt, which searches the stages
 * in order.
 */
#include "engine/system/FrameLoop.h"

#include "engine/reflect/Guard.h"
#include "engine/system/Error.h"
#include "engine/system/FrameProfile.h"

#include <algorithm>

namespace vessen::inline engine {

std::string_view StageName(Stage stage) {
    constexpr std::array<std::string_view, 5> Names{"EarlyUpdate", "FixedUpdate", "Update", "LateUpdate", "Render"};
    return Names.at(static_cast<size_t>(stage));
}

void FrameLoop::Prepend(Stage stage, std::string_view name, Work work) {
    Entries& entries = Edit(static_cast<size_t>(stage));
    entries.insert(entries.begin(), {std::string(name), std::move(work)});
}

void FrameLoop::Append(Stage stage, std::string_view name, Work work) {
    Edit(static_cast<size_t>(stage)).push_back({std::string(name), std::move(work)});
}

void FrameLoop::InsertBefore(std::string_view phase, std::string_view name, Work work) {
    const auto [entries, at] = EditAt(phase);
    entries.insert(at, {std::string(name), std::move(work)});
}

void FrameLoop::InsertAfter(std::string_view phase, std::string_view name, Work work) {
    const auto [entries, at] = EditAt(phase);
    // EditAt throws rather than return the end, so there is a valid place after the entry.
    entries.insert(at + 1, {std::string(name), std::move(work)});
}

void FrameLoop::Remove(std::string_view phase) {
    const auto [entries, at] = EditAt(phase);
    entries.erase(at);
}

std::string FrameLoop::Print() const {
    std::string text;
    for (size_t stage = 0; stage < stages.size(); ++stage) {
        text += fmt::format("{}\n", StageName(static_cast<Stage>(stage)));
        if (stages[stage])
            for (const Entry& entry : *stages[stage])
                text += fmt::format("\t{}\n", entry.Name);
    }
    return text;
}

void FrameLoop::Run(Stage stage, void (*afterEachPhase)()) const {
    // Shares ownership for the whole run: a phase that edits this stage drops the slot's
    // reference, and without this one the callback being executed would be destroyed.
    const std::shared_ptr<const Entries> entries = stages[static_cast<size_t>(stage)];
    if (!entries)
        return;
    for (const Entry& entry : *entries) {
        // Lives to the end of the loop body, so the time of afterEachPhase counts towards the
        // phase.
        const FrameProfile::Scope timed(entry.Name);
        Guard(nullptr, entry.Name, entry.Run);
        afterEachPhase();
    }
}

FrameLoop::Entries& FrameLoop::Edit(size_t stage) {
    stages[stage] = std::make_shared<Entries>(stages[stage] ? *stages[stage] : Entries());
    return *stages[stage];
}

std::pair<FrameLoop::Entries&, FrameLoop::Entries::iterator> FrameLoop::EditAt(std::string_view phase) {
    for (size_t stage = 0; stage < stages.size(); ++stage) {
        // Copied before the search, because the iterator must point into the list being changed.
        // Finding a phase in LateUpdate, stage 3, thus renews lists 0 to 3.
        Entries& entries = Edit(stage);
        if (const auto at = std::ranges::find(entries, phase, &Entry::Name); at != entries.end())
            return {entries, at};
    }
    throw Error("The frame loop has no phase [{}].", phase);
}

}
