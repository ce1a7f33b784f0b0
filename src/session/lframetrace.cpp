// Frame trace writer and reader.
#include "lframetrace.h"

#include "commandnames.h"
#include "llink.h"
#include "lunitsession.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace {

// The output is space-separated hex pairs, such as "10 02 00". ParseTrace reads it back with
// QByteArray::fromHex, which skips the spaces.
QString Hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' '));
}

}  // namespace

QString LinkStatusName(int code)
{
    namespace s = fx4::linkstatus;
    switch (code) {
    case s::NoReply: return QStringLiteral("no reply");
    case s::PortFailed: return QStringLiteral("port failed");
    case s::CloseTimeout: return QStringLiteral("close time-out");
    case s::WaitFailed: return QStringLiteral("wait failed");
    // Any code other than the four named ones is written as "status N".
    default: return QStringLiteral("status %1").arg(code);
    }
}

LFrameTrace::LFrameTrace(QObject *parent) : QObject(parent)
{
    // The clock runs from construction so Elapsed works before Open, and Open restarts it so "t"
    // counts from the opening.
    m_clock.start();
}

bool LFrameTrace::Open(const QString &path, QString *error, bool replace)
{
    // Any earlier file is closed, and its write error cleared, so a reopened trace writes again.
    // NewOnly makes open fail when the file exists and replace is false.
    m_file.close();
    m_writeError.clear();
    m_file.setFileName(path);
    const QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Text
                                     | (replace ? QIODevice::Truncate : QIODevice::NewOnly);
    if (!m_file.open(mode)) {
        if (error)
            *error = QStringLiteral("cannot write %1: %2").arg(path, m_file.errorString());
        return false;
    }
    m_clock.restart();
    return true;
}

void LFrameTrace::Attach(LUnitSession *session, const QString &tag)
{
    // Each lambda keeps its own copy of the tag. With this as context, the connections go when the
    // trace is destroyed. Written frames are "out" and handled frames are "in"; a unit that stops
    // answering records overdue true.
    connect(session, &LUnitSession::frameWritten, this, [this, tag](const QByteArray &f) { RecordFrame(f, false, tag); });
    connect(session, &LUnitSession::frameHandled, this, [this, tag](const QByteArray &f) { RecordFrame(f, true, tag); });
    connect(session, &LUnitSession::linkStatusReported, this, [this, tag](int code) { RecordStatus(code, tag); });
    connect(session, &LUnitSession::unitAnswering, this, [this, tag](bool answering) { RecordOverdue(!answering, tag); });
}

double LFrameTrace::Elapsed() const
{
    // Nanoseconds are divided by 1e6 to give milliseconds with a fraction.
    return double(m_clock.nsecsElapsed()) / 1e6;
}

QString LFrameTrace::WallTime()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

