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
// "out" frames are those the link wrote to the line, when it wrote them: resends and the link's
// own keep-alive requests included, a frame the link replaced in its queue (or dropped at the end
// of a session) never. With a unit tag (several units in one trace) every line carries
// "unit":"TAG".
class LFrameTrace : public QObject {
    Q_OBJECT
public:
    explicit LFrameTrace(QObject *parent = nullptr);

    // Creates the file, or empties an existing one when replace is set; false with a message
    // when it cannot be written (or exists and replace is not set).
    bool Open(const QString &path, QString *error = nullptr, bool replace = true);
    bool IsOpen() const { return m_file.isOpen(); }
    // Follows the session's frames and its link's reports; tag names the unit on every line.
    void Attach(LUnitSession *session, const QString &tag = QString());
    // The first write that failed ("No space left on device"); empty while every line is on disk.
    QString WriteError() const { return m_writeError; }
    QString Path() const { return m_file.fileName(); }

    void RecordFrame(const QByteArray &frame, bool fromUnit, const QString &tag = QString());
    void RecordStatus(int code, const QString &tag = QString());
    void RecordOverdue(bool overdue, const QString &tag = QString());

    // The line for a frame or a report at time t (milliseconds), without the line end.
    static QByteArray FrameLine(double t, const QString &time, const QByteArray &frame, bool fromUnit);
    static QByteArray StatusLine(double t, const QString &time, int code);

private:
    void Write(QByteArray line, const QString &tag);
    double Elapsed() const;
    static QString WallTime();

    QFile m_file;
    QElapsedTimer m_clock;
    QString m_writeError;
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
    QString unit;         // the unit tag, when the trace holds several units
};

// Reads a trace; a line that is not a trace object is refused with its line number.
bool ReadTrace(const QString &path, std::vector<LTraceEntry> &entries, QString *error);
// The same for the bytes of a trace; where names the source in messages.
bool ParseTrace(const QByteArray &bytes, const QString &where, std::vector<LTraceEntry> &entries, QString *error);
// The link status names used in traces.
QString LinkStatusName(int code);
