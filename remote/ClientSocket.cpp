#include "ClientSocket.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace remote {
namespace {

QHostAddress PeerOf(int fd)
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return {};
    return QHostAddress(reinterpret_cast<const sockaddr*>(&address));
}

constexpr int kKernelSendBuffer = 64 * 1024;

bool WouldBlock() { return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR; }

// Reads and drops what has come, at most 64 KiB a call, so that a client that
// keeps sending cannot hold the event loop here. The last recv's result: 0
// at the client's end, -1 (errno) when nothing more is there now, above 0
// when the limit came first.
ssize_t DropSome(int fd)
{
    char sink[4096];
    ssize_t got = 0;
    for (int chunk = 0; chunk < 16 && (got = ::recv(fd, sink, sizeof sink, MSG_DONTWAIT)) > 0; ++chunk) {}
    return got;
}

}  // namespace

ClientSocket::ClientSocket(sim::UniqueFd descriptor, QObject* parent)
    : QObject(parent), fd(std::move(descriptor)), peer(PeerOf(fd.Get())), readNotifier(fd.Get(), QSocketNotifier::Read),
      writeNotifier(fd.Get(), QSocketNotifier::Write)
{
    ::fcntl(fd.Get(), F_SETFL, ::fcntl(fd.Get(), F_GETFL) | O_NONBLOCK);
    // Answers are short lines: a small kernel buffer per client bounds what
    // one that reads nothing holds, and shows soon that it reads nothing.
    const int sendBuffer = kKernelSendBuffer;
    ::setsockopt(fd.Get(), SOL_SOCKET, SO_SNDBUF, &sendBuffer, sizeof sendBuffer);
    writeNotifier.setEnabled(false);
    connect(&readNotifier, &QSocketNotifier::activated, this, [this] {
        if (closing) Discard();
        else emit readable();
    });
    connect(&writeNotifier, &QSocketNotifier::activated, this, &ClientSocket::Flush);
    grace.setSingleShot(true);
    connect(&grace, &QTimer::timeout, this, &ClientSocket::Cut);
}

ClientSocket::~ClientSocket()
{
    readNotifier.setEnabled(false);
    writeNotifier.setEnabled(false);
    // Unread bytes would turn the close into a reset, which may destroy
    // answers the client has not read yet; a client still sending past the
    // limit gets the reset.
    DropSome(fd.Get());
}

std::size_t ClientSocket::ReadInto(ClientInput& input)
{
    std::size_t moved = 0;
    char chunk[kReadAhead];
    while (!over && !inputEnded && input.Room() > 0) {
        const ssize_t got = ::recv(fd.Get(), chunk, input.Room(), MSG_DONTWAIT);
        if (got > 0) {
            moved += input.Append(std::string_view(chunk, static_cast<std::size_t>(got)));
        } else if (got == 0) {
            inputEnded = true;
            input.EndOfInput();
        } else {
            if (!WouldBlock()) Cut();
            break;
        }
    }
    return moved;
}

void ClientSocket::SetReading(bool on)
{
    // After the end of input the descriptor stays readable: listening on
    // would spin.
    if (!closing) readNotifier.setEnabled(on && !inputEnded && !over);
}

void ClientSocket::Write(std::string_view bytes)
{
    if (over || closing) return;
    outgoing.append(bytes);
    Flush();
}

void ClientSocket::Flush()
{
    bool moved = false;
    while (!over && !outgoing.empty()) {
        const ssize_t put = ::send(fd.Get(), outgoing.data(), outgoing.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (put > 0) {
            outgoing.erase(0, static_cast<std::size_t>(put));
            moved = true;
        } else {
            if (!WouldBlock()) return Cut();  // reset by the client: nothing more to send
            break;
        }
    }
    writeNotifier.setEnabled(!over && !outgoing.empty());
    if (closing && outgoing.empty() && !over) {
        ::shutdown(fd.Get(), SHUT_WR);
        if (inputEnded) return Cut();
        readNotifier.setEnabled(true);  // to see the client's end
    }
    if (moved) emit sent();
}

void ClientSocket::CloseAfterSending(std::chrono::milliseconds limit)
{
    if (closing || over) return;
    closing = true;
    readNotifier.setEnabled(false);
    grace.start(limit);
    Flush();
}

void ClientSocket::Discard()
{
    // More than the limit: the descriptor stays readable and brings the rest.
    const ssize_t got = DropSome(fd.Get());
    if (got == 0 || (got < 0 && !WouldBlock())) Cut();
}

void ClientSocket::Cut()
{
    if (over) return;
    over = true;
    readNotifier.setEnabled(false);
    writeNotifier.setEnabled(false);
    grace.stop();
    ::shutdown(fd.Get(), SHUT_RDWR);
    // Told from the event loop: the reader of a signal may be in the middle of a write.
    QMetaObject::invokeMethod(this, &ClientSocket::closed, Qt::QueuedConnection);
}

}  // namespace remote
