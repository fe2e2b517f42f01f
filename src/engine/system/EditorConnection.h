#pragma once

#include "engine/system/Files.h"
#include "engine/system/Guid.h"

#include <chrono>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace vessen::inline engine {

/// One end of a link over a Unix socket: messages of a kind, named by an identifier, each with its bytes.
class MessageSocket {
public:
    struct Message {
        Guid Kind;
        std::vector<uint8_t> Data;
    };

    explicit MessageSocket(int descriptor = -1) : descriptor(descriptor) {}
    MessageSocket(MessageSocket&& other) noexcept : descriptor(std::exchange(other.descriptor, -1)) {}
    MessageSocket& operator=(MessageSocket other) noexcept;
    ~MessageSocket();

    /// A tool's end: throws when nobody listens there.
    static MessageSocket Connect(const Path& socket);

    explicit operator bool() const { return descriptor >= 0; }
    /// False once the other end has gone.
    bool Send(const Guid& kind, std::span<const uint8_t> data);
    /// None when the time is up or the other end has gone, which closes this one.
    std::optional<Message> Receive(std::chrono::milliseconds timeout);

private:
    int descriptor;
};

/// The link to the developer's tool that drives performance tests. It listens at a socket in the data folder that only
/// its owner may open, from the first question on, and takes one tool at a time.
class EditorConnection {
public:
    EditorConnection() = default;
    EditorConnection(const EditorConnection&) = delete;
    ~EditorConnection();

    static EditorConnection& Get();
    /// In the data folder of this run, or of the one given.
    static Path SocketPath();
    static Path SocketPath(const Path& dataFolder) { return dataFolder / "EditorConnection.socket"; }

    /// Accepts a tool that is waiting, if none is connected.
    bool IsConnected();
    /// Drops the message when no tool is connected.
    void Send(const Guid& kind, std::span<const uint8_t> data);
    /// Blocks the caller until a message of the kind comes; those of other kinds are dropped.
    std::optional<std::vector<uint8_t>> BlockUntilReceived(const Guid& kind, std::chrono::milliseconds timeout);

private:
    void Listen();

    int listener = -1;
    MessageSocket tool;
};

}
