// TfmNetworkSetup: address and port entry, and opt-in discovery of announcing units.
#include "fnetworksetup.h"

#include "lannouncement.h"
#include "lnet.h"
#include "lvenuerooms.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QNetworkDatagram>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QUdpSocket>
#include <QVBoxLayout>

namespace {
constexpr int kAddressChars = 15;
constexpr char kInitialAddress[] = "192.168.1.3";
// Each list item stores its host and announced port under these roles; the visible text is used
// only for display and to detect duplicates.
constexpr int kHostRole = Qt::UserRole;
constexpr int kPortRole = Qt::UserRole + 1;  // the announced TCP port, 0 when none was announced
}  // namespace

// The discovery port starts as the announce port, so the checkbox label built in ApplyLanguage
// shows a real number before SetDiscoveryEndpoint is ever called.
TfmNetworkSetup::TfmNetworkSetup(QWidget *parent) : QDialog(parent), m_discoveryPort(fx4::net::kAnnouncePort)
{
    setObjectName(QStringLiteral("fmNetworkSetup"));
    m_lblIpAddress = new QLabel(this);
    m_lblIpAddress->setObjectName(QStringLiteral("lblIpAddress"));
    m_edIpAddress = new QLineEdit(QString::fromLatin1(kInitialAddress), this);
    m_edIpAddress->setObjectName(QStringLiteral("edIpAddress"));
    m_edIpAddress->setMaxLength(kAddressChars);
    m_lblIpAddress->setBuddy(m_edIpAddress);

    m_lblPort = new QLabel(this);
    m_lblPort->setObjectName(QStringLiteral("lblPort"));
    m_edPort = new QSpinBox(this);
    m_edPort->setObjectName(QStringLiteral("edPort"));
    // Zero is excluded, because SetAddress and PickPort use 0 to mean "no port given".
    m_edPort->setRange(1, 65535);
    m_edPort->setValue(fx4::net::kDefaultPort);
    m_lblPort->setBuddy(m_edPort);

    m_cbDiscovery = new QCheckBox(this);
    m_cbDiscovery->setObjectName(QStringLiteral("cbDiscovery"));
    m_lbUnits = new QListWidget(this);
    m_lbUnits->setObjectName(QStringLiteral("lbUnits"));
    m_lbUnits->setMinimumHeight(90);
    // The list stays disabled until discovery has a bound socket.
    m_lbUnits->setEnabled(false);
    m_bnConnectUnit = new QPushButton(this);
    m_bnConnectUnit->setObjectName(QStringLiteral("bnConnectUnit"));
    // Only OK is the default button, so Enter in a field never triggers Connect or Cancel.
    m_bnConnectUnit->setAutoDefault(false);
    m_lblDiscovery = new QLabel(this);
    m_lblDiscovery->setObjectName(QStringLiteral("lblDiscovery"));
    m_lblDiscovery->setWordWrap(true);

    m_btnOK = new QPushButton(this);
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    m_btnOK->setDefault(true);
    m_bnCancel = new QPushButton(this);
    m_bnCancel->setObjectName(QStringLiteral("bnCancel"));
    m_bnCancel->setAutoDefault(false);

    auto *fields = new QGridLayout;
    fields->addWidget(m_lblIpAddress, 0, 0);
    fields->addWidget(m_edIpAddress, 0, 1);
    fields->addWidget(m_lblPort, 1, 0);
    fields->addWidget(m_edPort, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnOK);
    buttons->addWidget(m_bnCancel);
    auto *pick = new QHBoxLayout;
    pick->addWidget(m_lblDiscovery, 1);
    pick->addWidget(m_bnConnectUnit);
    m_rooms = new LVenueRooms(this);
    auto *units = new QVBoxLayout;
    units->addLayout(fields);
    units->addSpacing(6);
    units->addWidget(m_cbDiscovery);
    units->addWidget(m_lbUnits, 1);
    units->addLayout(pick);
    auto *columns = new QHBoxLayout;
    columns->addLayout(units);
    columns->addWidget(m_rooms, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);  // fixed size

    // OK (also Enter in the address field, the default button) sets the address and closes.
    connect(m_btnOK, &QPushButton::clicked, this, [this] {
        // The address is emitted while the dialog is still open; accept() follows.
        emit addressChosen(Address(), Port());
        accept();
    });
    connect(m_edIpAddress, &QLineEdit::returnPressed, m_btnOK, &QPushButton::click);
    connect(m_bnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Ticking the box is the only way discovery starts from the window; nothing listens until
    // then.
    connect(m_cbDiscovery, &QCheckBox::toggled, this, &TfmNetworkSetup::SetDiscovery);
    connect(m_lbUnits, &QListWidget::itemDoubleClicked, this, &TfmNetworkSetup::PickSelected);
    connect(m_lbUnits, &QListWidget::currentRowChanged, this, &TfmNetworkSetup::UpdatePickButton);
    connect(m_bnConnectUnit, &QPushButton::clicked, this, &TfmNetworkSetup::PickSelected);
    // A unit that announced no port connects on the Port field's value, so changing the field must
    // rewrite the line under the list.
    connect(m_edPort, &QSpinBox::valueChanged, this, &TfmNetworkSetup::UpdatePickButton);
    ApplyLanguage();
}

void TfmNetworkSetup::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::LanguageChange)
        ApplyLanguage();
    QDialog::changeEvent(e);
}

