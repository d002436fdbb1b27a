/*
 * Installs a lambda in each of the TComm's five callbacks, and each appends one LoggedNotification
 * (message code, a value, bytes) to one list in firing order. Count, Received and ChunkSizes all
 * read that list. WaitUntil runs the Qt event loop so the callbacks can fire at all. The lambdas
 * capture this, so the recorder must outlive any callback the TComm still raises.
 */
#include "CommRecorder.h"

#include "serial/CommNotifications.h"

#include <QTest>

#include <algorithm>

CommRecorder::CommRecorder(TComm& Comm)
{
    Comm.OnReceiveData = [this](TComm*, const char* Buffer, std::uint16_t Length) {
        // Reads Buffer[Length], one byte past the counted data; once any block lacks the zero the
        // flag stays false for good.
        zeroTerminated = zeroTerminated && Buffer[Length] == '\0';
        events.push_back({COMM_DATA_RECEIVED, 0, std::string(Buffer, Length)});
    };
    Comm.OnReceiveError = [this](TComm*, std::uint32_t Mask) { events.push_back({COMM_RECEIVE_ERROR, Mask, ""}); };
    Comm.OnModemStateChange = [this](TComm*, std::uint32_t Event) {
        events.push_back({COMM_MODEM_STATE_CHANGE, Event, ""});
    };
    Comm.OnRequestHangup = [this](TComm*) { events.push_back({COMM_REQUEST_HANGUP, 0, ""}); };
    Comm.OnSendDataEmpty = [this](TComm*) { events.push_back({COMM_SEND_DATA_EMPTY, 0, ""}); };
}

std::size_t CommRecorder::Count(std::uint32_t Message) const
{
    return static_cast<std::size_t>(
        std::count_if(events.begin(), events.end(), [&](const auto& Event) { return Event.Message == Message; }));
}

std::string CommRecorder::Received() const
{
    std::string all;
    // Only data events carry bytes, since every other event stores an empty string, so this joins
    // the data blocks in arrival order.
    for (const auto& event : events)
        all += event.Bytes;
    return all;
}

std::vector<std::size_t> CommRecorder::ChunkSizes() const
{
    std::vector<std::size_t> sizes;
    for (const auto& event : events)
        if (event.Message == COMM_DATA_RECEIVED)
            sizes.push_back(event.Bytes.size());
    return sizes;
}

bool CommRecorder::WaitUntil(const std::function<bool()>& Done, std::chrono::milliseconds Limit)
{
    // qWaitFor polls Done while processing events, so Done must read state that those events
    // change.
    return QTest::qWaitFor(Done, static_cast<int>(Limit.count()));
}
