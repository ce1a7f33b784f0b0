// The Network Setup window and the main window over TCP: fields, OK/Cancel, discovery that is
// off until turned on and never connects by itself, a picked unit reached over TCP, --host.
#include "fabout.h"
#include "fmain.h"
#include "mainwindowfixture.h"
#include "fnetworkscan.h"
#include "flockpassword.h"
#include "fnetworksetup.h"
#include "fulldisk.h"
#include "lvenuerooms.h"
#include "networkcontroller.h"
#include "simvenue.h"
#include "statuscontroller.h"
#include "testfiles.h"
#include "venuefile.h"
#include "ltranslation.h"
#include "lnet.h"
#include "lunitsession.h"
#include "simfixture.h"

#include <QAction>
#include <QRegularExpression>
#include "flevel.h"
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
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

#include <sys/stat.h>

namespace {

// A UDP port nobody uses right now, on loopback.
quint16 FreeUdpPort()
{
    // Binding to port 0 makes the system pick an unused loopback port. The socket closes when s
    // leaves scope, so only the number is returned, for a listener to bind afterwards.
    QUdpSocket s;
    s.bind(QHostAddress::LocalHost, 0);
    return s.localPort();
}

// This checks a freshly built window's defaults. It then checks that Cancel hides the window
// without emitting addressChosen, and that Return in the address field acts as OK, sending the
// edited address and port.
TEST(NetworkSetupWindow, FieldsOkEnterAndCancel)
{
    TfmNetworkSetup w;
    auto *ip = w.findChild<QLineEdit *>(QStringLiteral("edIpAddress"));
    auto *port = w.findChild<QSpinBox *>(QStringLiteral("edPort"));
    auto *discovery = w.findChild<QCheckBox *>(QStringLiteral("cbDiscovery"));
    // Asserting here stops the test before any of the three pointers is dereferenced if a widget's
    // objectName no longer matches.
    ASSERT_TRUE(ip && port && discovery);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("網絡設置"));
    EXPECT_EQ(ip->text(), QStringLiteral("192.168.1.3"));
    // A limit of 15 characters is exactly the length of the longest dotted IPv4 address,
    // 255.255.255.255.
    EXPECT_EQ(ip->maxLength(), 15);
    EXPECT_EQ(port->value(), fx4::net::kDefaultPort);
    EXPECT_FALSE(discovery->isChecked());
    // Discovery is off in two places, the checkbox and DiscoveryOn(), so both are checked.
    EXPECT_FALSE(w.DiscoveryOn());

    // The spy is made before any interaction, so it counts emissions from both the Cancel step and
    // the Return step.
    QSignalSpy chosen(&w, &TfmNetworkSetup::addressChosen);
    w.show();
    ip->setText(QStringLiteral("10.1.2.3"));
    port->setValue(5000);
    // Clicking Cancel after editing must not emit the edits.
    w.findChild<QPushButton *>(QStringLiteral("bnCancel"))->click();
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_FALSE(w.isVisible());

    w.show();
    QTest::keyClick(ip, Qt::Key_Return);  // Enter in the address presses OK
    ASSERT_EQ(chosen.size(), 1);
    // The first signal argument is the address string and the second is the port, read as
    // unsigned.
    EXPECT_EQ(chosen[0][0].toString(), QStringLiteral("10.1.2.3"));
    EXPECT_EQ(chosen[0][1].toUInt(), 5000u);
    EXPECT_FALSE(w.isVisible());
}

// The fixture builds the main window and gives its Network Setup window a discovery endpoint on a
// loopback UDP port picked fresh for each test.
class NetworkWindow : public testing::Test {
protected:
    void SetUp() override
    {
        // The setup window belongs to the main window's window set. The fixture only borrows the
        // pointer.
        setup = window->Windows().fmNetworkSetup;
        udpPort = FreeUdpPort();
        setup->SetDiscoveryEndpoint(QHostAddress::LocalHost, udpPort);
    }

    // f must be declared before window and messages. Those two are references to f's members, and
    // members are initialised in declaration order.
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
    // With TCP port 0 the simulator's real port is only known from Device(). --announce sends its
    // announcements to the fixture's discovery port.
    SimProcess sim({QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--announce"),
                    QStringLiteral("127.0.0.1:%1").arg(udpPort)});
    ASSERT_TRUE(sim.Ok());
    QString host;
    quint16 tcpPort = 0;
    // ParseHostPort splits the simulator's host:port string. tcpPort is the port a pick is
    // expected to reach.
    ASSERT_TRUE(fx4::net::ParseHostPort(sim.Device(), &host, &tcpPort));