void TfmNetworkSetup::ApplyLanguage()
{
    //% "Network Setup"
    setWindowTitle(qtTrId("30970"));
    setAccessibleName(windowTitle());
    //% "IP Address : "
    m_lblIpAddress->setText(qtTrId("30500"));
    //% "IP Address"
    m_edIpAddress->setAccessibleName(qtTrId("30501"));
    //% "Port : "
    m_lblPort->setText(qtTrId("30502"));
    //% "TCP Port"
    m_edPort->setAccessibleName(qtTrId("30503"));
    //% "Find units on the network (UDP %1)"
    m_cbDiscovery->setText(qtTrId("30504").arg(m_discoveryPort));
    //% "Find units on the network"
    m_cbDiscovery->setAccessibleName(qtTrId("30505"));
    //% "Units found"
    m_lbUnits->setAccessibleName(qtTrId("30506"));
    //% "Connect"
    m_bnConnectUnit->setText(qtTrId("30090"));
    //% "Connect to the unit chosen"
    m_bnConnectUnit->setAccessibleName(qtTrId("30508"));
    //% "OK"
    m_btnOK->setText(qtTrId("30676"));
    //% "Cancel"
    m_bnCancel->setText(qtTrId("30677"));
    // Called last so the discovery line is rebuilt in the new language as well.
    UpdatePickButton();
}

TfmNetworkSetup::~TfmNetworkSetup() = default;

