/*
 * Hands out one shared machine for each distinct open question and fills in its device when one
 * turns up. Callers keep the same machine throughout; only the one it forwards to is replaced.
 */
#include "core/input/InputQueryManager.h"

#include "engine/system/Log.h"

namespace vessen::inline core {

std::string DeviceQuery::ToString() const {
    return fmt::format("Query({}, usage={})", ShortTypeName(*Class), Usage);
}

std::shared_ptr<IInputMachine> InputQueryManager::Open(DeviceQuery question) {
    // Must come first, or a machine that was already disposed could be handed out again.
    DropClosedQueries();
    for (const Query& query : currentQueries)
        if (*query.Question.Class == *question.Class && SameInputName(query.Question.Usage, question.Usage))
            return query.Machine;

    const auto machine = std::make_shared<SwappingInputMachine>();
    // May be null; SearchForInputDevices then goes on looking.
    machine->CurrentDevice = getMachine(question);
    currentQueries.push_back({std::move(question), machine});
    return machine;
}

void InputQueryManager::SearchForInputDevices() {
    DropClosedQueries();
    for (Query& query : currentQueries)
        if (!query.Machine->Device())
            TryConnectDevice(query);
}

void InputQueryManager::DropClosedQueries() {
    std::erase_if(currentQueries, [](const Query& query) { return query.Machine->IsDisposed(); });
}

void InputQueryManager::TryConnectDevice(Query& query) const {
    // Logs only as a search begins, not on every step that it lasts. Finding a device clears the
    // flag, so a later loss is logged anew.
    if (!std::exchange(query.IsSearching, true))
        Log::Info("Searching for a device that matches the query: [{}]", query.Question.ToString());
    const std::shared_ptr<IInputMachine> found = getMachine(query.Question);
    if (!found)
        return;
    query.Machine->CurrentDevice = found;
    query.IsSearching = false;
    const IInputMachine& machine = *found;
    Log::Info("Found new device for open query: [{}] Info:\n\tDevice: [{}]\n\tInputMachine:[{}]",
              query.Question.ToString(), machine.Device()->ToString(), ShortTypeName(typeid(machine)));
}

}
