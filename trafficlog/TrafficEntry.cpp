/*
 * Turns traffic entries into the text that the window shows and the log file takes: each kind gets
 * a direction word and a content text, and payload bytes appear twice, as code page 936 text with
 * control bytes named in angle brackets and as spaced upper-case hex. EntryLine joins time with
 * date, direction, content and hex with tabs, and LostEntriesLine keeps the same columns for the
 * line that reports entries missing from the file. Line errors and modem events show their raw
 * value followed by the names of the flags set in it.
 */
#include "TrafficEntry.h"

#include "protocol/Cp936.h"
#include "serial/CommNotifications.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QStringList>

namespace {

// Names of the control bytes 0x00 to 0x1F; 0x11 and 0x13 carry the names of
// their role on this line (XON/XOFF flow control).
constexpr const char* kControlNames[32] = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT",  "LF",   "VT",  "FF",  "CR",  "SO",  "SI",
    "DLE", "XON", "DC2", "XOFF", "DC4", "NAK", "SYN", "ETB", "CAN", "EM", "SUB", "ESC", "FS", "GS", "RS", "US"};

bool IsControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

// Only called for bytes that IsControl accepts, so the table index stays below 32; 0x7F is the one
// control byte outside the table and is named DEL.
QString ControlName(unsigned char byte)
{
    return QLatin1Char('<') + QLatin1String(byte == 0x7F ? "DEL" : kControlNames[byte]) + QLatin1Char('>');
}

QString LineErrorText(quint32 flags)
{
    static constexpr struct {
        quint32 flag;
        const char* name;
    } kFlags[] = {{CE_RXOVER, QT_TRANSLATE_NOOP("TrafficEntry", "接收缓冲区溢出")},
                  {CE_OVERRUN, QT_TRANSLATE_NOOP("TrafficEntry", "数据溢出")},
                  {CE_RXPARITY, QT_TRANSLATE_NOOP("TrafficEntry", "奇偶校验错误")},
                  {CE_FRAME, QT_TRANSLATE_NOOP("TrafficEntry", "帧错误")},
                  {CE_BREAK, QT_TRANSLATE_NOOP("TrafficEntry", "线路中断")}};
    QStringList names;
    for (const auto& [flag, name] : kFlags)
        if (flags & flag) names << QCoreApplication::translate("TrafficEntry", name);
    // The flags appear as four zero-padded lower-case hex digits, so a value of 26 shows as 001a;
    // set bits with no name still show in the hex, and with no named bit the parenthesis is left
    // out.
    return QCoreApplication::translate("TrafficEntry", "线路错误 0x%1%2")
        .arg(flags, 4, 16, QLatin1Char('0'))
        .arg(names.isEmpty() ? QString() : " (" + names.join(QCoreApplication::translate("TrafficEntry", "、")) + ")");
}

QString ModemText(quint32 event)
{
    QStringList names;
    if (event & ModemCarrierChanged) names << QCoreApplication::translate("TrafficEntry", "载波检测变化");
    if (event & ModemRing) names << QCoreApplication::translate("TrafficEntry", "振铃");
    // Unlike line errors, the event value is shown in decimal.
    return QCoreApplication::translate("TrafficEntry", "调制解调器状态 %1%2").arg(event).arg(names.isEmpty() ? QString() : " (" + names.join(QCoreApplication::translate("TrafficEntry", "、")) + ")");
}

}  // namespace

QString DirectionText(TrafficKind kind)
{
    switch (kind) {
    case TrafficKind::Sent: return QCoreApplication::translate("TrafficEntry", "发送");
    case TrafficKind::Refused: return QCoreApplication::translate("TrafficEntry", "未发出");
    case TrafficKind::Received: return QCoreApplication::translate("TrafficEntry", "接收");
    case TrafficKind::LineError:
    case TrafficKind::ModemChange: return QCoreApplication::translate("TrafficEntry", "线路");
    case TrafficKind::HangUp: return QCoreApplication::translate("TrafficEntry", "挂断");
    case TrafficKind::LinkUp:
    case TrafficKind::LinkDown:
    case TrafficKind::SettingsReopen: return QCoreApplication::translate("TrafficEntry", "连接");
    case TrafficKind::RemoteNotice: return QCoreApplication::translate("TrafficEntry", "远程");
    }
    // Reached only for a value outside the listed kinds, which gets an empty direction.
    return {};
}

QString BytesAsText(const QByteArray& bytes)
{
    // Control bytes are never part of a two-byte character of code page 936
    // (its second bytes start at 0x40), so the runs between them decode alone.
    QString text;
    qsizetype runStart = 0;
    // Decodes bytes from runStart up to end; an empty run, as between two adjacent control bytes,
    // adds nothing.
    const auto flushRun = [&](qsizetype end) {
        if (end > runStart)
            text += QString::fromStdString(
                protocol::Cp936ToUtf8(std::string_view(bytes.constData() + runStart, std::size_t(end - runStart))));
    };
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (!IsControl(byte)) continue;
        flushRun(i);
        text += ControlName(byte);
        // For "AB\r\n": at i = 2 the run "AB" is decoded and <CR> added, then <LF> follows with an
        // empty run between, and the final flush adds nothing, giving "AB<CR><LF>".
        runStart = i + 1;
    }
    flushRun(bytes.size());
    return text;
}

// "GETID" becomes "47 45 54 49 44".
QString BytesAsHex(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex(' ').toUpper()); }

QString ContentText(const TrafficEntry& entry)
{
    switch (entry.kind) {
    case TrafficKind::Sent:
    case TrafficKind::Refused:
    case TrafficKind::Received: return BytesAsText(entry.bytes);
    case TrafficKind::LineError: return LineErrorText(entry.value);
    case TrafficKind::ModemChange: return ModemText(entry.value);
    case TrafficKind::HangUp: return QCoreApplication::translate("TrafficEntry", "串口读写失败,收发已停止");
    case TrafficKind::LinkUp: return QCoreApplication::translate("TrafficEntry", "串口已连接");
    case TrafficKind::LinkDown: return QCoreApplication::translate("TrafficEntry", "串口连接已断开");
    case TrafficKind::SettingsReopen: return QCoreApplication::translate("TrafficEntry", "基本设置已确认,串口关闭后重新打开");
    case TrafficKind::RemoteNotice: return entry.text;
    }
    return {};
}

QString TimeText(qint64 msecsSinceEpoch, bool withDate)
{
    return QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch)
        .toString(withDate ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz") : QStringLiteral("HH:mm:ss.zzz"));
}

QString EntryLine(const TrafficEntry& entry)
{
    // The hex column comes from bytes for every kind, so kinds without payload end with an empty
    // last column after the tab.
    return TimeText(entry.msecsSinceEpoch, true) + '\t' + DirectionText(entry.kind) + '\t' + ContentText(entry) + '\t' +
           BytesAsHex(entry.bytes);
}

QString LostEntriesLine(qint64 msecsSinceEpoch, quint64 count)
{
    // The text ends with a tab, leaving the hex column present but empty, so the line splits into
    // the same columns as an entry line.
    return TimeText(msecsSinceEpoch, true) + QCoreApplication::translate("TrafficEntry", "\t记录\t此前有 %1 条记录未能写入本文件\t").arg(count);
}