    // The menu action is found by its objectName. Triggering it must show the setup window.
    auto *item = window->findChild<QAction *>(QStringLiteral("NetworkSetup"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isVisible());
    item->trigger();
    ASSERT_TRUE(setup->isVisible());

    // Off: the datagrams of the next second and a half are not heard.
    QTest::qWait(1500);
    // The simulator has been announcing since it started. An empty list after 1.5 s shows that
    // nothing is heard while discovery is off.
    EXPECT_TRUE(setup->DiscoveredUnits().isEmpty());

    setup->findChild<QCheckBox *>(QStringLiteral("cbDiscovery"))->setChecked(true);
    ASSERT_TRUE(setup->DiscoveryOn());
    // WaitFor polls the condition for up to 3000 ms. The first datagram heard after the box is
    // checked fills the list.
    ASSERT_TRUE(WaitFor([&] { return !setup->DiscoveredUnits().isEmpty(); }, 3000));
    QTest::qWait(1200);  // a second datagram from the same sender adds nothing
    // The unit announces the port it is served on.
    EXPECT_EQ(setup->DiscoveredUnits(), QStringList{sim.Device()});
    // Heard, not connected to.
    EXPECT_FALSE(window->Session().HasLink());
    // Hearing a unit starts neither a link nor a scan. An empty '<' frame list means the editor
    // has sent the simulator nothing.
    EXPECT_FALSE(window->Session().IsScanning());
    EXPECT_TRUE(sim.Frames('<').isEmpty());

    auto *connectUnit = setup->findChild<QPushButton *>(QStringLiteral("bnConnectUnit"));
    // A stale port in the field: the pick goes to the announced one and says so.
    auto *portField = setup->findChild<QSpinBox *>(QStringLiteral("edPort"));
    // This puts a port in the field that differs from the announced one. Adding 1 to 65535 would
    // wrap a quint16 to 0, so 1 is used in that case: 40000 becomes 40001, and 65535 becomes 1.
    portField->setValue(tcpPort == 65535 ? 1 : tcpPort + 1);
    // With the stale port in the field, the discovery label still names the announced port.
    EXPECT_TRUE(setup->findChild<QLabel *>(QStringLiteral("lblDiscovery"))
                    ->text()
                    .endsWith(QStringLiteral("Connect goes to 127.0.0.1, TCP port %1, as the unit announced.").arg(tcpPort)));
    ASSERT_TRUE(connectUnit->isEnabled());
    // The first modelChanged is taken as the sign that the pick has come on line and read the
    // unit.
    QSignalSpy shown(&window->Session(), &LUnitSession::modelChanged);
    connectUnit->click();
    // The timeout is 10 s. On failure, the collected messages joined with '|' show why.
    ASSERT_TRUE(WaitFor([&] { return shown.size() == 1; }, 10000)) << messages.join('|').toStdString();
    EXPECT_TRUE(window->Session().IsOnline());
    EXPECT_TRUE(window->Session().IsNetwork());
    EXPECT_EQ(window->Session().NetworkHost(), QStringLiteral("127.0.0.1"));
    // After the pick, the address and port fields are rewritten to where the connection went.
    EXPECT_EQ(setup->findChild<QLineEdit *>(QStringLiteral("edIpAddress"))->text(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(portField->value(), tcpPort) << "the fields show where the pick went";
    EXPECT_EQ(window->Session().ConnectPort(), tcpPort);
    EXPECT_FALSE(setup->isVisible()) << "the pick closes the window";
    EXPECT_FALSE(connectUnit->isEnabled()) << "no picking while on line";
    // The frame count is recorded before the double-click, so only frames sent after it are
    // compared.
    const int framesBefore = int(sim.Frames('<').size());
    // Emitting itemDoubleClicked directly simulates a double-click on the first listed unit
    // without mouse geometry. While on line, this must not start a new connection.
    emit setup->findChild<QListWidget *>(QStringLiteral("lbUnits"))
        ->itemDoubleClicked(setup->findChild<QListWidget *>(QStringLiteral("lbUnits"))->item(0));
    // The 300 ms wait gives a reconnection, if one were started, time to reach the simulator.
    QTest::qWait(300);
    EXPECT_TRUE(window->Session().IsOnline());
    EXPECT_EQ(window->ConnectionState(), QStringLiteral("OnLine"));
    // One extra frame is allowed because a keep-alive may fall inside the wait.
    EXPECT_LE(sim.Frames('<').size() - framesBefore, 1) << "at most a keep-alive, no new probe";
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();

    // A screenshot is written only when FX4_SCREENSHOT_DIR is set. Otherwise this step is skipped.
    const QString dir = qEnvironmentVariable("FX4_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        setup->grab().save(QDir(dir).filePath(QStringLiteral("network-setup-xvfb.png")));

    // Unchecking the box must turn DiscoveryOn() back off, so the flag follows the checkbox both
    // ways.
    setup->findChild<QCheckBox *>(QStringLiteral("cbDiscovery"))->setChecked(false);
    EXPECT_FALSE(setup->DiscoveryOn());
}

// The Connect button goes to the TCP target (as --host sets it); a refused connection is a
// message, and the editor stays off line.
TEST_F(NetworkWindow, ConnectButtonUsesTheTcpTargetAndReportsARefusal)
{
    // This simulator does not announce. The target is set directly, as --host would set it.
    SimProcess sim({QStringLiteral("--tcp"), QStringLiteral("0")});
    ASSERT_TRUE(sim.Ok());
    QString host;
    quint16 tcpPort = 0;
    ASSERT_TRUE(fx4::net::ParseHostPort(sim.Device(), &host, &tcpPort));
    // bnConnectClick toggles. The first call connects, the next disconnects, and the third tries
    // again after the simulator has stopped.
    window->SetNetworkTarget(host, tcpPort);
    window->bnConnectClick();
    ASSERT_TRUE(WaitFor([&] { return window->Session().IsOnline(); }, 10000));
    EXPECT_TRUE(window->Session().IsNetwork());
    // About names the TCP peer, and no serial line.
    TfmAbout *about = window->Windows().fmAbout;
    // About's connection text must end with the host and the TCP port, in that order.
    EXPECT_TRUE(about->ConnectionText().endsWith(QStringLiteral("Network link: %1, TCP port %2").arg(host).arg(tcpPort)))
        << about->ConnectionText().toStdString();
    // Every QLabel under About is searched, so the check holds wherever the text is shown.
    for (const QLabel *label : about->findChildren<QLabel *>())
        EXPECT_FALSE(label->text().contains(QLatin1String("9600"))) << label->text().toStdString();
    window->bnConnectClick();  // disconnect
    ASSERT_TRUE(WaitFor([&] { return !window->Session().IsOnline(); }, 2000));
    // Stopping the simulator makes its port refuse the next connection.
    sim.Stop();

    // A short pause before reconnecting gives the stopped process's socket time to close.
    QTest::qWait(100);
    window->bnConnectClick();
    ASSERT_TRUE(WaitFor([&] { return !messages.isEmpty(); }, 5000));
    // The extra 500 ms after the first message lets a second message arrive, if there is one, so
    // the size check below can catch it.
    QTest::qWait(500);
    // One message about the network, and no serial scan window offering a rescan or demo mode.
    ASSERT_EQ(messages.size(), 1) << messages.join('|').toStdString();
    EXPECT_TRUE(messages.last().contains(QLatin1String("refused the connection"))) << messages.last().toStdString();
    EXPECT_FALSE(window->Windows().fmNetwork->isVisible());
    EXPECT_FALSE(window->Session().IsOnline());
    // After the refusal, the Connect tool button is unchecked again, matching the offline session.
    EXPECT_FALSE(f.Find<QToolButton>("bnConnect")->isChecked());
}

// Where a pick connects: the port a unit announced, else the Port field; the window says which.
TEST(NetworkSetupWindow, PickUsesTheAnnouncedPortElseThePortField)
{
    // English is installed so the label texts below match. The window's default language,
    // Traditional Chinese, is restored at the end because other tests expect it.
    fx4::i18n::Install(fx4::i18n::LLanguage::English);
    TfmNetworkSetup w;
    const quint16 udpPort = FreeUdpPort();
    w.SetDiscoveryEndpoint(QHostAddress::LocalHost, udpPort);
    w.findChild<QCheckBox *>(QStringLiteral("cbDiscovery"))->setChecked(true);
    ASSERT_TRUE(w.DiscoveryOn());
    // 4321 is the port a unit that announces none falls back on.
    w.findChild<QSpinBox *>(QStringLiteral("edPort"))->setValue(4321);
    QUdpSocket unit;
    for (const char *datagram : {"FX4 unit 1", "FX4 unit 2 tcp 127.0.0.1:4100", "FX4 unit 2 tcp 127.0.0.1:4100"})
        unit.writeDatagram(QByteArray(datagram), QHostAddress::LocalHost, udpPort);
    ASSERT_TRUE(WaitFor([&] { return w.DiscoveredUnits().size() == 2; }, 3000));
    // The extra 100 ms lets the duplicate datagram arrive, so a third entry would show up in the
    // comparison.
    QTest::qWait(100);
    EXPECT_EQ(w.DiscoveredUnits(), (QStringList{QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.1:4100")}));

    // Each case pairs a list row with the port its pick must use and the label ending it must
    // show. Row 0 falls back to the field's 4321, and row 1 uses the announced 4100.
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
        // Choosing a row updates the discovery label before anything is clicked.
        list->setCurrentRow(c.row);
        EXPECT_TRUE(w.findChild<QLabel *>(QStringLiteral("lblDiscovery"))->text().endsWith(c.says))
            << w.findChild<QLabel *>(QStringLiteral("lblDiscovery"))->text().toStdString();
        // A new spy is made on each pass, so picked counts only this click.
        QSignalSpy picked(&w, &TfmNetworkSetup::unitPicked);
        w.findChild<QPushButton *>(QStringLiteral("bnConnectUnit"))->click();
        ASSERT_EQ(picked.size(), 1);
        EXPECT_EQ(picked[0][0].toString(), QStringLiteral("127.0.0.1"));
        EXPECT_EQ(picked[0][1].toUInt(), c.port);
        // Port() follows the pick. After row 1 it reads 4100, so the field is reset to 4321 before
        // the next case.
        EXPECT_EQ(w.Port(), c.port);
        w.findChild<QSpinBox *>(QStringLiteral("edPort"))->setValue(4321);
    }
    // This restores the default language the other tests rely on.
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
    // Showing the level window starts its polling. The 700 ms wait lets those requests go out, so
    // the loss message can be checked not to count them as changes.
    window.Windows().fmLevel->show();
    QTest::qWait(700);  // the meter polls
    // Stopping the simulator drops the TCP link while on line.
    sim.Stop();
    ASSERT_TRUE(WaitFor([&] { return !f.messages.isEmpty(); }, 10000));
    // After the first message, the 1 s wait lets a second one arrive, so the size check can catch
    // it.
    QTest::qWait(1000);
    ASSERT_EQ(f.messages.size(), 1) << f.messages.join('|').toStdString();
    const QString text = f.messages[0];
    // The message must begin with the translated text for id 30303, with the simulator's host:port
    // filled in.
    EXPECT_TRUE(text.startsWith(qtTrId("30303").arg(sim.Device()))) << text.toStdString();
    // Exactly one newline means two lines, the loss and its reason, with nothing about unconfirmed
    // changes.
    EXPECT_EQ(text.count(QLatin1Char('\n')), 1) << "the loss and its reason, no unconfirmed change: " << text.toStdString();
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    EXPECT_FALSE(word.match(text).hasMatch()) << "an English word in a Chinese window: " << text.toStdString();
    EXPECT_FALSE(window.Session().IsOnline());
    window.Windows().fmLevel->hide();
}

}  // namespace

// --- the venue's rooms ---------------------------------------------------------------------------

namespace {

// This builds a VenueRoom from UTF-8 literals in name, host, port, password order, with an empty
// password by default. Port 0 is used for rooms that have no port of their own.
fx4::VenueRoom Room(const char *name, const QString &host, quint16 port, const char *password = "")
{
    return fx4::VenueRoom{QString::fromUtf8(name), host, port, QString::fromUtf8(password)};
}

// A missing cell yields an empty string instead of a null dereference, so a short table fails the
// comparison rather than crashing.
QString Cell(QTableWidget *table, int row, int column)
{
    const QTableWidgetItem *item = table->item(row, column);
    return item ? item->text() : QString();
}

// This returns only the permission bits, for example 0644 for rw-r--r--. It returns 0 when stat
// fails, so a missing file matches neither 0644 nor 0600.
mode_t FileMode(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

}  // namespace

// A venue file opened in Network Setup lists its rooms; rooms added, renamed and removed by hand
// are saved to the file, which is private once it holds a password; a room that cannot be used
// is refused with its reason and changes nothing.
TEST(VenueRooms, OpenEditSaveRoundTrip)
{
    fx4::i18n::Install(fx4::i18n::LLanguage::English);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("venue.json"));
    fx4::Venue venue;
    venue.name = QStringLiteral("Golden Voice");
    venue.rooms = {Room("Room 1", QStringLiteral("10.0.0.1"), 0), Room("Room 2", QStringLiteral("10.0.0.2"), 4002)};
    ASSERT_TRUE(fx4::WriteVenueFile(path, venue).ok);
    ASSERT_EQ(FileMode(path), 0644u) << "no password: the file may be shared";

    TfmNetworkSetup w;
    LVenueRooms *rooms = w.Rooms();
    QStringList messages;
    QObject::connect(rooms, &LVenueRooms::messageRequested, [&](const QString &m) { messages << m; });
    // The path chooser is replaced so no file dialog opens. Its bool argument is true when saving.
    rooms->SetPathChooser([&](bool) { return path; });
    w.show();
    rooms->findChild<QPushButton *>(QStringLiteral("bnVenueOpen"))->click();
    auto *table = rooms->findChild<QTableWidget *>(QStringLiteral("tbRooms"));
    ASSERT_EQ(table->rowCount(), 2) << messages.join('|').toStdString();
    EXPECT_EQ(Cell(table, 0, 0), QStringLiteral("Room 1"));
    EXPECT_EQ(Cell(table, 0, 1), QStringLiteral("10.0.0.1:4001"));
    EXPECT_EQ(Cell(table, 1, 1), QStringLiteral("10.0.0.2:4002"));
    EXPECT_EQ(rooms->findChild<QLabel *>(QStringLiteral("lblVenueFile"))->text(), QStringLiteral("Venue file: venue.json"));

    auto *name = rooms->findChild<QLineEdit *>(QStringLiteral("edRoomName"));
    auto *host = rooms->findChild<QLineEdit *>(QStringLiteral("edRoomHost"));
    auto *port = rooms->findChild<QSpinBox *>(QStringLiteral("edRoomPort"));
    auto *password = rooms->findChild<QLineEdit *>(QStringLiteral("edRoomPassword"));
    // The click helper looks the button up by objectName under the rooms widget on every call.
    auto click = [&](const char *button) { rooms->findChild<QPushButton *>(QString::fromLatin1(button))->click(); };

    // Add a locked room by its fields.
    name->setText(QStringLiteral("VIP 3"));
    host->setText(QStringLiteral("10.0.0.3"));
    port->setValue(4003);
    password->setText(QStringLiteral("ab12"));
    click("bnRoomAdd");
    ASSERT_EQ(table->rowCount(), 3) << messages.join('|').toStdString();
    // The password column shows four stars instead of ab12.
    EXPECT_EQ(Cell(table, 2, 2), QStringLiteral("****")) << "the password is not shown";
    // Once the venue differs from the file, the file label gains "(changes not saved)".
    EXPECT_TRUE(rooms->findChild<QLabel *>(QStringLiteral("lblVenueFile"))->text().endsWith(QStringLiteral("(changes not saved)")));

    // Rooms that cannot be used: said, and nothing changes.
    const struct {
        // Each refused case gives the room to try, whether it edits an existing room or adds a new
        // one, and the reason the refusal must name.
        fx4::VenueRoom room;
        bool change;  // change room 1 instead of adding
        fx4::RoomIssue issue;
    } refused[] = {
        {Room("room 2", QStringLiteral("10.0.0.9"), 0), false, fx4::RoomIssue::SameName},
        {Room("Room 4", QStringLiteral("10.0.0.2"), 4002), false, fx4::RoomIssue::SameUnit},
        {Room("Room 4", QStringLiteral("10.0.0.4:4001"), 0), false, fx4::RoomIssue::HostWithPort},
        {Room("Room/4", QStringLiteral("10.0.0.4"), 0), false, fx4::RoomIssue::NameCharacters},
        {Room("Room 1", QStringLiteral("10.0.0.1"), 0, "12"), true, fx4::RoomIssue::BadPassword},
        {Room("", QStringLiteral("10.0.0.1"), 0), true, fx4::RoomIssue::NoName},
    };
    // Each case selects row 0 first, so a change targets Room 1. After the refusal, the table
    // still has three rows and Room 1 keeps its name and its empty password.
    for (const auto &c : refused) {
        SCOPED_TRACE(c.room.name.toStdString() + " " + c.room.host.toStdString());
        messages.clear();
        rooms->SetCurrentRow(0);
        // SetFields fills the edit fields from the room, as if the user had typed them.
        rooms->SetFields(c.room);
        click(c.change ? "bnRoomChange" : "bnRoomAdd");
        ASSERT_EQ(messages.size(), 1);
        // The single message must end with that issue's own text from IssueText.
        EXPECT_TRUE(messages[0].endsWith(LVenueRooms::IssueText(c.issue))) << messages[0].toStdString();
        EXPECT_EQ(table->rowCount(), 3);
        EXPECT_EQ(Cell(table, 0, 0), QStringLiteral("Room 1"));
        // The BadPassword case tried to give Room 1 the password "12". Its stored password must
        // still be empty.
        EXPECT_EQ(rooms->Venue().rooms[0].password, QString());
    }
    messages.clear();

    // Rename room 2 (it keeps its place and address), remove room 1, save.
    rooms->SetCurrentRow(1);
    // Choosing a row copies that room into the edit fields.
    EXPECT_EQ(name->text(), QStringLiteral("Room 2")) << "choosing a room fills the fields";
    name->setText(QStringLiteral("Karaoke 2"));
    // Renaming keeps the room's row and address. After row 0 is removed, the order Room 1, Room 2,
    // VIP 3 becomes Karaoke 2, VIP 3.
    click("bnRoomChange");
    rooms->SetCurrentRow(0);
    click("bnRoomRemove");
    click("bnVenueSave");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    // A successful save clears the modified flag.
    EXPECT_FALSE(rooms->Modified());

    fx4::Venue back;
    // The file is read back independently of the window, so the checks reflect what is on disk.
    const fx4::VenueResult r = fx4::ReadVenueFile(path, &back);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(back.name, QStringLiteral("Golden Voice"));
    ASSERT_EQ(back.rooms.size(), 2);
    EXPECT_EQ(back.rooms[0].name, QStringLiteral("Karaoke 2"));
    EXPECT_EQ(back.rooms[0].Address(), QStringLiteral("10.0.0.2:4002"));
    EXPECT_EQ(back.rooms[1].name, QStringLiteral("VIP 3"));
    EXPECT_EQ(back.rooms[1].password, QStringLiteral("ab12"));
    // VIP 3 holds a password, so the saved file's mode drops from 0644 to 0600.
    EXPECT_EQ(FileMode(path), 0600u) << "a venue with a password is for its owner only";

    // Save As writes another file and goes on with it.
    const QString other = dir.filePath(QStringLiteral("other.json"));
    // The new chooser answers other.json when saving and nothing when opening.
    rooms->SetPathChooser([&](bool saving) { return saving ? other : QString(); });
    click("bnVenueSaveAs");
    EXPECT_TRUE(QFile::exists(other));
    // After Save As, the rooms widget works on the new file.
    EXPECT_EQ(rooms->Path(), other);
    fx4::i18n::Install(fx4::i18n::LLanguage::TraditionalChinese);
}

// A venue file that cannot be used is said in the window's language, and the rooms shown stay.
TEST(VenueRooms, AFileThatCannotBeUsedIsSaidInTheWindowsLanguage)
{
    QTemporaryDir dir;
    const QString open = dir.filePath(QStringLiteral("open.json"));
    // open.json holds a password yet is made readable by others, so opening it must be refused.
    WriteBytes(open, R"({"rooms": [{"name": "A", "host": "10.0.0.1", "password": "1234"}]})");
    ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 0644), 0);
    const QString broken = dir.filePath(QStringLiteral("broken.json"));
    // In broken.json the key pasword is not a field a room knows, so the file is rejected as
    // naming room 1.
    WriteBytes(broken, R"({"rooms": [{"name": "A", "host": "10.0.0.1", "pasword": "1234"}]})");
    const QString good = dir.filePath(QStringLiteral("good.json"));
    WriteBytes(good, R"({"venue": "Golden Voice", "rooms": [{"name": "VIP 1", "host": "192.168.1.21"},
        {"name": "包廂 2", "host": "192.168.1.22", "port": 4002, "password": "1234"},
        {"name": "Hall 3", "host": "192.168.1.23"}]})");
    // good.json holds a password and is private, so it opens. It sets the rooms and path that must
    // survive the two failures.
    ASSERT_EQ(::chmod(QFile::encodeName(good).constData(), 0600), 0);

    // Each language gives the two expected texts. Both use %1 twice, and each %1 is filled with
    // the rejected file's path.
    const struct {
        fx4::i18n::LLanguage language;
        QString tooOpen;
        QString notVenue;
    } cases[] = {
        {fx4::i18n::LLanguage::TraditionalChinese,
         QStringLiteral("場地文件 %1 含有面板密碼，而其他用戶可以讀取它。請把它設為私有（chmod 600 %1）後再打開。"),
         QStringLiteral("%1 不是編輯器能讀取的場地文件：第 1 個房間有未知的欄位或欄位類型不對。")},
        {fx4::i18n::LLanguage::SimplifiedChinese,
         QStringLiteral("场地文件 %1 含有面板密码，而其他用户可以读取它。请把它设为私有（chmod 600 %1）后再打开。"),
         QStringLiteral("%1 不是编辑器能读取的场地文件：第 1 个房间有未知的字段或字段类型不对。")},
        {fx4::i18n::LLanguage::English,
         QStringLiteral("The venue file %1 holds panel passwords and other users may read it. Make it private (chmod 600 "
                        "%1) and open it again."),
         QStringLiteral("%1 is not a venue file the editor can read: room 1 has a field it does not know or of the wrong "
                        "kind.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(fx4::i18n::LocaleName(c.language).toStdString());
        ASSERT_TRUE(fx4::i18n::Install(c.language));
        // A new window is built for each language, so its texts come from the translation just
        // installed.
        TfmNetworkSetup w;
        QStringList messages;
        QObject::connect(w.Rooms(), &LVenueRooms::messageRequested, [&](const QString &m) { messages << m; });
        // The good file is opened first. The two failed opens that follow must leave its three
        // rooms and its path in place.
        ASSERT_TRUE(w.Rooms()->OpenFile(good));
        EXPECT_FALSE(w.Rooms()->OpenFile(open));
        EXPECT_FALSE(w.Rooms()->OpenFile(broken));
        ASSERT_EQ(messages.size(), 2);
        // A single arg() call fills every %1, so the path appears twice in the expected text.
        EXPECT_EQ(messages[0], c.tooOpen.arg(open));
        EXPECT_EQ(messages[1], c.notVenue.arg(broken));
        ASSERT_EQ(w.Rooms()->Venue().rooms.size(), 3);
        EXPECT_EQ(w.Rooms()->Venue().rooms[0].name, QStringLiteral("VIP 1"));
        EXPECT_EQ(w.Rooms()->Path(), good);
        // With FX4_SCREENSHOT_DIR set: a picture of the window with its rooms, in this language.
        const QString shots = qEnvironmentVariable("FX4_SCREENSHOT_DIR");
        if (!shots.isEmpty()) {
            w.show();
            w.Rooms()->SetCurrentRow(1);
            QTest::qWait(200);
            w.grab().save(QDir(shots).filePath(
                QStringLiteral("network-setup-rooms-%1.png").arg(fx4::i18n::LocaleName(c.language))));
        }
    }
    fx4::i18n::Install(fx4::i18n::LLanguage::TraditionalChinese);
}

// Saving on a full disk says so, and the file on disk stays as it was.
TEST(VenueRooms, SaveOnAFullDiskSaysSoAndKeepsTheFile)
{
    // When the test host cannot provide the full-disk setup, the test is skipped with the reason
    // the setup gives.
    FullDisk disk(16);
    if (!disk.Ok())
        GTEST_SKIP() << disk.Why().toStdString();
    fx4::i18n::Install(fx4::i18n::LLanguage::English);
    const QString path = disk.Path(QStringLiteral("venue.json"));
    fx4::Venue venue;
    venue.rooms = {Room("Room 1", QStringLiteral("10.0.0.1"), 0)};
    ASSERT_TRUE(fx4::WriteVenueFile(path, venue).ok);
    TfmNetworkSetup w;
    QStringList messages;
    QObject::connect(w.Rooms(), &LVenueRooms::messageRequested, [&](const QString &m) { messages << m; });
    ASSERT_TRUE(w.Rooms()->OpenFile(path));
    // Rooms with long names, so that the file no longer fits.
    for (int i = 0; i < 200; ++i) {
        const QString n = QStringLiteral("Room %1 ").arg(i) + QString(40, QLatin1Char('x'));
        ASSERT_TRUE(w.Rooms()->AddRoom(fx4::VenueRoom{n, QStringLiteral("10.2.0.%1").arg(i + 1), 0, {}}));
    }
    // The disk is filled only after the file exists with one room, so Save must fail on writing,
    // not on creating the file.
    ASSERT_TRUE(disk.Fill());
    messages.clear();
    EXPECT_FALSE(w.Rooms()->Save());
    // The disk is unfilled before the asserts, so an early assert cannot leave it full.
    disk.Unfill();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("The venue cannot be saved in %1: the file or its folder cannot be written, or "
                                          "the disk is full. The file on disk is as it was.")
                               .arg(path));
    // The failed save leaves the widget marked as modified, so the rooms are not lost.
    EXPECT_TRUE(w.Rooms()->Modified());
    fx4::Venue back;
    ASSERT_TRUE(fx4::ReadVenueFile(path, &back).ok);
    // The file on disk still holds only the first room.
    EXPECT_EQ(back.rooms.size(), 1);
    fx4::i18n::Install(fx4::i18n::LLanguage::TraditionalChinese);
}

// Picking a room connects to that room's unit (and no other); the status bar, the title and About
// name the room while on line with it.
TEST(VenueNetwork, PickingARoomConnectsToItsUnitAndNamesIt)
{
    MainWindowFixture f(false);
    TfmMain &window = *f.window;
    // The venue simulator runs two units, numbered 1 and 2 in Host() and Port().
    SimVenue sim(2);
    ASSERT_TRUE(sim.Ok());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("venue.json"));
    fx4::Venue venue;
    venue.rooms = {Room("Room A", sim.Host(1), sim.Port(1)), Room("Room B", sim.Host(2), sim.Port(2))};
    ASSERT_TRUE(fx4::WriteVenueFile(path, venue).ok);

    TfmNetworkSetup *setup = window.Windows().fmNetworkSetup;
    // The network controller opens the venue file, which fills the setup window's rooms list.
    ASSERT_TRUE(window.Network().OpenVenue(path));
    window.ShowNetworkSetup();
    // Row 1 is Room B, the second unit.
    setup->Rooms()->SetCurrentRow(1);
    QSignalSpy shown(&window.Session(), &LUnitSession::modelChanged);
    setup->Rooms()->findChild<QPushButton *>(QStringLiteral("bnConnectRoom"))->click();
    ASSERT_TRUE(WaitFor([&] { return shown.size() == 1; }, 10000)) << f.messages.join('|').toStdString();
    EXPECT_FALSE(setup->isVisible()) << "the pick closes the window";
    EXPECT_EQ(window.Session().ConnectPort(), sim.Port(2));
    // The first unit must have received no frames from the editor, while the second must have
    // received some.
    EXPECT_TRUE(sim.Frames(1, '<').isEmpty()) << "the other room's unit is left alone";
    EXPECT_FALSE(sim.Frames(2, '<').isEmpty());

    EXPECT_EQ(window.Status().RoomName(), QStringLiteral("Room B"));
    // The status text starts with the room name in quotes and an em dash.
    EXPECT_TRUE(window.StatusText().startsWith(QStringLiteral("Room \"Room B\" — On line:"))) << window.StatusText().toStdString();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Room \"Room B\" — FX4 Editor"));
    EXPECT_TRUE(window.Windows().fmAbout->ConnectionText().startsWith(QStringLiteral("Room \"Room B\"\nOn line:")))
        << window.Windows().fmAbout->ConnectionText().toStdString();
    EXPECT_FALSE(setup->Rooms()->findChild<QPushButton *>(QStringLiteral("bnConnectRoom"))->isEnabled())
        << "no picking while on line";

    // A rename shows at once; off line no room is named.
    setup->Rooms()->ChangeRoom(1, Room("Room B2", sim.Host(2), sim.Port(2)));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Room \"Room B2\" — FX4 Editor"));
    window.bnConnectClick();
    ASSERT_TRUE(WaitFor([&] { return !window.Session().IsOnline(); }, 3000));
    // Off line, the title falls back to the plain editor name.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("FX4 Editor"));
    EXPECT_FALSE(window.StatusText().contains(QStringLiteral("Room")));
    EXPECT_TRUE(f.messages.isEmpty()) << f.messages.join('|').toStdString();
}

