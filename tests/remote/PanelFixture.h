#pragma once
// A 16 x 8 panel on COM3 over the stand-in serial line, with its remote
// control server made as the tools menu makes it: before the start-up flow,
// listening on a free port once the window is up.

#include "tests/app/WindowFixture.h"

#include "remote/ControlServer.h"
#include "remote/Performer.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

class RemotePanel : public WindowTest {
public:
    using Lines = std::vector<std::string>;

protected:
    void Start(const remote::ServerLimits& limits = {},
               const QHostAddress& address = QHostAddress(QHostAddress::LocalHost), const QString& token = {},
               std::chrono::milliseconds queryTimeout = std::chrono::seconds(2))
    {
        MakeDatabase({"--port", "COM3", "--inputs", "16", "--outputs", "8"});
        fakecomm::Reset();
        window = std::make_unique<TForm1>(Folder(), nullptr, [&](TForm1& form) {
            performer = new remote::Performer(form.panel(), queryTimeout);
            server = new remote::ControlServer(*performer, &form, limits);
        });
        QString reason;
        ASSERT_TRUE(server->Listen(address, 0, token, &reason)) << reason.toStdString();
        startupSends = fakecomm::SentBytes().size();
    }

    // What went to the line since the start-up's GETID and 00QUERY00.
    Lines Sent() const
    {
        const Lines all = fakecomm::SentBytes();
        return Lines(all.begin() + static_cast<std::ptrdiff_t>(startupSends), all.end());
    }

    // The switcher's bytes, as one receive event of the line.
    void Receive(const std::string& bytes)
    {
        TComm& comm = window->comm();
        comm.OnReceiveData(&comm, bytes.data(), static_cast<std::uint16_t>(bytes.size()));
    }

    std::unique_ptr<TForm1> window;
    remote::Performer* performer = nullptr;
    remote::ControlServer* server = nullptr;
    std::size_t startupSends = 0;
};
