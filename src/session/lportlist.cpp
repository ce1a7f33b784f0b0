// Port list building: command-line ports first, then the system's ports in number order.
#include "lportlist.h"

#include <QRegularExpression>
#include <QSerialPortInfo>

#include <QFile>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#endif

namespace fx4 {

// Walks back from the end of the name over its digits; "COM12" gives end 5 and start 3, so "12" is
// read as 12. Only the last nine digits are parsed, which always fits an int.
int PortNumberOf(const QString &name)
{
    int end = name.size();
    int start = end;
    while (start > 0 && name.at(start - 1).isDigit())
        --start;
    // The name does not end in a digit, as with "ttyS" or an empty name.
    if (start == end)
        return -1;
    bool ok = false;
    // Cap the digits so absurdly long names cannot overflow.
    const int v = name.mid(std::max(start, end - 9)).toInt(&ok);
    return ok ? v : -1;
}

// Command-line names keep their given order and win over a later system entry with the same name,
// because add() skips any name already in the list. For example, preferred ["COM3"] and system
// ["COM10", "ttyS", "COM3", "COM2"] give COM3, COM2, COM10, ttyS.
QStringList BuildPortList(const QStringList &preferred, const QStringList &systemPorts)
{
    QStringList out;
    auto add = [&out](const QString &n) {
        if (!n.isEmpty() && !out.contains(n))
            out.append(n);
    };
    for (const QString &p : preferred)
        add(p);
    QStringList sorted = systemPorts;
    // Two names without a number compare as equal (-1 < -1 is false), so stable_sort leaves them
    // in the system's order at the end.
    std::stable_sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) {
        const int na = PortNumberOf(a), nb = PortNumberOf(b);
        if ((na < 0) != (nb < 0))
            return nb < 0;  // numbered names first
        return na < nb;
    });
    for (const QString &p : sorted)
        add(p);
    return out;
}

int ComPortNumber(const QString &name)
{
    // Matches only "COM" followed by one to three digits, in any letter case. "com7" gives 7,
    // "COM1234" and "/dev/ttyS0" give 0, and "COM0" also gives 0, which the caller treats as a
    // name to open.
    static const QRegularExpression re(QStringLiteral("^COM([0-9]{1,3})$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(name);
    if (!m.hasMatch())
        return 0;
    return m.captured(1).toInt();
}

QStringList SystemPortNames()
{
    QStringList names;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        names.append(info.portName());
    return names;
}

// The checks run from cheapest to costliest: existence, device type, access rights, then a real
// open. Only a failure that none of them explains is reported as Busy; on other systems Busy is
// the only answer.
PortProblem DiagnosePort(const QString &port)
{
#ifdef Q_OS_UNIX
    const QByteArray path = QFile::encodeName(port);
    struct stat st {};
    // stat itself fails with EACCES when a directory on the path may not be searched.
    if (::stat(path.constData(), &st) != 0)
        return errno == EACCES ? PortProblem::Permission : PortProblem::Missing;
    if (!S_ISCHR(st.st_mode))
        return PortProblem::NotSerial;
    if (::access(path.constData(), R_OK | W_OK) != 0)
        return PortProblem::Permission;
    // A character device that is not a terminal (a null device, a sound card) is no serial line.
    const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        termios t {};
        const bool terminal = ::tcgetattr(fd, &t) == 0;
        ::close(fd);
        if (!terminal)
            return PortProblem::NotSerial;
    } else if (errno == EACCES || errno == EPERM) {
        return PortProblem::Permission;
    } else if (errno == ENOENT || errno == ENXIO || errno == ENODEV) {
        return PortProblem::Missing;
    }
    // The device opened and is a terminal, or open failed for another reason: what is left is
    // another program holding the port.
    return PortProblem::Busy;
#else
    Q_UNUSED(port);
    return PortProblem::Busy;
#endif
}

}  // namespace fx4
