// Builds the ordered list of serial ports a connection attempt tries, and names a port's number.
#pragma once

#include <QString>
#include <QStringList>

namespace fx4 {

// The number a port name carries at its end (COM12 -> 12, ttyUSB0 -> 0, /dev/pts/7 -> 7);
// -1 when the name does not end in digits.
int PortNumberOf(const QString &name);

// The scan list: the ports given on the command line first, in the order given, then the system's
// ports sorted by their number (stable, so equal numbers keep the system's order; names without
// a number go last). Duplicates of an earlier entry and empty names are dropped.
QStringList BuildPortList(const QStringList &preferred, const QStringList &systemPorts);

// Port number for a "COM<n>" name (n >= 1), which the link opens by number; 0 for a device path
// or any other name, which the link opens by name.
int ComPortNumber(const QString &name);

// The names QSerialPortInfo lists on this machine (unsorted).
QStringList SystemPortNames();

// Why a serial port could not be opened, as far as the system tells: the device is missing,
// the user may not open it (on Linux: not in the dialout group), it is not a serial device at
// all, or another program holds it (what is left once the others are ruled out).
enum class PortProblem { Missing, Permission, NotSerial, Busy };
PortProblem DiagnosePort(const QString &port);

}  // namespace fx4
