/*
 * Carries messages between the running program and one local tool over a Unix stream socket.
 * MessageSocket puts a fixed header before each message and closes itself when one breaks off
 * partway, since nothing else marks where the next begins. EditorConnection owns the listening
 * socket, opens it when IsConnected is first asked, and accepts there without waiting. Its Send
 * and BlockUntilReceived ask IsConnected first, so a new tool can take the place of one that has
 * gone.
 */
#include "engine/system/EditorConnection.h"

#include "engine/system/Engine.h"
#include "engine/system/Error.h"
#include "engine/system/Log.h"
#include "engine/system/Service.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace vessen::inline engine {
namespace {

/// A message on the wire: the kind's 16 bytes, the length of the data in 4 bytes, then the data; little-endian.
constexpr size_t HeaderSize = 20;
/// More than any message of a test needs, so that a confused peer cannot make us allocate without bound.
constexpr uint32_t MaximumData = 1 << 20;

sockaddr_un AddressOf(const Path& socket) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = socket.string();
    // The path must fit with its closing zero, so on Linux it has at most 107 bytes.
    if (path.size() >= sizeof(address.sun_path))
        throw Error("(EditorConnection) The socket's path [{}] is too long.", path);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

bool WaitFor(int descriptor, short events, std::chrono::milliseconds timeout) {
    pollfd entry{descriptor, events, 0};
    int ready = 0;
    do
        ready = poll(&entry, 1, static_cast<int>(std::min<int64_t>(timeout.count(), INT32_MAX)));
    while (ready < 0 && errno == EINTR);
    // Also true for a hang-up or an error, which the recv that follows then finds.
    return ready > 0;
}

bool WriteAll(int descriptor, const uint8_t* bytes, size_t size) {
    while (size > 0) {
        // MSG_NOSIGNAL makes a vanished peer a failed call instead of a SIGPIPE, which by default
        // ends the process. A partial write goes on with the rest.
        const ssize_t written = send(descriptor, bytes, size, MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool ReadAll(int descriptor, uint8_t* bytes, size_t size, std::chrono::steady_clock::time_point deadline) {
    while (size > 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // A negative timeout would make poll wait without end; zero still takes what has already
        // arrived.
        if (left.count() < 0 || !WaitFor(descriptor, POLLIN, left))
            return false;
        const ssize_t got = recv(descriptor, bytes, size, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        bytes += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}

// Lowest byte first on any machine: 300 in 4 bytes becomes 44, 1, 0, 0, which GetWord puts
// together again as 44 + 256.
void PutWord(uint8_t* at, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        at[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint64_t GetWord(const uint8_t* at, int bytes) {
    uint64_t value = 0;
    // Widened before the shift, which goes up to 56 bits.
    for (int i = 0; i < bytes; ++i)
        value |= static_cast<uint64_t>(at[i]) << (8 * i);
    return value;
}

}

// The old descriptor leaves in the parameter and is closed with it; assigning an empty
// MessageSocket is how Send and Receive hang up.
MessageSocket& MessageSocket::operator=(MessageSocket other) noexcept {
    std::swap(descriptor, other.descriptor);
    return *this;
}

MessageSocket::~MessageSocket() {
    if (descriptor >= 0)
        close(descriptor);
}

MessageSocket MessageSocket::Connect(const Path& socketPath) {
    const sockaddr_un address = AddressOf(socketPath);
    // Owned before connect is tried, so that a failure closes it.
    MessageSocket end(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!end || connect(end.descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
        throw Error("(EditorConnection) Nothing listens at [{}]: {}", socketPath.string(), std::strerror(errno));
    return end;
}

bool MessageSocket::Send(const Guid& kind, std::span<const uint8_t> data) {
    if (descriptor < 0)
        return false;
    std::array<uint8_t, HeaderSize> header{};
    PutWord(header.data(), kind.High, 8);
    PutWord(header.data() + 8, kind.Low, 8);
    PutWord(header.data() + 16, data.size(), 4);
    // Empty data sends the header alone. After a failure the peer may hold half a message, so the
    // link is given up.
    if (WriteAll(descriptor, header.data(), header.size()) && WriteAll(descriptor, data.data(), data.size()))
        return true;
    *this = MessageSocket();
    return false;
}

std::optional<MessageSocket::Message> MessageSocket::Receive(std::chrono::milliseconds timeout) {
    if (descriptor < 0 || !WaitFor(descriptor, POLLIN, timeout))
        return std::nullopt;
    // Once a message has begun, the rest of it is owed within a second.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    std::array<uint8_t, HeaderSize> header{};
    Message message;
    if (ReadAll(descriptor, header.data(), header.size(), deadline)) {
        message.Kind = {GetWord(header.data(), 8), GetWord(header.data() + 8, 8)};
        const auto size = static_cast<uint32_t>(GetWord(header.data() + 16, 4));
        // Checked before allocating. A refused length or a broken read leaves the rest of the
        // message in the stream, where the next header could not be found, so the link is closed.
        if (size <= MaximumData) {
            message.Data.resize(size);
            if (ReadAll(descriptor, message.Data.data(), size, deadline))
                return message;
        }
    }
    *this = MessageSocket();
    return std::nullopt;
}

EditorConnection::~EditorConnection() {
    if (listener < 0)
        return;
    close(listener);
    std::error_code ignored;
    // SocketPath asks Engine::Current, so a listening connection must be destroyed while the
    // engine is still registered.
    std::filesystem::remove(SocketPath(), ignored);
}

EditorConnection& EditorConnection::Get() {
    return Service<EditorConnection>();
}

Path EditorConnection::SocketPath() {
    return SocketPath(Engine::Current().Config().DataFolder);
}

void EditorConnection::Listen() {
    const Path path = SocketPath();
    std::filesystem::create_directories(path.parent_path());
    std::error_code ignored;
    // bind refuses a name that exists, such as a socket left behind by a run that crashed.
    std::filesystem::remove(path, ignored);
    const sockaddr_un address = AddressOf(path);
    listener = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // Made without any access for others, and so never open to them even for a moment.
    const mode_t before = umask(0077);
    const bool bound =
        listener >= 0 && bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    // The mask belongs to the whole process, so it is put back as soon as bind has made the file.
    umask(before);
    if (!bound || listen(listener, 1) != 0) {
        Log::Error("(EditorConnection) Could not listen at [{}]: {}", path.string(), std::strerror(errno));
        if (listener >= 0)
            close(listener);
        // Lets the next IsConnected try again.
        listener = -1;
        return;
    }
    Log::Info("(EditorConnection) Listening at [{}]", path.string());
}

bool EditorConnection::IsConnected() {
    // A tool that has gone still counts as connected until a Send or Receive fails.
    if (tool)
        return true;
    if (listener < 0)
        Listen();
    if (listener < 0)
        return false;
    // The listener does not block, so this returns at once when nobody waits.
    const int accepted = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (accepted < 0)
        return false;
    ucred peer{};
    socklen_t size = sizeof(peer);
    if (getsockopt(accepted, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != getuid()) {
        Log::Warning("(EditorConnection) Refused a tool of another user.");
        // No MessageSocket owns the descriptor yet, so it is closed by hand.
        close(accepted);
        return false;
    }
    tool = MessageSocket(accepted);
    return true;
}

void EditorConnection::Send(const Guid& kind, std::span<const uint8_t> data) {
    if (IsConnected())
        tool.Send(kind, data);
}

std::optional<std::vector<uint8_t>> EditorConnection::BlockUntilReceived(const Guid& kind,
                                                                         std::chrono::milliseconds timeout) {
    // One deadline for the whole call: with five seconds given, a message of another kind after
    // three leaves two. A message begun just before the end may still take its own second.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Ends at once when no tool is there; after a hang-up, a waiting tool is accepted and heard
    // for the time left.
    while (IsConnected()) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return std::nullopt;
        if (std::optional<MessageSocket::Message> message = tool.Receive(left); message && message->Kind == kind)
            return std::move(message->Data);
    }
    return std::nullopt;
}

}
