// Low latency on serial ports: the request made when a serial link opens, and what a driver may answer.
#include "codes.h"
#include "lcommproc.h"
#include "llowlatency.h"
#include "ptypeer.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <linux/serial.h>
#include <sys/ioctl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <vector>

namespace {

using fx4::serial::LowLatency;

// A serial driver as the ioctl seam sees it: what TIOCGSERIAL answers, whether TIOCSSERIAL is
// taken, and every request with the device it was made on. Calls come from the link's I/O thread.
struct FakeDriver {
    enum Mode { Real, Answers };
    Mode mode = Real;
    int getError = 0;  // errno of TIOCGSERIAL (0: it answers)
    int setError = 0;  // errno of TIOCSSERIAL
    serial_struct settings{};
    struct Call {
        unsigned long request;
        dev_t device;
        serial_struct arg;
    };
    std::vector<Call> calls;
    std::mutex lock;
};
FakeDriver g_driver;

int DriverIoctl(int fd, unsigned long request, void *arg)
{
    std::lock_guard<std::mutex> guard(g_driver.lock);
    struct stat st {};
    fstat(fd, &st);
    FakeDriver::Call call{request, st.st_rdev, {}};
    if (request == TIOCSSERIAL)
        call.arg = *static_cast<serial_struct *>(arg);
    g_driver.calls.push_back(call);
    if (g_driver.mode == FakeDriver::Real)
        return ::ioctl(fd, request, arg);
    const int error = request == TIOCGSERIAL ? g_driver.getError : g_driver.setError;
    if (error != 0) {
        errno = error;
        return -1;
    }
    if (request == TIOCGSERIAL)
        *static_cast<serial_struct *>(arg) = g_driver.settings;
    else if (request == TIOCSSERIAL)
        g_driver.settings = *static_cast<serial_struct *>(arg);
    return 0;
}

class LowLatencyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::lock_guard<std::mutex> guard(g_driver.lock);
        g_driver.mode = FakeDriver::Real;
        g_driver.getError = g_driver.setError = 0;
        g_driver.settings = serial_struct{};
        g_driver.calls.clear();
        m_previous = fx4::serial::SetIoctlFunction(&DriverIoctl);
    }
    void TearDown() override { fx4::serial::SetIoctlFunction(m_previous); }

    std::vector<FakeDriver::Call> Calls()
    {
        std::lock_guard<std::mutex> guard(g_driver.lock);
        return g_driver.calls;
    }

    // Opens a serial link on the peer's device and checks that a probe and its answer pass.
    void OpenAndExchange(PtyPeer &peer, dev_t *device)
    {
        struct stat st {};
        ASSERT_EQ(stat(peer.SlavePath().toLocal8Bit().constData(), &st), 0);
        *device = st.st_rdev;
        LCommProc link;
        ASSERT_TRUE(link.Open(peer.SlavePath()));
        QSignalSpy frames(&link, &LLink::frameReceived);
        link.Send(ToQ(CmdFrame(fx4::code::Probe)), true);
        ASSERT_TRUE(peer.ReadFrame(2000).has_value());
        peer.Write(ReplyFrame(fx4::code::Probe));
        EXPECT_TRUE(QTest::qWaitFor([&] { return frames.count() == 1; }, 2000));
        link.Close();
    }

private:
    fx4::serial::IoctlFunction m_previous = nullptr;
};

// A driver that has the setting: the link asks for low latency on the port it opened, keeping
// the driver's other settings.
TEST_F(LowLatencyTest, OpeningASerialLinkAsksTheDriverForLowLatency)
{
    {
        std::lock_guard<std::mutex> guard(g_driver.lock);
        g_driver.mode = FakeDriver::Answers;
        g_driver.settings.flags = ASYNC_SKIP_TEST | ASYNC_SPD_HI;
        g_driver.settings.baud_base = 24'000'000;
        g_driver.settings.custom_divisor = 7;
    }
    PtyPeer peer;
    ASSERT_TRUE(peer.IsOk());
    dev_t device = 0;
    OpenAndExchange(peer, &device);

    const auto calls = Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].request, TIOCGSERIAL);
    EXPECT_EQ(calls[1].request, TIOCSSERIAL);
    EXPECT_EQ(calls[0].device, device) << "asked on another descriptor than the port's";
    EXPECT_EQ(calls[1].device, device);
    EXPECT_EQ(calls[1].arg.flags, ASYNC_SKIP_TEST | ASYNC_SPD_HI | ASYNC_LOW_LATENCY);
    EXPECT_EQ(calls[1].arg.baud_base, 24'000'000);
    EXPECT_EQ(calls[1].arg.custom_divisor, 7);
}

// A pseudo-terminal has no serial settings: the request is made, refused, and the link works.
TEST_F(LowLatencyTest, APortWithoutTheSettingStillOpens)
{
    PtyPeer peer;
    ASSERT_TRUE(peer.IsOk());
    dev_t device = 0;
    OpenAndExchange(peer, &device);

    const auto calls = Calls();
    ASSERT_EQ(calls.size(), 1u) << "nothing is written back to a port that refused";
    EXPECT_EQ(calls[0].request, TIOCGSERIAL);
    EXPECT_EQ(calls[0].device, device);
    // And what the system itself answers on such a port.
    fx4::serial::SetIoctlFunction(nullptr);
    const int fd = open(peer.SlavePath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    errno = 0;
    EXPECT_EQ(fx4::serial::RequestLowLatency(fd), LowLatency::Refused);
    EXPECT_EQ(errno, ENOTTY);
    close(fd);
}

TEST_F(LowLatencyTest, WhatADriverAnswers)
{
    struct Case {
        const char *what;
        int flags, getError, setError;
        LowLatency result;
        std::size_t calls;
    };
    const Case cases[] = {
        {"takes it", 0, 0, 0, LowLatency::Granted, 2},
        {"is in low latency already", ASYNC_LOW_LATENCY, 0, 0, LowLatency::AlreadyOn, 1},
        {"has no serial settings", 0, ENOTTY, 0, LowLatency::Refused, 1},
        {"does not let them be changed", 0, 0, EPERM, LowLatency::Refused, 2},
        {"rejects the settings", 0, 0, EINVAL, LowLatency::Refused, 2},
    };
    PtyPeer peer;  // any descriptor: the fake driver answers
    ASSERT_TRUE(peer.IsOk());
    const int fd = open(peer.SlavePath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    for (const Case &c : cases) {
        {
            std::lock_guard<std::mutex> guard(g_driver.lock);
            g_driver.mode = FakeDriver::Answers;
            g_driver.settings = serial_struct{};
            g_driver.settings.flags = c.flags;
            g_driver.getError = c.getError;
            g_driver.setError = c.setError;
            g_driver.calls.clear();
        }
        EXPECT_EQ(fx4::serial::RequestLowLatency(fd), c.result) << c.what;
        EXPECT_EQ(Calls().size(), c.calls) << c.what;
    }
    EXPECT_EQ(fx4::serial::RequestLowLatency(-1), LowLatency::Refused);
    close(fd);
}

}  // namespace
