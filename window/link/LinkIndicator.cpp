/*
 * Shows the LinkKeeper's state on the bottom strip. Each changed signal runs Show, which rewrites
 * the port label's text and tool tip and the lamp's colour, mark and tool tip. The lamp is a
 * sibling of the port label placed just left of it, while the indicator itself is a child of the
 * label and goes with it.
 */
#include "LinkIndicator.h"

#include "LinkKeeper.h"
#include "PortNames.h"

#include <QCoreApplication>
#include <QLabel>

namespace {

constexpr int LampSize = 12;

QString LampStyle(LinkKeeper::State state)
{
    // Closed, the remaining state, falls through to grey.
    const char* colour = state == LinkKeeper::State::Up         ? "rgb(40,200,80)"
                         : state == LinkKeeper::State::Retrying ? "rgb(230,50,40)"
                                                                : "rgb(150,150,150)";
    // A radius of half the 12-pixel size, 6px, makes the square lamp round.
    return QStringLiteral("QLabel { background: %1; border: 1px solid rgb(235,235,235); border-radius: %2px;"
                          " color: white; font: bold 9px; }")
        .arg(QLatin1String(colour))
        .arg(LampSize / 2);
}

}  // namespace

LinkIndicator::LinkIndicator(LinkKeeper& keeper, QLabel& portLabel)
    : QObject(&portLabel), keeper_(keeper), portLabel_(portLabel), lamp_(new QLabel(portLabel.parentWidget()))
{
    lamp_->setObjectName(QStringLiteral("linkLamp"));
    lamp_->setAlignment(Qt::AlignCenter);
    // Centred on the label's text line, in the gap between the strip's edge and the label.
    const QRect label = portLabel.geometry();
    // For a label whose left edge is 100 and centre y is 20, the lamp sits at x 84, y 15, 12 by
    // 12.
    lamp_->setGeometry(label.left() - LampSize - 4, label.center().y() - LampSize / 2 + 1, LampSize, LampSize);
    lamp_->hide();  // nothing to say before the first connect
    // Show runs only on changed, so the lamp stays hidden until the keeper first reports.
    connect(&keeper, &LinkKeeper::changed, this, &LinkIndicator::Show);
}

QString LinkIndicator::StateText() const
{
    switch (keeper_.state()) {
    case LinkKeeper::State::Up:
        return QCoreApplication::translate("LinkIndicator", "线路已连接");
    case LinkKeeper::State::Retrying:
        // The retry text tells a hang-up apart from a port that would not open.
        return keeper_.cause() == LinkKeeper::Cause::HungUp
                   ? QCoreApplication::translate("LinkIndicator", "线路已断开(设备被拔出或断电),每秒自动重新打开串口")
                   : QCoreApplication::translate("LinkIndicator", "串口打不开,每秒自动重试");
    case LinkKeeper::State::Closed:
        break;
    }
    // Closed with cause OpenFailed comes only from an empty port name; otherwise no connect has
    // opened a port yet.
    return keeper_.cause() == LinkKeeper::Cause::OpenFailed ? QCoreApplication::translate("LinkIndicator", "未设置串口")
                                                            : QCoreApplication::translate("LinkIndicator", "串口未打开");
}

void LinkIndicator::Show()
{
    const std::string& name = keeper_.portName();
    const QString device = ResolvedDevicePath(name);
    // A name that resolves nowhere and is unchanged keeps the earlier short name, so the label
    // still shows the kernel name after the adapter is pulled.
    if (!device.isEmpty() || name != shownFor_) {
        shown_ = ShownPortName(name);
        shownFor_ = name;
    }
    portLabel_.setText(QCoreApplication::translate("LinkIndicator", "通讯口:") + shown_);

    QStringList lines{StateText()};
    // The lost count and last lost command appear only after at least one command was refused
    // since the line came up.
    if (keeper_.lostCommands() > 0)
        lines << QCoreApplication::translate("LinkIndicator", "断线期间%1条命令未发送,不会补发;最后一条:%2")
                     .arg(keeper_.lostCommands())
                     .arg(QString::fromStdString(keeper_.lastLostCommand()));
    lamp_->setToolTip(lines.join(QLatin1Char('\n')));

    QStringList port{QCoreApplication::translate("LinkIndicator", "串口:") + QString::fromStdString(name)};
    // The device line is added only when the name is a link, such as one under /dev/serial/by-id.
    if (!device.isEmpty() && device != QString::fromStdString(name)) port << QCoreApplication::translate("LinkIndicator", "设备:") + device;
    portLabel_.setToolTip((port + lines).join(QLatin1Char('\n')));

    lamp_->setStyleSheet(LampStyle(keeper_.state()));
    // The "!" disappears when the line comes up, since that resets the lost count to zero.
    lamp_->setText(keeper_.lostCommands() > 0 ? QStringLiteral("!") : QString());
    lamp_->show();
}
