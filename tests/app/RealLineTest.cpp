// The window over the real serial component on pseudo-terminal pairs: a port
// that goes away and comes back under the same name, as a USB adapter pulled
// and plugged in again, whose by-id link udev points at the new device.

#include "LineSettingsFile.h"

#include "ui_TForm1.h"

#include "modal/ModalSeam.h"
#include "sim/PtyPair.h"
#include "tests/settings/ScriptedSeam.h"
#include "window/TForm1.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The switcher's end of one pair: what the panel wrote, with when each
// read brought it.
class SwitcherEnd {
public:
    SwitcherEnd() : pair(std::make_unique<sim::PtyPair>(sim::PtyPair::Slave::Release)) {}

    const std::string& SlavePath() const { return pair->SlavePath(); }
    void Unplug() { pair->CloseMaster(); }

    // Keeps the window's event loop running until the bytes have arrived
    // (or the limit passed); answers when the last of them was read.
    std::optional<Clock::time_point> WaitFor(const std::string& bytes, std::chrono::milliseconds limit = 3000ms)
    {
        const auto deadline = Clock::now() + limit;
        while (received.find(bytes, consumed) == std::string::npos && Clock::now() < deadline) {
            pollfd entry{pair->MasterFd(), POLLIN, 0};
            if (::poll(&entry, 1, 0) > 0 && (entry.revents & POLLIN)) {
                char buffer[256];
                const ssize_t n = ::read(pair->MasterFd(), buffer, sizeof buffer);
                if (n > 0) received.append(buffer, static_cast<std::size_t>(n));
            } else {
                QTest::qWait(2);
            }
        }
        const std::size_t at = received.find(bytes, consumed);
        if (at == std::string::npos) return std::nullopt;
        consumed = at + bytes.size();
        return Clock::now();
    }

    std::string received;

private:
    std::unique_ptr<sim::PtyPair> pair;
    std::size_t consumed = 0;
};

class RealLine : public ::testing::Test {
protected:
    RealLine() { link = folder.filePath("usb-Velmora_Test_Adapter-if00-port0").toStdString(); }

    // Points the link at a device, replacing the old one in one step, as udev does.
    void PointLinkAt(const std::string& device)
    {
        const QString next = QString::fromStdString(link + ".new");
        QFile::remove(next);
        ASSERT_TRUE(QFile::link(QString::fromStdString(device), next));
        ASSERT_EQ(::rename(next.toLocal8Bit().constData(), link.c_str()), 0);
    }

    std::unique_ptr<TForm1> OpenWindow()
    {
        const std::string exeFolder = folder.path().toStdString() + "/";
        WriteLineSettingsFile(exeFolder, link);
        return std::make_unique<TForm1>(exeFolder);
    }

    static bool WaitUntil(const std::function<bool()>& done) { return QTest::qWaitFor(done, 3000); }

    QTemporaryDir folder;
    std::string link;
    ScriptedSeam seam;
    modal::ScopedSeam seamInPlace{seam};
};

TEST_F(RealLine, PulledAdapterComesBackUnderItsLinkAndGetsTheStartUpQueries)
{
    auto first = std::make_unique<SwitcherEnd>();
    PointLinkAt(first->SlavePath());
    const auto window = OpenWindow();
    ASSERT_TRUE(first->WaitFor("GETID00QUERY00"));
    ASSERT_TRUE(window->IsLineUp());
    QSignalSpy states(&window->panel(), &Panel::linkStateChanged);

    const QString firstLabel = window->ui().Label4->text();
    first->Unplug();
    ASSERT_TRUE(WaitUntil([&] { return !window->IsLineUp(); }));
    EXPECT_EQ(window->ui().Label4->text(), firstLabel);  // the port it was, while its link leads nowhere
    QTest::qWait(1200);  // a retry or more finds nothing under the link

    SwitcherEnd second;
    PointLinkAt(second.SlavePath());
    const auto id = second.WaitFor("GETID");
    ASSERT_TRUE(id);
    const auto status = second.WaitFor("00QUERY00");
    ASSERT_TRUE(status);
    EXPECT_GE(*status - *id, 300ms - 20ms);  // read times: the write of GETID may have been read late
    EXPECT_EQ(second.received, "GETID00QUERY00");

    // The operator's next command reaches the new line.
    window->ui().RzBmpButton5->click();
    EXPECT_TRUE(second.WaitFor("00V01M01"));

    EXPECT_TRUE(window->IsLineUp());
    ASSERT_EQ(states.size(), 2);
    EXPECT_FALSE(states.at(0).at(0).toBool());
    EXPECT_TRUE(states.at(1).at(0).toBool());
    EXPECT_TRUE(seam.boxes.empty());
    // The label names the new device, relative to /dev.
    const QString device = QString::fromStdString(second.SlavePath()).mid(5);
    EXPECT_EQ(window->ui().Label4->text().toStdString(), "通讯口:" + device.toStdString());
}

TEST_F(RealLine, PortNotThereAtStartUpIsOpenedWhenItAppears)
{
    PointLinkAt(folder.filePath("nothing-yet").toStdString());
    const auto window = OpenWindow();
    ASSERT_EQ(seam.boxes.size(), 1u);  // the start-up's warning, once
    EXPECT_FALSE(window->IsLineUp());

    SwitcherEnd end;
    PointLinkAt(end.SlavePath());
    EXPECT_TRUE(end.WaitFor("GETID00QUERY00"));
    EXPECT_TRUE(window->IsLineUp());
    EXPECT_EQ(seam.boxes.size(), 1u);
}

}  // namespace