// A room whose unit's panel is locked comes on line with the venue file's password, without the
// unlock window; a password the unit refuses brings the unlock window, as without one.
TEST(VenueNetwork, ARoomsPasswordAnswersTheUnlockPrompt)
{
    MainWindowFixture f(false);
    TfmMain &window = *f.window;
    // Both units are locked with 4321. Room Right carries that password, and room Wrong carries
    // 1111.
    SimVenue sim(2, {QStringLiteral("--locked"), QStringLiteral("4321")});
    ASSERT_TRUE(sim.Ok());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("venue.json"));
    fx4::Venue venue;
    venue.rooms = {Room("Right", sim.Host(1), sim.Port(1), "4321"), Room("Wrong", sim.Host(2), sim.Port(2), "1111")};
    ASSERT_TRUE(fx4::WriteVenueFile(path, venue).ok);
    ASSERT_TRUE(window.Network().OpenVenue(path));
    TfmNetworkSetup *setup = window.Windows().fmNetworkSetup;
    TfmLockPassword *unlock = window.Windows().fmLockPassword;
    bool unlockShown = false;
    // A singleShot of 0 runs the check on the next event-loop pass, after any slot that shows the
    // unlock window has returned. unlockShown stays true once the window has been seen.
    QObject::connect(&window.Session(), &LUnitSession::lockPromptRequested, [&] {
        QTimer::singleShot(0, [&] { unlockShown = unlockShown || unlock->isVisible(); });
    });

    // Only the outcomes of Unlock chains are kept, in order, for the two connection attempts.
    QList<fx4::ChainOutcome> unlocks;
    QObject::connect(&window.Session(), &LUnitSession::chainFinished, [&](const fx4::ChainOutcome &o) {
        if (o.chain == fx4::ChainKind::Unlock)
            unlocks << o;
    });

    setup->Rooms()->SetCurrentRow(0);
    QSignalSpy shown(&window.Session(), &LUnitSession::modelChanged);
    setup->Rooms()->findChild<QPushButton *>(QStringLiteral("bnConnectRoom"))->click();
    ASSERT_TRUE(WaitFor([&] { return shown.size() == 1; }, 10000)) << f.messages.join('|').toStdString();
    // Exactly one Unlock chain ran, and it succeeded with the file's password, so the unlock
    // window never appeared.
    ASSERT_EQ(unlocks.size(), 1) << "the unit asked for its password, and it was given";
    EXPECT_TRUE(unlocks[0].Done());
    EXPECT_FALSE(unlockShown);
    EXPECT_FALSE(unlock->isVisible());
    EXPECT_EQ(window.Status().RoomName(), QStringLiteral("Right"));
    EXPECT_TRUE(f.messages.isEmpty()) << f.messages.join('|').toStdString();
    window.bnConnectClick();
    ASSERT_TRUE(WaitFor([&] { return !window.Session().IsOnline(); }, 3000));

    setup->Rooms()->SetCurrentRow(1);
    setup->Rooms()->findChild<QPushButton *>(QStringLiteral("bnConnectRoom"))->click();
    // Room Wrong's password is refused, so the unlock window must appear, just as for a room with
    // no password.
    ASSERT_TRUE(WaitFor([&] { return unlock->isVisible(); }, 10000)) << f.messages.join('|').toStdString();
    ASSERT_EQ(unlocks.size(), 2);
    EXPECT_EQ(unlocks[1].failure, fx4::Failure::WrongPassword) << "the file's password went first";
    // shown still counts only the first room's connection, so nothing was read from the second
    // unit while it was locked.
    EXPECT_EQ(shown.size(), 1) << "nothing read from the locked unit";
    EXPECT_EQ(f.messages, QStringList{QStringLiteral("Password Error!!")});
    // The user types the right one: on line.
    unlock->findChild<QLineEdit *>(QStringLiteral("edName"))->setText(QStringLiteral("4321"));
    unlock->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    // A second modelChanged shows that the second unit came on line after the typed password.
    ASSERT_TRUE(WaitFor([&] { return shown.size() == 2; }, 10000)) << f.messages.join('|').toStdString();
    EXPECT_EQ(window.Status().RoomName(), QStringLiteral("Wrong"));
}