void TfmNetworkSetup::showEvent(QShowEvent *e)
{
    // Centring runs after the base handler, once the fixed-size layout has set the dialog's size.
    QDialog::showEvent(e);
    // Centred on the screen.
    if (QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
}

void TfmNetworkSetup::SetAddress(const QString &host, quint16 port)
{
    m_edIpAddress->setText(host);
    // Port 0 leaves the port field unchanged.
    if (port != 0)
        m_edPort->setValue(port);
}

QString TfmNetworkSetup::Address() const
{
    return m_edIpAddress->text().trimmed();
}

quint16 TfmNetworkSetup::Port() const
{
    return quint16(m_edPort->value());
}

void TfmNetworkSetup::SetDiscoveryEndpoint(const QHostAddress &address, quint16 port)
{
    m_discoveryAddress = address;
    m_discoveryPort = port;
    // Keeps the checkbox label in step with the new port. ApplyLanguage would build the same text
    // on the next language change.
    m_cbDiscovery->setText(qtTrId("30504").arg(port));
    // A socket already bound to the old endpoint is dropped and bound again on the new one.
    if (DiscoveryOn()) {
        SetDiscovery(false);
        SetDiscovery(true);
    }
}

bool TfmNetworkSetup::DiscoveryOn() const
{
    // The socket exists only while it is bound, so its presence is the on/off state.
    return m_udp != nullptr;
}

QStringList TfmNetworkSetup::DiscoveredUnits() const
{
    QStringList out;
    for (int i = 0; i < m_lbUnits->count(); ++i)
        out << m_lbUnits->item(i)->text();
    return out;
}

void TfmNetworkSetup::SetOnline(bool online)
{
    m_online = online;
    m_rooms->SetOnline(online);
    UpdatePickButton();
}

// Discovery only listens: it shows who announced itself and never connects by itself.
void TfmNetworkSetup::SetDiscovery(bool on)
{
    // A direct call with the opposite state only moves the checkbox. Its toggled signal re-enters
    // with matching state and does the work once.
    if (m_cbDiscovery->isChecked() != on) {
        m_cbDiscovery->setChecked(on);  // toggles back into this function
        return;
    }
    if (!on) {
        // Units already found stay in the list but are disabled.
        delete m_udp;
        m_udp = nullptr;
        m_lbUnits->setEnabled(false);
        m_discoveryError.clear();
        m_lblDiscovery->clear();
        UpdatePickButton();
        return;
    }
    // Turning discovery on again while it is listening changes nothing.
    if (m_udp)
        return;
    m_udp = new QUdpSocket(this);
    // Shared binding lets other programs listening on the same UDP port keep running alongside
    // this one.
    if (!m_udp->bind(m_discoveryAddress, m_discoveryPort, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)) {
        m_discoveryError = m_udp->errorString();
        delete m_udp;
        m_udp = nullptr;
        // Signals are blocked so unchecking does not re-enter the off branch, which would clear
        // m_discoveryError before UpdatePickButton shows it.
        m_cbDiscovery->blockSignals(true);
        m_cbDiscovery->setChecked(false);
        m_cbDiscovery->blockSignals(false);
        UpdatePickButton();
        return;
    }
    connect(m_udp, &QUdpSocket::readyRead, this, &TfmNetworkSetup::ReadDatagrams);
    m_lbUnits->setEnabled(true);
    m_discoveryError.clear();
    UpdatePickButton();
}

void TfmNetworkSetup::ReadDatagrams()
{
    // The socket is checked again on each pass before reading the next datagram.
    while (m_udp && m_udp->hasPendingDatagrams()) {
        // Reads at most 512 bytes per datagram; Qt discards the rest of a longer one.
        const QNetworkDatagram d = m_udp->receiveDatagram(512);
        // Several units may announce from one address, each served on its own port.
        const fx4::net::Announcement a = fx4::net::ReadAnnouncement(d.data(), d.senderAddress(), 0);
        // Datagrams that yield no host are ignored.
        if (a.host.isEmpty())
            continue;
        const quint16 port = a.portAnnounced ? a.port : 0;
        const QString text = port != 0 ? fx4::net::HostPortText(a.host, port) : a.host;
        // Identical host-and-port texts are added once, so repeated announcements do not grow the
        // list, while one host announcing two ports gives two entries.
        if (!m_lbUnits->findItems(text, Qt::MatchExactly).isEmpty())
            continue;
        auto *item = new QListWidgetItem(text, m_lbUnits);
        item->setData(kHostRole, a.host);
        item->setData(kPortRole, port);
        // The first unit found becomes current, so Connect can enable without a click.
        if (m_lbUnits->currentRow() < 0)
            m_lbUnits->setCurrentRow(0);
    }
    UpdatePickButton();
}

QString TfmNetworkSetup::PickHost(int row) const
{
    const QListWidgetItem *item = m_lbUnits->item(row);
    return item ? item->data(kHostRole).toString() : QString();
}

quint16 TfmNetworkSetup::PickPort(int row) const
{
    const QListWidgetItem *item = m_lbUnits->item(row);
    if (!item)
        return 0;
    // A stored 0 falls back to the port field. For example, no announced port and a field of 4000
    // gives 4000.
    const quint16 announced = quint16(item->data(kPortRole).toUInt());
    return announced != 0 ? announced : Port();
}

void TfmNetworkSetup::UpdatePickButton()
{
    // Connect is enabled only off line, while listening, and with a current unit.
    m_bnConnectUnit->setEnabled(!m_online && m_udp && m_lbUnits->currentItem());
    // The line under the list says what discovery is doing, in the window's language, and where
    // a pick connects: the port the unit announced, or the port field.
    if (!m_discoveryError.isEmpty()) {
        //% "Cannot listen on UDP %1: %2"
        m_lblDiscovery->setText(qtTrId("30509").arg(m_discoveryPort).arg(m_discoveryError));
    } else if (m_online && m_udp) {
        //% "On line: disconnect before connecting to another unit."
        m_lblDiscovery->setText(qtTrId("30511"));
    } else if (m_udp) {
        //% "Listening on UDP %1."
        QString text = qtTrId("30510").arg(m_discoveryPort);
        // Without a current unit, the line says only that discovery is listening.
        if (const QListWidgetItem *item = m_lbUnits->currentItem()) {
            const int row = m_lbUnits->currentRow();
            if (item->data(kPortRole).toUInt() != 0) {
                //% "Connect goes to %1, TCP port %2, as the unit announced."
                text += QLatin1Char('\n') + qtTrId("31010").arg(PickHost(row)).arg(PickPort(row));
            } else {
                //% "Connect goes to %1, TCP port %2 from the Port field: the unit announced no port."
                text += QLatin1Char('\n') + qtTrId("31011").arg(PickHost(row)).arg(PickPort(row));
            }
        }
        m_lblDiscovery->setText(text);
    }
}

void TfmNetworkSetup::PickSelected()
{
    // Same conditions as the button's enabled state, so a double-click cannot get past them.
    if (m_online || !m_udp || !m_lbUnits->currentItem())
        return;
    const int row = m_lbUnits->currentRow();
    const QString host = PickHost(row);
    const quint16 port = PickPort(row);
    // Fills the fields first, then accepts, then emits unitPicked. Receivers see an accepted
    // dialog, and addressChosen is not emitted on this path.
    SetAddress(host, port);
    accept();
    emit unitPicked(host, port);
}
