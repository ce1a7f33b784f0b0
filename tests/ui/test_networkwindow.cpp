// The Network Setup window and the main window over TCP: fields, OK/Cancel, discovery that is
// off until turned on and never connects by itself, a picked unit reached over TCP, --host.
#include "fabout.h"
#include "fmain.h"
#include "mainwindowfixture.h"
#include "fnetworkscan.h"
#include "fnetworksetup.h"
#include "ltranslation.h"
#include "lnet.h"
#include "lunitsession.h"
#include "simfixture.h"

#include <QAction>
#include <QRegularExpression>
#include "flevel.h"
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QUdpSocket>

#include <gtest/gtest.h>

namespace {

// A UDP port nobody uses right now, on loopback.
quint16 FreeUdpPort()
{
    QUdpSocket s;
    s.bind(QHostAddress::LocalHost, 0);
    return s.localPort();
}

TEST(NetworkSetupWindow, FieldsOkEnterAndCancel)
{
    TfmNetworkSetup w;
    auto *ip = w.findChild<QLineEdit *>(QStringLiteral("edIpAddress"));
    auto *port = w.findChild<QSpinBox *>(QStringLiteral("edPort"));
    auto *discovery = w.findChild<QCheckBox *>(QStringLiteral("cbDiscovery"));
    ASSERT_TRUE(ip && port && discovery);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("網絡設置"));
    EXPECT_EQ(ip->text(), QStringLiteral("192.168.1.3"));
    EXPECT_EQ(ip->maxLength(), 15);
    EXPECT_EQ(port->value(), fx4::net::kDefaultPort);
    EXPECT_FALSE(discovery->isChecked());
    EXPECT_FALSE(w.DiscoveryOn());

    QSignalSpy chosen(&w, &TfmNetworkSetup::addressChosen);
    w.show();
    ip->setText(QStringLiteral("10.1.2.3"));
    port->setValue(5000);
    w.findChild<QPushButton *>(QStringLiteral("bnCancel"))->click();
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_FALSE(w.isVisible());

    w.show();
    QTest::keyClick(ip, Qt::Key_Return);  // Enter in the address presses OK
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen[0][0].toString(), QStringLiteral("10.1.2.3"));
    EXPECT_EQ(chosen[0][1].toUInt(), 5000u);
    EXPECT_FALSE(w.isVisible());
}

class NetworkWindow : public testing::Test {
protected:
    void SetUp() override
    {
        setup = window->Windows().fmNetworkSetup;
        udpPort = FreeUdpPort();
        setup->SetDiscoveryEndpoint(QHostAddress::LocalHost, udpPort);
    }

    MainWindowFixture f{false};
    std::unique_ptr<TfmMain> &window = f.window;
    QStringList &messages = f.messages;
    TfmNetworkSetup *setup = nullptr;
    quint16 udpPort = 0;
};

