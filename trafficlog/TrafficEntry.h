#pragma once
// One entry of the traffic log: what crossed the serial line (or happened to
// it) and when, with the texts the window, the clipboard and the log files
// show for it.

#include <QByteArray>
#include <QString>

enum class TrafficKind {
    Sent,         // a command the port took
    Refused,      // a command the port refused (closed, or its writer ended)
    Received,     // one receive event of the component
    LineError,    // value: the CE_* flags of a line error
    ModemChange,  // value: the modem event (carrier, ring)
    HangUp,       // the component's workers asked to hang up
    LinkUp,       // the line came back
    LinkDown,     // the line went away
    SettingsReopen,  // the line closed on purpose: confirmed settings reopen the port
    RemoteNotice,    // text: a client the remote control refused (a web page, a wrong token)
};

struct TrafficEntry {
    qint64 msecsSinceEpoch = 0;
    TrafficKind kind = TrafficKind::Sent;
    QByteArray bytes;  // Sent, Refused, Received
    quint32 value = 0;  // LineError, ModemChange
    QString text = {};  // RemoteNotice
};

// "发送", "接收", ...: the direction column.
QString DirectionText(TrafficKind kind);

// The bytes as code page 936 text, every control byte by its name in angle
// brackets ("<CR>", "<XOFF>", "<NUL>"), so that nothing on the line is hidden
// and the text stays on one line.
QString BytesAsText(const QByteArray& bytes);
// "4D 53 57": upper-case pairs, one blank between them.
QString BytesAsHex(const QByteArray& bytes);

// The content column: the bytes as text, or what an event means.
QString ContentText(const TrafficEntry& entry);

// Local time with milliseconds, "HH:mm:ss.zzz" (withDate: "yyyy-MM-dd " first).
QString TimeText(qint64 msecsSinceEpoch, bool withDate);

// One line of a log file or of a copy, without its line end: date and time,
// direction, content and hexadecimal bytes, separated by tabs (a tab never
// occurs inside them: control bytes are named).
QString EntryLine(const TrafficEntry& entry);

// The line of a log file that stands for entries that could not be written
// to it, in the same four fields.
QString LostEntriesLine(qint64 msecsSinceEpoch, quint64 count);
