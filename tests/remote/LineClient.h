#pragma once
// A remote-control client for the tests, on the test's own thread: every
// wait runs the event loop, so the panel's server answers meanwhile.

#include <QHostAddress>
#include <QTcpSocket>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace remote_test {

using namespace std::chrono_literals;

// Runs the event loop until done() holds or the time is up; done()'s last answer.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 3s);
// Runs the event loop for the whole time.
void PumpFor(std::chrono::milliseconds time);

class LineClient {
public:
    explicit LineClient(quint16 port, const QHostAddress& address = QHostAddress(QHostAddress::LocalHost));

    bool Connected() const { return socket.state() == QAbstractSocket::ConnectedState; }
    void Send(const std::string& bytes);
    // The next line without its LF; none when none came in time.
    std::optional<std::string> ReadLine(std::chrono::milliseconds limit = 3s);
    // Sends the line with LF and reads the answer: one line, for an
    // "OK <n>" to QUERY or NAMES the n lines after it, and for ROUTES every
    // line up to its OK.
    std::vector<std::string> Request(const std::string& line);
    // Whether the server closed the connection in time.
    bool WaitClosed(std::chrono::milliseconds limit = 3s);

    QTcpSocket socket;
};

// A client on a plain socket, for what QTcpSocket cannot do: close only its
// sending side, keep a small receive buffer and never read, or read to EOF.
class RawClient {
public:
    // receiveBuffer: SO_RCVBUF before connecting; 0 keeps the system's.
    explicit RawClient(quint16 port, int receiveBuffer = 0);
    ~RawClient();
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    // Sends what the socket takes now, running the event loop until all is
    // taken or the time is up; the bytes sent.
    std::size_t Send(const std::string& bytes, std::chrono::milliseconds limit = 3s);
    void ShutdownWrite();
    // Everything until the server closes (or resets) the connection; none
    // when it has not closed in time.
    std::optional<std::string> ReadToEnd(std::chrono::milliseconds limit = 5s);
    // Whether the server has closed: a read sees EOF or a reset (what came
    // before is dropped).
    bool WaitClosed(std::chrono::milliseconds limit = 3s);

private:
    int fd;
};

}  // namespace remote_test
