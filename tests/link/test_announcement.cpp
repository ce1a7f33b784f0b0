// A unit's discovery datagram: the sender, and the unit address and TCP port when the datagram gives them.
#include "lannouncement.h"

#include <gtest/gtest.h>

namespace {

TEST(Announcement, ReadsPortAndAddressWhenGivenAndTheSenderAlways)
{
    struct Case {
        const char *datagram;
        const char *sender;
        const char *host;
        quint16 port;
        bool announced;
        int unit;
    };
    const Case cases[] = {
        // The simulator's datagram, as sent before and after it carried more than its name.
        {"FX4 unit 1 tcp 127.0.0.1:40001", "127.0.0.1", "127.0.0.1", 40001, true, 1},
        {"FX4 unit 1", "192.168.1.7", "192.168.1.7", 4001, false, 1},
        // A listener on every address: the sender is where the unit is.
        {"FX4 unit 3 tcp 0.0.0.0:5000", "192.168.1.9", "192.168.1.9", 5000, true, 3},
        {"FX4 unit 3 tcp [::]:5000", "192.168.1.9", "192.168.1.9", 5000, true, 3},
        // A unit that names the address it serves on (another interface than the sender's).
        {"FX4 unit 2 tcp 10.0.0.5:4001", "192.168.1.9", "10.0.0.5", 4001, true, 2},
        {"FX4 unit 2 tcp [fe80::1]:4002", "192.168.1.9", "fe80::1", 4002, true, 2},
        {"FX4 unit 2 tcp 4003", "192.168.1.9", "192.168.1.9", 4003, true, 2},
        // A name is not looked up; the sender stands.
        {"FX4 unit 2 tcp unit.example:4004", "192.168.1.9", "192.168.1.9", 4004, true, 2},
        // Ports that are none: the fallback.
        {"FX4 unit 2 tcp 127.0.0.1:0", "127.0.0.1", "127.0.0.1", 4001, false, 2},
        {"FX4 unit 2 tcp 127.0.0.1:70000", "127.0.0.1", "127.0.0.1", 4001, false, 2},
        {"FX4 unit 2 tcp 127.0.0.1:", "127.0.0.1", "127.0.0.1", 4001, false, 2},
        {"FX4 unit 2 tcp", "127.0.0.1", "127.0.0.1", 4001, false, 2},
        // Anything else is still a unit that made itself known, at the port field's value.
        {"", "192.168.1.3", "192.168.1.3", 4001, false, -1},
        {"hello", "192.168.1.3", "192.168.1.3", 4001, false, -1},
        {"FX4 unit x tcp 127.0.0.1:4005", "127.0.0.1", "127.0.0.1", 4005, true, -1},
        // A mapped IPv4 sender reads as a.b.c.d.
        {"FX4 unit 1", "::ffff:192.168.1.4", "192.168.1.4", 4001, false, 1},
    };
    for (const Case &c : cases) {
        const auto a = fx4::net::ReadAnnouncement(QByteArray(c.datagram), QHostAddress(QString::fromLatin1(c.sender)), 4001);
        EXPECT_EQ(a.host, QString::fromLatin1(c.host)) << c.datagram;
        EXPECT_EQ(a.port, c.port) << c.datagram;
        EXPECT_EQ(a.portAnnounced, c.announced) << c.datagram;
        EXPECT_EQ(a.unitAddress, c.unit) << c.datagram;
    }
}

}  // namespace
