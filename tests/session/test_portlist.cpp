// Port list building: command-line ports first, then system ports in number order.
#include "lportlist.h"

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
