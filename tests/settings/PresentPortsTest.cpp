// The port listing's own naming, run against a temporary folder standing in
// for /dev/serial/by-id and ports found as QSerialPortInfo reports them.

#include "window/PresentPorts.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// What the listing reads of a QSerialPortInfo.
struct FoundPort {
    QString location, kernelName, maker, product;
    QString systemLocation() const { return location; }
    QString portName() const { return kernelName; }
    QString manufacturer() const { return maker; }
    QString description() const { return product; }
};

TEST(PresentPortsTest, PortsAreNamedByTheirFirstStableLink)
{
    QTemporaryDir byId;
    QTemporaryDir devices;
    const QString adapter = devices.filePath("ttyUSB0");
    const QString uart = devices.filePath("ttyACM0");
    for (const QString& device : {adapter, uart}) {
        QFile file(device);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Two links to one adapter (udev's by-id and a second one); a link to an
    // adapter that is gone.
    const QString first = byId.filePath("usb-FTDI_FT232R_USB_UART_A10K1234-if00-port0");
    ASSERT_TRUE(QFile::link(adapter, byId.filePath("usb-FTDI_FT232R_USB_UART_A10K1234-if00-port1")));
    ASSERT_TRUE(QFile::link(adapter, first));
    ASSERT_TRUE(QFile::link(devices.filePath("gone"), byId.filePath("usb-Prolific_PL2303-if00-port0")));

    const QList<FoundPort> found = {
        {adapter, "ttyUSB0", "FTDI", "FT232R USB UART"},
        {uart, "ttyACM0", "", "CDC ACM"},
        {"/dev/ttyS3", "ttyS3", "", ""},
    };
    const std::vector<PresentPort> ports = NamedPorts(found, byId.path());
    ASSERT_EQ(ports.size(), 3u);
    EXPECT_EQ(ports[0].name, first);
    EXPECT_EQ(ports[0].kernelName, "ttyUSB0");
    EXPECT_EQ(ports[0].manufacturer, "FTDI");
    EXPECT_EQ(ports[0].product, "FT232R USB UART");
    EXPECT_EQ(ports[1].name, uart);
    EXPECT_EQ(ports[1].manufacturer, "");
    EXPECT_EQ(ports[1].product, "CDC ACM");
    EXPECT_EQ(ports[2].name, "/dev/ttyS3");

    // Without the folder (no adapter ever plugged in) every port keeps its path.
    EXPECT_EQ(NamedPorts(found, byId.filePath("missing"))[0].name, adapter);
}

}  // namespace
