// TfmNetworkSetup: the unit's network address and port, discovery of units that announce
// themselves by UDP datagram (off until the user turns it on), and the rooms of a venue file.
#pragma once

#include <QDialog>
#include <QHostAddress>

class LVenueRooms;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QUdpSocket;

class TfmNetworkSetup : public QDialog {
    Q_OBJECT
public:
    explicit TfmNetworkSetup(QWidget *parent = nullptr);
    ~TfmNetworkSetup() override;

    // The address and port shown in the fields.
    void SetAddress(const QString &host, quint16 port);
    QString Address() const;
    quint16 Port() const;

    // Where discovery listens once turned on: any IPv4 address, UDP 30303, unless changed.
    void SetDiscoveryEndpoint(const QHostAddress &address, quint16 port);
    bool DiscoveryOn() const;
    // The units heard so far, in the order first heard: HOST:PORT when the unit announced the
    // TCP port it is served on, else HOST (a pick then uses the port field).
    QStringList DiscoveredUnits() const;
    // Where picking the unit in the list's row would connect.
    QString PickHost(int row) const;
    quint16 PickPort(int row) const;
    // While on line a discovered unit or a room cannot be picked.
    void SetOnline(bool online);
    // The venue's rooms, beside the discovered units.
    LVenueRooms *Rooms() const { return m_rooms; }

signals:
    // OK: the address and port the Connect button uses from now on (an empty address: the
    // serial ports again).
    void addressChosen(const QString &host, quint16 port);
    // The user picked a discovered unit to connect to now (the window closes; its fields show
    // the host and the port used).
    void unitPicked(const QString &host, quint16 port);

protected:
    void showEvent(QShowEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void ApplyLanguage();
    void SetDiscovery(bool on);
    void ReadDatagrams();
    void PickSelected();
    void UpdatePickButton();

    QLabel *m_lblIpAddress;
    QLineEdit *m_edIpAddress;
    QLabel *m_lblPort;
    QSpinBox *m_edPort;
    QCheckBox *m_cbDiscovery;
    QListWidget *m_lbUnits;
    QPushButton *m_bnConnectUnit;
    QLabel *m_lblDiscovery;
    QPushButton *m_btnOK;
    QPushButton *m_bnCancel;
    LVenueRooms *m_rooms;
    QUdpSocket *m_udp = nullptr;
    QHostAddress m_discoveryAddress = QHostAddress(QHostAddress::AnyIPv4);
    quint16 m_discoveryPort;
    bool m_online = false;
    QString m_discoveryError;  // why listening failed (empty while it works or is off)
};