// Discovery lists each announcing unit once, only after the user turns it on, and connects
// only when the user picks the unit; while on line nothing can be picked.
TEST_F(NetworkWindow, DiscoveryListsSendersAndConnectsOnlyWhenPicked)
{
    SimProcess sim({QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--announce"),
                    QStringLiteral("127.0.0.1:%1").arg(udpPort)});
    ASSERT_TRUE(sim.Ok());
    QString host;
    quint16 tcpPort = 0;
    ASSERT_TRUE(fx4::net::ParseHostPort(sim.Device(), &host, &tcpPort));

    auto *item = window->findChild<QAction *>(QStringLiteral("NetworkSetup"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isVisible());
    item->trigger();
    ASSERT_TRUE(setup->isVisible());

    // Off: the datagrams of the next second and a half are not heard.
    QTest::qWait(1500);
    EXPECT_TRUE(setup->DiscoveredUnits().isEmpty());

    setup->findChild<QCheckBox *>(QStringLiteral("cbDiscovery"))->setChecked(true);
    ASSERT_TRUE(setup->DiscoveryOn());
    ASSERT_TRUE(WaitFor([&] { return !setup->DiscoveredUnits().isEmpty(); }, 3000));
    QTest::qWait(1200);  // a second datagram from the same sender adds nothing
    // The unit announces the port it is served on.
    EXPECT_EQ(setup->DiscoveredUnits(), QStringList{sim.Device()});
    // Heard, not connected to.
    EXPECT_FALSE(window->Session().HasLink());
    EXPECT_FALSE(window->Session().IsScanning());
    EXPECT_TRUE(sim.Frames('<').isEmpty());

    auto *connectUnit = setup->findChild<QPushButton *>(QStringLiteral("bnConnectUnit"));
    // A stale port in the field: the pick goes to the announced one and says so.
    auto *portField = setup->findChild<QSpinBox *>(QStringLiteral("edPort"));
    portField->setValue(tcpPort == 65535 ? 1 : tcpPort + 1);
    EXPECT_TRUE(setup->findChild<QLabel *>(QStringLiteral("lblDiscovery"))
                    ->text()
                    .endsWith(QStringLiteral("Connect goes to 127.0.0.1, TCP port %1, as the unit announced.").arg(tcpPort)));
    ASSERT_TRUE(connectUnit->isEnabled());
    QSignalSpy shown(&window->Session(), &LUnitSession::modelChanged);
    connectUnit->click();
    ASSERT_TRUE(WaitFor([&] { return shown.size() == 1; }, 10000)) << messages.join('|').toStdString();
    EXPECT_TRUE(window->Session().IsOnline());
    EXPECT_TRUE(window->Session().IsNetwork());
    EXPECT_EQ(window->Session().NetworkHost(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(setup->findChild<QLineEdit *>(QStringLiteral("edIpAddress"))->text(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(portField->value(), tcpPort) << "the fields show where the pick went";
    EXPECT_EQ(window->Session().ConnectPort(), tcpPort);
    EXPECT_FALSE(setup->isVisible()) << "the pick closes the window";
    EXPECT_FALSE(connectUnit->isEnabled()) << "no picking while on line";
    const int framesBefore = int(sim.Frames('<').size());
    emit setup->findChild<QListWidget *>(QStringLiteral("lbUnits"))
        ->itemDoubleClicked(setup->findChild<QListWidget *>(QStringLiteral("lbUnits"))->item(0));
    QTest::qWait(300);
    EXPECT_TRUE(window->Session().IsOnline());
    EXPECT_EQ(window->ConnectionState(), QStringLiteral("OnLine"));
    EXPECT_LE(sim.Frames('<').size() - framesBefore, 1) << "at most a keep-alive, no new probe";
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();

    const QString dir = qEnvironmentVariable("FX4_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        setup->grab().save(QDir(dir).filePath(QStringLiteral("network-setup-xvfb.png")));

    setup->findChild<QCheckBox *>(QStringLiteral("cbDiscovery"))->setChecked(false);
    EXPECT_FALSE(setup->DiscoveryOn());
}

// The Connect button goes to the TCP target (as --host sets it); a refused connection is a
// message, and the editor stays off line.
TEST_F(NetworkWindow, ConnectButtonUsesTheTcpTargetAndReportsARefusal)
{
    SimProcess sim({QStringLiteral("--tcp"), QStringLiteral("0")});
    ASSERT_TRUE(sim.Ok());
    QString host;
    quint16 tcpPort = 0;
    ASSERT_TRUE(fx4::net::ParseHostPort(sim.Device(), &host, &tcpPort));
    window->SetNetworkTarget(host, tcpPort);
    window->bnConnectClick();
    ASSERT_TRUE(WaitFor([&] { return window->Session().IsOnline(); }, 10000));
    EXPECT_TRUE(window->Session().IsNetwork());
    // About names the TCP peer, and no serial line.
    TfmAbout *about = window->Windows().fmAbout;
    EXPECT_TRUE(about->ConnectionText().endsWith(QStringLiteral("Network link: %1, TCP port %2").arg(host).arg(tcpPort)))
        << about->ConnectionText().toStdString();
    for (const QLabel *label : about->findChildren<QLabel *>())
        EXPECT_FALSE(label->text().contains(QLatin1String("9600"))) << label->text().toStdString();
    window->bnConnectClick();  // disconnect
    ASSERT_TRUE(WaitFor([&] { return !window->Session().IsOnline(); }, 2000));
    sim.Stop();

    QTest::qWait(100);
    window->bnConnectClick();
    ASSERT_TRUE(WaitFor([&] { return !messages.isEmpty(); }, 5000));
    QTest::qWait(500);
    // One message about the network, and no serial scan window offering a rescan or demo mode.
    ASSERT_EQ(messages.size(), 1) << messages.join('|').toStdString();
    EXPECT_TRUE(messages.last().contains(QLatin1String("refused the connection"))) << messages.last().toStdString();
    EXPECT_FALSE(window->Windows().fmNetwork->isVisible());
    EXPECT_FALSE(window->Session().IsOnline());
    EXPECT_FALSE(f.Find<QToolButton>("bnConnect")->isChecked());
}

// Where a pick connects: the port a unit announced, else the Port field; the window says which.
TEST(NetworkSetupWindow, PickUsesTheAnnouncedPortElseThePortField)
{
    fx4::i18n::Install(fx4::i18n::LLanguage::English);
    TfmNetworkSetup w;
    const quint16 udpPort = FreeUdpPort();
    w.SetDiscoveryEndpoint(QHostAddress::LocalHost, udpPort);
    w.findChild<QCheckBox *>(QStringLiteral("cbDiscovery"))->setChecked(true);
    ASSERT_TRUE(w.DiscoveryOn());
    w.findChild<QSpinBox *>(QStringLiteral("edPort"))->setValue(4321);
    QUdpSocket unit;
    for (const char *datagram : {"FX4 unit 1", "FX4 unit 2 tcp 127.0.0.1:4100", "FX4 unit 2 tcp 127.0.0.1:4100"})
        unit.writeDatagram(QByteArray(datagram), QHostAddress::LocalHost, udpPort);
    ASSERT_TRUE(WaitFor([&] { return w.DiscoveredUnits().size() == 2; }, 3000));
    QTest::qWait(100);
    EXPECT_EQ(w.DiscoveredUnits(), (QStringList{QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.1:4100")}));

    const struct {
        int row;
        quint16 port;
        QString says;
    } cases[] = {
        {0, 4321, QStringLiteral("Connect goes to 127.0.0.1, TCP port 4321 from the Port field: the unit announced no port.")},
        {1, 4100, QStringLiteral("Connect goes to 127.0.0.1, TCP port 4100, as the unit announced.")},
    };
    auto *list = w.findChild<QListWidget *>(QStringLiteral("lbUnits"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row);
        w.show();
        list->setCurrentRow(c.row);
        EXPECT_TRUE(w.findChild<QLabel *>(QStringLiteral("lblDiscovery"))->text().endsWith(c.says))
            << w.findChild<QLabel *>(QStringLiteral("lblDiscovery"))->text().toStdString();
        QSignalSpy picked(&w, &TfmNetworkSetup::unitPicked);
        w.findChild<QPushButton *>(QStringLiteral("bnConnectUnit"))->click();
        ASSERT_EQ(picked.size(), 1);
        EXPECT_EQ(picked[0][0].toString(), QStringLiteral("127.0.0.1"));
        EXPECT_EQ(picked[0][1].toUInt(), c.port);
        EXPECT_EQ(w.Port(), c.port);
        w.findChild<QSpinBox *>(QStringLiteral("edPort"))->setValue(4321);
    }
    fx4::i18n::Install(fx4::i18n::LLanguage::TraditionalChinese);
}

// Losing a unit reached over TCP is one message, in the window's language, that names no change
// the user never made (the level meter's requests and the keep-alives are not changes).
TEST(NetworkLoss, OneMessageInTheWindowsLanguage)
{
    MainWindowFixture f(true);
    TfmMain &window = *f.window;
    SimProcess sim({QStringLiteral("--tcp"), QStringLiteral("0")});
    ASSERT_TRUE(sim.Ok());
    QString host;
    quint16 tcpPort = 0;
    ASSERT_TRUE(fx4::net::ParseHostPort(sim.Device(), &host, &tcpPort));
    window.SetNetworkTarget(host, tcpPort);
    window.show();
    QSignalSpy shown(&window.Session(), &LUnitSession::modelChanged);
    window.bnConnectClick();
    ASSERT_TRUE(WaitFor([&] { return shown.size() == 1; }, 10000));
    window.Windows().fmLevel->show();
    QTest::qWait(700);  // the meter polls
    sim.Stop();
    ASSERT_TRUE(WaitFor([&] { return !f.messages.isEmpty(); }, 10000));
    QTest::qWait(1000);
    ASSERT_EQ(f.messages.size(), 1) << f.messages.join('|').toStdString();
    const QString text = f.messages[0];
    EXPECT_TRUE(text.startsWith(qtTrId("30303").arg(sim.Device()))) << text.toStdString();
    EXPECT_EQ(text.count(QLatin1Char('\n')), 1) << "the loss and its reason, no unconfirmed change: " << text.toStdString();
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    EXPECT_FALSE(word.match(text).hasMatch()) << "an English word in a Chinese window: " << text.toStdString();
    EXPECT_FALSE(window.Session().IsOnline());
    window.Windows().fmLevel->hide();
}

}  // namespace
