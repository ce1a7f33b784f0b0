// Port list building: command-line ports first, then system ports in number order.
#include "lportlist.h"
#include "simfixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

#include <gtest/gtest.h>

namespace {

struct PortListCase {
    const char *what;
    QStringList preferred;
    QStringList system;
    QStringList expected;
};

TEST(PortList, OrderTable)
{
    const PortListCase cases[] = {
        {"COM ports by number", {}, {"COM10", "COM2", "COM1"}, {"COM1", "COM2", "COM10"}},
        {"usb adapters by number", {}, {"ttyUSB1", "ttyUSB0"}, {"ttyUSB0", "ttyUSB1"}},
        {"equal numbers keep the system's order", {}, {"ttyUSB0", "ttyS0", "ttyS1"}, {"ttyUSB0", "ttyS0", "ttyS1"}},
        {"command-line ports first, in the order given",
         {"/dev/pts/7", "/dev/pts/3"},
         {"COM3", "COM1"},
         {"/dev/pts/7", "/dev/pts/3", "COM1", "COM3"}},
        {"duplicates dropped", {"COM2"}, {"COM2", "COM1"}, {"COM2", "COM1"}},
        {"names without a number last", {}, {"weird", "COM12", "COM3"}, {"COM3", "COM12", "weird"}},
        {"empty names dropped", {""}, {""}, {}},
        {"nothing at all", {}, {}, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fx4::BuildPortList(c.preferred, c.system), c.expected) << c.what;
}

TEST(PortList, NumbersOfNames)
{
    const struct {
        const char *name;
        int number;
        int comNumber;
    } cases[] = {
        {"COM3", 3, 3},       {"COM12", 12, 12},   {"com7", 7, 7},          {"ttyUSB0", 0, 0},
        {"/dev/pts/7", 7, 0}, {"ttyS", -1, 0},     {"COM", -1, 0},          {"COM0", 0, 0},
        {"COM1a", -1, 0},     {"", -1, 0},         {"COM99999999999", 999999999, 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(fx4::PortNumberOf(QString::fromLatin1(c.name)), c.number) << c.name;
        EXPECT_EQ(fx4::ComPortNumber(QString::fromLatin1(c.name)), c.comNumber) << c.name;
    }
}

}  // namespace

namespace {

// Why a port cannot be opened, told apart by what the device node is: the missing device, a
// file or a character device that is no terminal, a terminal someone holds, and (when not run as
// root, which may open anything) a device the user may not open.
TEST(PortList, DiagnosisOfAPortThatDidNotOpen)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("ttyFILE"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    BarePty pty;
    ASSERT_TRUE(pty.Ok());
    using P = fx4::PortProblem;
    const struct {
        QString port;
        P problem;
    } cases[] = {
        {dir.filePath(QStringLiteral("ttyUSB9")), P::Missing},
        {file, P::NotSerial},
        {dir.path(), P::NotSerial},
        {QStringLiteral("/dev/null"), P::NotSerial},
        {pty.Device(), P::Busy},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fx4::DiagnosePort(c.port), c.problem) << c.port.toStdString();
    if (::geteuid() != 0) {
        const QString locked = dir.filePath(QStringLiteral("ttyLOCKED"));
        ASSERT_EQ(::symlink("/dev/ttyS0", QFile::encodeName(locked).constData()), 0);
        if (::access("/dev/ttyS0", R_OK | W_OK) != 0) {
            EXPECT_EQ(fx4::DiagnosePort(locked), P::Permission);
        }
    }
}

}  // namespace
