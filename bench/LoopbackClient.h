#pragma once
// A blocking client of the panel's remote-control server on loopback.

#include <QCoreApplication>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

namespace bench {

// A blocking loopback client of its own, usable from any thread.
class Client {
public:
    explicit Client(quint16 port) : fd(::socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            throw std::runtime_error("cannot connect to the panel");
    }
    ~Client() { ::close(fd); }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    void Send(const std::string& line) const
    {
        if (::send(fd, line.data(), line.size(), MSG_NOSIGNAL) != ssize_t(line.size()))
            throw std::runtime_error("the panel closed the connection");
    }
    // Blocks until a whole answer line has come.
    std::string Answer()
    {
        std::size_t end;
        while ((end = pending.find('\n')) == std::string::npos) {
            char chunk[256];
            const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0)
                throw std::runtime_error("the panel closed the connection");
            pending.append(chunk, std::size_t(n));
        }
        std::string line = pending.substr(0, end);
        pending.erase(0, end + 1);
        return line;
    }
    // The answer line once it is there, running the event loop meanwhile (the
    // server lives on it); for the main thread.
    std::string AnswerWhileServing()
    {
        while (pending.find('\n') == std::string::npos) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            char chunk[256];
            const ssize_t n = ::recv(fd, chunk, sizeof chunk, MSG_DONTWAIT);
            if (n > 0)
                pending.append(chunk, std::size_t(n));
        }
        return Answer();
    }

private:
    int fd;
    std::string pending;
};

}  // namespace bench
