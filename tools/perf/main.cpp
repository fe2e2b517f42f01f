// Drives the game's performance test from outside: it waits for the game to be ready at each view, says go, and prints
// where the results were written.
#include "engine/system/EditorConnection.h"
#include "engine/system/Engine.h"

#include <fmt/core.h>
#include <thread>

using namespace vessen;
using namespace std::chrono_literals;

namespace {

// These ids tell the messages apart, so the game has to use the same ones.
const Guid PlayerReadyForNextTest = Guid::Parse("2c084c15-d136-4ce5-8c5e-9693d2f7f26c");
const Guid EditorStartNextTest = Guid::Parse("5733792a-e031-4454-9b6f-1ed69141d2c5");
const Guid PlayerProfilingFinished = Guid::Parse("857ae15d-b520-41e0-b4de-27bb09abde7b");

// Tries every 100 ms, as the game may still be starting. The first try is made even with a limit
// of zero, and after the deadline the last failure goes on to the caller, so its reason is not
// lost. The steady clock keeps the limit right when the system's time is changed.
MessageSocket ConnectWithin(const Path& socket, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (true) {
        try {
            return MessageSocket::Connect(socket);
        } catch (const std::exception&) {
            if (std::chrono::steady_clock::now() > deadline)
                throw;
            std::this_thread::sleep_for(100ms);
        }
    }
}

}

int main(int argc, char** argv) {
    // A first argument with a leading dash, such as --help, shows the usage instead of being taken
    // for a folder.
    if (argc > 3 || (argc > 1 && std::string_view(argv[1]).starts_with("-"))) {
        fmt::print(stderr,
                   "Usage: vessen-perf [DATA_FOLDER [SECONDS]]\n"
                   "Runs the performance test of a game started with \"RunPerformanceTest\": true in its core\n"
                   "settings, and prints the path of the results. It gives up after SECONDS (600) of silence.\n");
        return 2;
    }
    try {
        const Path data = argc > 1 ? Path(argv[1]) : EngineConfig::ForThisProgram("Vessen").DataFolder;
        const std::chrono::seconds patience(argc > 2 ? std::stoi(argv[2]) : 600);
        MessageSocket game = ConnectWithin(EditorConnection::SocketPath(data), patience);
        // The patience applies to each message anew, not to the whole run: with 600 s, a test of
        // an hour is fine as long as no gap is longer than that. Messages of other kinds are
        // passed over, but they too end a silence.
        while (const std::optional<MessageSocket::Message> message = game.Receive(patience)) {
            const std::string text(message->Data.begin(), message->Data.end());
            if (message->Kind == PlayerReadyForNextTest) {
                fmt::print("ready {}\n", text);
                // The game's readiness is answered at once, with an empty message.
                game.Send(EditorStartNextTest, {});
            } else if (message->Kind == PlayerProfilingFinished) {
                fmt::print("{}\n", text);
                return 0;
            }
            // Output to a pipe is buffered, so without this a reader would see the views only at
            // the end.
            std::fflush(stdout);
        }
        fmt::print(stderr, "The game fell silent or went away.\n");
        return 1;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
}
