// The peer: Qt's QSerialPort on the main thread, as an application drives it.

#include "BenchPort.h"

#include <QSerialPort>

#include <stdexcept>

namespace bench {
namespace {

// The constructor connects the port's signals to onData and onHangup once. They then fire from the
// event loop that drives the port.
class QtPort : public BenchPort {
public:
    QtPort()
    {
        QObject::connect(&port_, &QSerialPort::readyRead, [this] {
            // readAll takes everything buffered, so each readyRead delivers one chunk; an empty
            // read is not passed on.
            const QByteArray bytes = port_.readAll();
            if (onData && !bytes.isEmpty())
                onData(bytes.constData(), std::size_t(bytes.size()));
        });
        QObject::connect(&port_, &QSerialPort::errorOccurred, [this](QSerialPort::SerialPortError error) {
            // Qt names a vanished line ResourceError or ReadError, by version.
            if ((error == QSerialPort::ResourceError || error == QSerialPort::ReadError) && onHangup)
                onHangup();
        });
    }

    void Open(const std::string& path) override
    {
        port_.setPortName(QString::fromStdString(path));
        // A failed open throws with Qt's error text. The line settings are applied only once the
        // port is open.
        if (!port_.open(QIODevice::ReadWrite))
            throw std::runtime_error("QSerialPort: " + port_.errorString().toStdString());
        port_.setBaudRate(QSerialPort::Baud9600);
        port_.setDataBits(QSerialPort::Data8);
        port_.setParity(QSerialPort::NoParity);
        port_.setStopBits(QSerialPort::OneStop);
        // SoftwareControl is XON/XOFF, the same line the plain port sets up.
        port_.setFlowControl(QSerialPort::SoftwareControl);
    }

    void Close() override { port_.close(); }

    void Send(const char* bytes, std::size_t count) override { port_.write(bytes, qint64(count)); }

private:
    QSerialPort port_;
};

}  // namespace

std::unique_ptr<BenchPort> MakeQtPort() { return std::make_unique<QtPort>(); }

}  // namespace bench
