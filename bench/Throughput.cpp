// 3. 64 MiB of numbered records pushed through the master as fast as it
// takes them, XOFF and XON sent by the peer half-way, every byte checked.

#include "MainThreadWait.h"
#include "Measures.h"

#include "sim/PtyPair.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <thread>

namespace bench {
namespace {

// The total is a whole number of chunks (1024 of 64 KiB), so the writer loop always writes full
// chunks and ends exactly at total.
constexpr std::size_t total = 64u << 20;
constexpr std::size_t chunk = 64u << 10;

// Records "000000000000042 ": digits and spaces only, so no byte of the
// stream is a flow control character or changed by the line.
const std::string& Stream()
{
    // The stream is built once on first use and shared by every side. Each 16-byte record is its
    // index in 15 zero-padded digits plus a space, so record 42 starts at byte 672.
    static const std::string stream = [] {
        std::string s(total, ' ');
        char record[17];
        for (std::size_t at = 0; at < total; at += 16) {
            // snprintf writes 16 characters and a terminator, hence the 17-byte buffer. Only the
            // 16 characters are copied, so no NUL enters the stream.
            std::snprintf(record, sizeof record, "%015zu ", at / 16);
            std::memcpy(&s[at], record, 16);
        }
        return s;
    }();
    return stream;
}

// Writes unless asked to stop; false when stopped.
bool WriteUnlessStopped(int fd, const char* bytes, std::size_t count, const std::stop_token& stop)
{
    while (count > 0) {
        if (stop.stop_requested())
            return false;
        // The master is non-blocking, so a full line makes write fail instead of blocking. poll
        // then waits up to 50 ms for room, and the loop checks the stop token before every retry.
        const ssize_t n = ::write(fd, bytes, count);
        if (n < 0) {
            pollfd writable{fd, POLLOUT, 0};
            ::poll(&writable, 1, 50);
            continue;
        }
        bytes += n;
        count -= std::size_t(n);
    }
    return true;
}

}  // namespace

std::vector<Row> Throughput(const Side& side)
{
    const std::string measure = "3 throughput: 64 KiB pieces";
    const std::string& stream = Stream();
    sim::PtyPair pty(sim::PtyPair::Slave::Release);
    auto port = side.make();

    Flag complete;
    std::atomic<std::size_t> received{0};
    std::atomic<std::size_t> wrong{0};
    std::vector<Clock::time_point> chunkDone;
    chunkDone.reserve(total / chunk);
    // The delivered bytes are compared with the stream at the running offset, and a mismatch or
    // bytes past the total count as one wrong delivery. A stamp is taken when a delivery crosses a
    // 64 KiB boundary: at 60000 with count 10000 it reaches 70000, which lies in chunk 1, so it is
    // stamped.
    port->onData = [&](const char* bytes, std::size_t count) {
        const std::size_t at = received;
        const std::size_t fits = at < total ? std::min(count, total - at) : 0;
        if (count > fits || std::memcmp(bytes, stream.data() + at, fits) != 0)
            ++wrong;
        if ((at + count) / chunk > at / chunk)
            chunkDone.push_back(Clock::now());
        received = at + count;
        if (received >= total)
            complete.Raise();
    };
    port->Open(pty.SlavePath());
    // The port's own start-up work settles before the clock starts.
    IdleEventsFor(std::chrono::milliseconds(50));

    const auto start = Clock::now();
    ::fcntl(pty.MasterFd(), F_SETFL, ::fcntl(pty.MasterFd(), F_GETFL) | O_NONBLOCK);
    std::jthread peer([&](std::stop_token stop) {
        const int master = pty.MasterFd();
        for (std::size_t at = 0; at < total; at += chunk) {
            // Half-way, the peer sends XOFF and 2 ms later XON, while the data never contains
            // either byte.
            if (at == total / 2) {
                WriteUnlessStopped(master, "\x13", 1, stop);
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                WriteUnlessStopped(master, "\x11", 1, stop);
            }
            if (!WriteUnlessStopped(master, stream.data() + at, chunk, stop))
                return;
        }
    });
    // Waits as long as bytes keep coming.
    for (std::size_t seen = 0; !complete.IsRaised();) {
        // The wait goes on in 3 s windows as long as bytes keep arriving. A window with no new
        // bytes ends it as a stall.
        WaitFor(complete, std::chrono::milliseconds(3000));
        if (received == seen)
            break;
        seen = received;
    }
    const auto end = Clock::now();
    if (!complete.IsRaised()) {
        // The writer is stopped and joined before the port closes, so it stops writing to the
        // master first.
        peer.request_stop();
        peer.join();
        port->Close();
        return {{measure, side.name, "MiB/s", std::nullopt,
                 "stalled after " + std::to_string(received.load()) + " bytes"}};
    }
    peer.join();
    port->Close();

    std::vector<double> rates;
    auto previous = start;
    // The rate of each chunk comes from the gap since the previous stamp, the first from start.
    // For example, 64 KiB in 2 ms is 31.25 MiB/s. Zero gaps are skipped so there is no division by
    // zero.
    for (const auto& done : chunkDone) {
        const double seconds = std::chrono::duration<double>(done - previous).count();
        if (seconds > 0)
            rates.push_back(double(chunk) / (1 << 20) / seconds);
        previous = done;
    }
    const double overall = double(total) / (1 << 20) / std::chrono::duration<double>(end - start).count();
    char note[96];
    std::snprintf(note, sizeof note, "overall %.1f MiB/s, %zu wrong deliveries", overall, wrong.load());
    Row row{measure, side.name, "MiB/s", Summarise(rates, true), note};
    // There is one overall figure, so every field of its summary holds that figure.
    Row whole{"3 throughput: 64 MiB overall", side.name, "MiB/s", Summary{1, overall, overall, overall},
              wrong ? "DATA WRONG" : "every byte in order"};
    return {row, whole};
}

}  // namespace bench
