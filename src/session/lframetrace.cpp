// Frame trace writer and reader.
#include "lframetrace.h"

#include "commandnames.h"
#include "llink.h"
#include "lunitsession.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace {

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
    default: return QStringLiteral("status %1").arg(code);
    }
}

LFrameTrace::LFrameTrace(QObject *parent) : QObject(parent)
{
    m_clock.start();
}

bool LFrameTrace::Open(const QString &path, QString *error)
{
    m_file.close();
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        if (error)
            *error = QStringLiteral("cannot write %1: %2").arg(path, m_file.errorString());
        return false;
    }
    m_clock.restart();
    return true;
}

void LFrameTrace::Attach(LUnitSession *session)
{
    connect(session, &LUnitSession::frameSent, this, [this](const QByteArray &f) { RecordFrame(f, false); });
    connect(session, &LUnitSession::frameHandled, this, [this](const QByteArray &f) { RecordFrame(f, true); });
    connect(session, &LUnitSession::linkStatusReported, this, &LFrameTrace::RecordStatus);
    connect(session, &LUnitSession::unitAnswering, this, [this](bool answering) { RecordOverdue(!answering); });
}

double LFrameTrace::Elapsed() const
{
    return double(m_clock.nsecsElapsed()) / 1e6;
}

QString LFrameTrace::WallTime()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

QByteArray LFrameTrace::FrameLine(double t, const QString &time, const QByteArray &frame, bool fromUnit)
{
    QJsonObject o;
    o.insert(QStringLiteral("t"), std::round(t * 1000) / 1000);
    o.insert(QStringLiteral("time"), time);
    o.insert(QStringLiteral("dir"), fromUnit ? QStringLiteral("in") : QStringLiteral("out"));
    o.insert(QStringLiteral("bytes"), Hex(frame));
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

void LFrameTrace::RecordFrame(const QByteArray &frame, bool fromUnit)
{
    Write(FrameLine(Elapsed(), WallTime(), frame, fromUnit));
}

void LFrameTrace::RecordStatus(int code)
{
    Write(StatusLine(Elapsed(), WallTime(), code));
}

void LFrameTrace::RecordOverdue(bool overdue)
{
    QJsonObject o;
    o.insert(QStringLiteral("t"), std::round(Elapsed() * 1000) / 1000);
    o.insert(QStringLiteral("time"), WallTime());
    o.insert(QStringLiteral("dir"), QStringLiteral("overdue"));
    o.insert(QStringLiteral("overdue"), overdue);
    Write(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

void LFrameTrace::Write(const QByteArray &line)
{
    if (!m_file.isOpen())
        return;
    m_file.write(line);
    m_file.write("\n");
    // Flushed at once: a trace is read after a failure, possibly a crash.
    m_file.flush();
}

bool ReadTrace(const QString &path, std::vector<LTraceEntry> &entries, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (error)
            *error = QStringLiteral("cannot open %1: %2").arg(path, file.errorString());
        return false;
    }
    int lineNo = 0;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        ++lineNo;
        if (line.isEmpty())
            continue;
        QJsonParseError pe{};
        const QJsonDocument doc = QJsonDocument::fromJson(line, &pe);
        const QJsonObject o = doc.object();
        const QString dir = o.value(QStringLiteral("dir")).toString();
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
        if (dir == QLatin1String("in") || dir == QLatin1String("out")) {
            e.bytes = QByteArray::fromHex(o.value(QStringLiteral("bytes")).toString().toLatin1());
            e.code = o.value(QStringLiteral("code")).toInt(-1);
        } else if (dir == QLatin1String("status")) {
            e.code = o.value(QStringLiteral("status")).toInt(-1);
        } else {
            e.overdue = o.value(QStringLiteral("overdue")).toBool();
        }
        entries.push_back(std::move(e));
    }
    return true;
}
