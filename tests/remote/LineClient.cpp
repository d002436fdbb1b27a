/*
 * Implements the test clients. PumpUntil drives the Qt event loop in short slices so the
 * in-process server runs while a client waits. LineClient wraps a QTcpSocket, reads LF-ended lines
 * and gathers multi-line answers by keyword. RawClient works on a non-blocking POSIX socket for
 * sends that may stall, half-closes and reads to end of stream.
 */
#include "LineClient.h"

#include <QCoreApplication>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <stdexcept>

namespace remote_test {

// Checks done() before each slice of at most 5 ms of events. When time is up it asks done() once
// more, so a condition met in the last slice still counts.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return done();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void PumpFor(std::chrono::milliseconds time)
{
    // A condition that never holds makes the wait last the whole time.
    PumpUntil([] { return false; }, time);
}

LineClient::LineClient(quint16 port, const QHostAddress& address)
{
    socket.connectToHost(address, port);
    // A server that refuses closes at once: connected, or closed again.
    PumpUntil([this] { return Connected() || socket.state() == QAbstractSocket::UnconnectedState; });
}

void LineClient::Send(const std::string& bytes)
{
    socket.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

std::optional<std::string> LineClient::ReadLine(std::chrono::milliseconds limit)
{
    // canReadLine means a whole line has arrived, so the text readLine returns ends in the LF, and
    // pop_back removes exactly that byte.
    if (!PumpUntil([this] { return socket.canReadLine(); }, limit)) return std::nullopt;
    std::string line = socket.readLine().toStdString();
    line.pop_back();
    return line;
}

std::vector<std::string> LineClient::Request(const std::string& line)
{
    Send(line + "\n");
    std::vector<std::string> answer;
    const std::optional<std::string> first = ReadLine();
    if (!first) return answer;
    answer.push_back(*first);
    // The keyword is the text before the first blank, upper-cased, so "query" is treated like
    // "QUERY".
    std::string keyword = line.substr(0, line.find(' '));
    for (char& c : keyword) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if ((keyword == "QUERY" || keyword == "NAMES") && first->starts_with("OK ")) {
        // The count follows "OK ", so "OK 3" reads three more lines. A line that does not come in
        // time is skipped rather than stopping the loop.
        const int count = std::stoi(first->substr(3));
        for (int i = 0; i < count; ++i)
            if (const auto next = ReadLine()) answer.push_back(*next);
    }
    // ROUTES: its lines, then OK.
    while (keyword == "ROUTES" && answer.back() != "OK" && !answer.back().starts_with("ERR "))
        if (const auto next = ReadLine()) answer.push_back(*next);
        else break;
    return answer;
}

bool LineClient::WaitClosed(std::chrono::milliseconds limit)
{
    return PumpUntil([this] { return socket.state() == QAbstractSocket::UnconnectedState; }, limit);
}

RawClient::RawClient(quint16 port, int receiveBuffer) : fd(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0))
{
    // The receive buffer is set before connecting; a size of zero or less keeps the system's.
    if (receiveBuffer > 0) ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // On a non-blocking socket EINPROGRESS means the connection is still under way, not failed;
    // the 20 ms of events then let the server accept it.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 && errno != EINPROGRESS)
        throw std::runtime_error("cannot connect");
    PumpFor(std::chrono::milliseconds(20));  // accepted meanwhile
}

RawClient::~RawClient() { ::close(fd); }

std::size_t RawClient::Send(const std::string& bytes, std::chrono::milliseconds limit)
{
    std::size_t sent = 0;
    PumpUntil(
        [&] {
            // MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE. EAGAIN means the buffers are
            // full, so pumping and retrying go on, while any other error ends the wait with the
            // count sent so far.
            const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0) sent += static_cast<std::size_t>(n);
            return sent == bytes.size() || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
        },
        limit);
    return sent;
}

void RawClient::ShutdownWrite() { ::shutdown(fd, SHUT_WR); }

std::optional<std::string> RawClient::ReadToEnd(std::chrono::milliseconds limit)
{
    std::string bytes;
    bool ended = false;
    PumpUntil(
        [&] {
            char chunk[4096];
            ssize_t n;
            while ((n = ::recv(fd, chunk, sizeof chunk, MSG_DONTWAIT)) > 0) bytes.append(chunk, static_cast<std::size_t>(n));
            ended = n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
            return ended;
        },
        limit);
    if (!ended) return std::nullopt;
    return bytes;
}

// Only whether the end came matters; the bytes read are dropped.
bool RawClient::WaitClosed(std::chrono::milliseconds limit) { return ReadToEnd(limit).has_value(); }

}  // namespace remote_test
