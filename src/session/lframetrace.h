// A frame trace for support: every frame to and from the unit and the link's status reports,
// one JSON object per line.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QString>

#include <vector>

class LUnitSession;

// Line forms ("t" is milliseconds since the trace was opened, "time" the wall clock in UTC):
//   {"t":12.5,"time":"...","dir":"out","bytes":"10 02 00 01 02 10 10 03 02","code":16,"name":"probe"}
//   {"t":13.1,"time":"...","dir":"in", ...same fields... }
//   {"t":900.0,"time":"...","dir":"status","status":0,"name":"no reply"}
//   {"t":200.0,"time":"...","dir":"overdue","overdue":true}
// "out" frames are those the session hands to the link, in that order. The link's own keep-alive
// requests do not pass the session; the unit's answers to them do ("keep-alive answer"). A frame the
// link replaced in its queue by a later one for the same parameter is listed, though it never left.
class LFrameTrace : public QObject {
    Q_OBJECT
public:
    explicit LFrameTrace(QObject *parent = nullptr);

    // Creates (or empties) the file; false with a message when it cannot be written.
    bool Open(const QString &path, QString *error = nullptr);
    bool IsOpen() const { return m_file.isOpen(); }
    // Follows the session's frames and its link's reports.
    void Attach(LUnitSession *session);

    void RecordFrame(const QByteArray &frame, bool fromUnit);
    void RecordStatus(int code);
    void RecordOverdue(bool overdue);

    // The line for a frame or a report at time t (milliseconds), without the line end.
    static QByteArray FrameLine(double t, const QString &time, const QByteArray &frame, bool fromUnit);
    static QByteArray StatusLine(double t, const QString &time, int code);

private:
    void Write(const QByteArray &line);
    double Elapsed() const;
    static QString WallTime();

    QFile m_file;
    QElapsedTimer m_clock;
};

// One line of a trace read back.
struct LTraceEntry {
    double t = 0;
    QString time;
    QString dir;          // "out", "in", "status", "overdue"
    QByteArray bytes;     // frames
    int code = -1;        // frame code or status code
    QString name;
    bool overdue = false;
};

// Reads a trace; a line that is not a trace object is refused with its line number.
bool ReadTrace(const QString &path, std::vector<LTraceEntry> &entries, QString *error);
// The link status names used in traces.
QString LinkStatusName(int code);
