// Test helper: a venue of simulated units in one fx4-sim process (--tcp 0 --units N), each unit
// on its own loopback port with its own frame log.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <sys/types.h>

class SimVenue {
public:
    // Starts fx4-sim --tcp 0 --units N with the options given (per-unit ones after --unit K) and
    // a frame log per unit; reads one ADDR:PORT line per unit.
    SimVenue(int units, const QStringList &options = {});
    ~SimVenue();
    SimVenue(const SimVenue &) = delete;
    SimVenue &operator=(const SimVenue &) = delete;

    bool Ok() const { return m_pid > 0 && m_lines.size() == m_units; }
    int Units() const { return m_units; }
    // Unit k (1..N): the line it printed, its host and its port.
    QString Line(int unit) const { return m_lines.value(unit - 1); }
    QString Host(int unit) const { return Line(unit).section(QLatin1Char(':'), 0, 0); }
    quint16 Port(int unit) const { return quint16(Line(unit).section(QLatin1Char(':'), 1).toUInt()); }
    // The frames unit k logged so far: '<' received by it, '>' sent by it.
    QList<QByteArray> Frames(int unit, char direction) const;
    pid_t Pid() const { return m_pid; }
    bool Running() const;
    // SIGTERM and the exit code (-1 unless it exited normally within a few seconds).
    int Stop();

private:
    QTemporaryDir m_dir;
    int m_units;
    pid_t m_pid = -1;
    int m_out = -1;
    mutable bool m_exited = false;
    mutable int m_status = 0;
    QStringList m_lines;
};