// The venue file opened last is opened again on the next start.
TEST(VenueNetwork, TheLastVenueFileOpensOnTheNextStart)
{
    QTemporaryDir dir;
    // QSettings is pointed into the temporary directory. The first start sees no stored venue, and
    // the user's own settings are left alone.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("config")));
    const QString path = dir.filePath(QStringLiteral("venue.json"));
    fx4::Venue venue;
    venue.rooms = {Room("Room 1", QStringLiteral("10.0.0.1"), 0)};
    ASSERT_TRUE(fx4::WriteVenueFile(path, venue).ok);
    {
        // The inner block destroys the first window before the second is built, so only what was
        // stored in settings links the two starts.
        MainWindowFixture f(false);
        f.window->RestoreSettings();
        // On the first start no venue is stored, so the rooms list is empty.
        EXPECT_TRUE(f.window->Windows().fmNetworkSetup->Rooms()->Venue().rooms.isEmpty());
        ASSERT_TRUE(f.window->Network().OpenVenue(path));
    }
    MainWindowFixture f(false);
    f.window->RestoreSettings();
    // The second start reopens the same path, with its one room, and reports no messages.
    EXPECT_EQ(f.window->Windows().fmNetworkSetup->Rooms()->Path(), path);
    ASSERT_EQ(f.window->Windows().fmNetworkSetup->Rooms()->Venue().rooms.size(), 1);
    EXPECT_TRUE(f.messages.isEmpty()) << f.messages.join('|').toStdString();
}
