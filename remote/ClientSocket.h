#pragma once
// One accepted TCP connection on its own descriptor, driven by the event
// loop. Unlike QTcpSocket it goes on writing after the client has closed
// its sending side, so that a client that sends its requests and then its
// end of input still gets every answer; and it tells how much of what was
// written the kernel has not yet taken (the client is not reading).

#include "ClientInput.h"

#include "sim/UniqueFd.h"

#include <QHostAddress>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <chrono>
#include <string>
#include <string_view>

namespace remote {

class ClientSocket : public QObject {
    Q_OBJECT

public:
    // Takes the connected descriptor over.
    ClientSocket(sim::UniqueFd descriptor, QObject* parent);
    ~ClientSocket() override;
    ClientSocket(const ClientSocket&) = delete;
    ClientSocket& operator=(const ClientSocket&) = delete;

    const QHostAddress& PeerAddress() const { return peer; }
    // Moves what has come into input, as far as it has room, and the end of
    // the client's input when it is reached. The number of bytes moved.
    std::size_t ReadInto(ClientInput& input);
    // Whether readable() may come: off while the input is not taken.
    void SetReading(bool on);
    void Write(std::string_view bytes);
    // Written here, not yet taken by the kernel.
    std::size_t Unsent() const { return outgoing.size(); }
    // Sends what is left, ends the sending side and waits for the client to
    // close; after grace the connection is cut whatever is left.
    void CloseAfterSending(std::chrono::milliseconds grace);

signals:
    void readable();
    // Some unsent bytes went to the kernel.
    void sent();
    // The connection is over (closed by both ends, reset, or cut); once.
    void closed();

private:
    void Flush();
    void Discard();
    void Cut();

    sim::UniqueFd fd;  // first: closed after the notifiers on it are gone
    QHostAddress peer;
    QSocketNotifier readNotifier;
    QSocketNotifier writeNotifier;
    QTimer grace;
    std::string outgoing;
    bool closing = false;
    bool inputEnded = false;
    bool over = false;
};

}  // namespace remote