QByteArray LFrameTrace::FrameLine(double t, const QString &time, const QByteArray &frame, bool fromUnit)
{
    QJsonObject o;
    // "t" is rounded to three decimals (microseconds): 12.34567 ms becomes 12.346.
    o.insert(QStringLiteral("t"), std::round(t * 1000) / 1000);
    o.insert(QStringLiteral("time"), time);
    o.insert(QStringLiteral("dir"), fromUnit ? QStringLiteral("in") : QStringLiteral("out"));
    o.insert(QStringLiteral("bytes"), Hex(frame));
    // The command code is byte 5 of the frame. In "10 02 00 01 02 10 ..." that byte is 0x10, code
    // 16. A frame of five bytes or fewer gets neither code nor name.
    if (frame.size() > 5) {
        const uint8_t code = uint8_t(frame.at(5));
        o.insert(QStringLiteral("code"), int(code));
        o.insert(QStringLiteral("name"), QString::fromStdString(fx4::CommandName(code, fromUnit)));
    }
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

QByteArray LFrameTrace::StatusLine(double t, const QString &time, int code)
{
    QJsonObject o;
    o.insert(QStringLiteral("t"), std::round(t * 1000) / 1000);
    o.insert(QStringLiteral("time"), time);
    o.insert(QStringLiteral("dir"), QStringLiteral("status"));
    o.insert(QStringLiteral("status"), code);
    o.insert(QStringLiteral("name"), LinkStatusName(code));
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

void LFrameTrace::RecordFrame(const QByteArray &frame, bool fromUnit, const QString &tag)
{
    Write(FrameLine(Elapsed(), WallTime(), frame, fromUnit), tag);
}

void LFrameTrace::RecordStatus(int code, const QString &tag)
{
    Write(StatusLine(Elapsed(), WallTime(), code), tag);
}

void LFrameTrace::RecordOverdue(bool overdue, const QString &tag)
{
    QJsonObject o;
    // Overdue lines carry no bytes or code; ParseTrace reads them in its final branch.
    o.insert(QStringLiteral("t"), std::round(Elapsed() * 1000) / 1000);
    o.insert(QStringLiteral("time"), WallTime());
    o.insert(QStringLiteral("dir"), QStringLiteral("overdue"));
    o.insert(QStringLiteral("overdue"), overdue);
    Write(QJsonDocument(o).toJson(QJsonDocument::Compact), tag);
}

void LFrameTrace::Write(QByteArray line, const QString &tag)
{
    // After the first failed write every later line is dropped, so the trace on disk is a clean
    // prefix and WriteError tells why.
    if (!m_file.isOpen() || !m_writeError.isEmpty())
        return;
    if (!tag.isEmpty() && line.endsWith('}')) {
        line.chop(1);
        // The closing brace is cut and the unit field appended. The tag is JSON-escaped by
        // serialising it as a one-element array and stripping the brackets: ["A1"] becomes "A1".
        line += ",\"unit\":" + QJsonDocument(QJsonArray{tag}).toJson(QJsonDocument::Compact).mid(1).chopped(1) + '}';
    }
    line += '\n';
    // Flushed at once: a trace is read after a failure, possibly a crash. The first failure is
    // kept (a full disk): the rest of the trace would be missing.
    if (m_file.write(line) != line.size() || !m_file.flush())
        m_writeError = m_file.errorString();
}

bool ReadTrace(const QString &path, std::vector<LTraceEntry> &entries, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (error)
            *error = QStringLiteral("cannot open %1: %2").arg(path, file.errorString());
        return false;
    }
    return ParseTrace(file.readAll(), path, entries, error);
}

bool ParseTrace(const QByteArray &bytes, const QString &path, std::vector<LTraceEntry> &entries, QString *error)
{
    // Every line is counted, blank ones included, so the number in a message matches the line in
    // the file.
    int lineNo = 0;
    for (const QByteArray &raw : bytes.split('\n')) {
        const QByteArray line = raw.trimmed();
        ++lineNo;
        if (line.isEmpty())
            continue;
        QJsonParseError pe{};
        const QJsonDocument doc = QJsonDocument::fromJson(line, &pe);
        const QJsonObject o = doc.object();
        const QString dir = o.value(QStringLiteral("dir")).toString();
        // A missing or non-string "dir" reads as empty and is refused like unparsable JSON.
        // Parsing stops at the first bad line, and entries already appended stay in the vector.
        if (pe.error != QJsonParseError::NoError || !doc.isObject() || dir.isEmpty()) {
            if (error)
                *error = QStringLiteral("%1:%2: not a trace line").arg(path).arg(lineNo);
            return false;
        }
        LTraceEntry e;
        e.t = o.value(QStringLiteral("t")).toDouble();
        e.time = o.value(QStringLiteral("time")).toString();
        e.dir = dir;
        e.name = o.value(QStringLiteral("name")).toString();
        e.unit = o.value(QStringLiteral("unit")).toString();
        if (dir == QLatin1String("in") || dir == QLatin1String("out")) {
            e.bytes = QByteArray::fromHex(o.value(QStringLiteral("bytes")).toString().toLatin1());
            // toInt(-1) leaves the code at -1 for frames too short to have one.
            e.code = o.value(QStringLiteral("code")).toInt(-1);
        } else if (dir == QLatin1String("status")) {
            e.code = o.value(QStringLiteral("status")).toInt(-1);
        } else {
            // Any other dir, not only "overdue", is read as an overdue line; a missing flag reads
            // as false.
            e.overdue = o.value(QStringLiteral("overdue")).toBool();
        }
        entries.push_back(std::move(e));
    }
    return true;
}
