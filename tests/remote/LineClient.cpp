#include "LineClient.h"

#include <QCoreApplication>

#include <cctype>

namespace remote_test {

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
    std::string keyword = line.substr(0, line.find(' '));
    for (char& c : keyword) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if ((keyword == "QUERY" || keyword == "NAMES") && first->starts_with("OK ")) {
        const int count = std::stoi(first->substr(3));
        for (int i = 0; i < count; ++i)
            if (const auto next = ReadLine()) answer.push_back(*next);
    }
    return answer;
}

bool LineClient::WaitClosed(std::chrono::milliseconds limit)
{
    return PumpUntil([this] { return socket.state() == QAbstractSocket::UnconnectedState; }, limit);
}

}  // namespace remote_test
