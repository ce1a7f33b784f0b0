// LVenueRooms: the venue's rooms, kept in the venue file fx4ctl reads too.
#include "lvenuerooms.h"

#include "lnet.h"
#include "lpanellock.h"

#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
enum Column { kColName, kColAddress, kColPassword, kColumns };
constexpr int kTableHeight = 130;
}  // namespace

LVenueRooms::LVenueRooms(QWidget *parent) : QGroupBox(parent)
{
    setObjectName(QStringLiteral("gbVenue"));
    m_lblVenueFile = new QLabel(this);
    m_lblVenueFile->setObjectName(QStringLiteral("lblVenueFile"));
    m_lblVenueFile->setWordWrap(true);
    m_bnVenueOpen = new QPushButton(this);
    m_bnVenueOpen->setObjectName(QStringLiteral("bnVenueOpen"));
    m_bnVenueSave = new QPushButton(this);
    m_bnVenueSave->setObjectName(QStringLiteral("bnVenueSave"));
    m_bnVenueSaveAs = new QPushButton(this);
    m_bnVenueSaveAs->setObjectName(QStringLiteral("bnVenueSaveAs"));

    m_tbRooms = new QTableWidget(0, kColumns, this);
    m_tbRooms->setObjectName(QStringLiteral("tbRooms"));
    m_tbRooms->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tbRooms->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tbRooms->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tbRooms->verticalHeader()->setVisible(false);
    m_tbRooms->horizontalHeader()->setSectionResizeMode(kColAddress, QHeaderView::Stretch);
    m_tbRooms->setMinimumHeight(kTableHeight);
    m_tbRooms->setMinimumWidth(380);

    m_lblRoomName = new QLabel(this);
    m_edRoomName = new QLineEdit(this);
    m_edRoomName->setObjectName(QStringLiteral("edRoomName"));
    m_edRoomName->setMaxLength(fx4::kMaxRoomName);
    m_lblRoomName->setBuddy(m_edRoomName);
    m_lblRoomHost = new QLabel(this);
    m_edRoomHost = new QLineEdit(this);
    m_edRoomHost->setObjectName(QStringLiteral("edRoomHost"));
    m_lblRoomHost->setBuddy(m_edRoomHost);
    m_lblRoomPort = new QLabel(this);
    m_edRoomPort = new QSpinBox(this);
    m_edRoomPort->setObjectName(QStringLiteral("edRoomPort"));
    m_edRoomPort->setRange(1, 65535);
    m_edRoomPort->setValue(fx4::net::kDefaultPort);
    m_lblRoomPort->setBuddy(m_edRoomPort);
    m_lblRoomPassword = new QLabel(this);
    m_edRoomPassword = new QLineEdit(this);
    m_edRoomPassword->setObjectName(QStringLiteral("edRoomPassword"));
    m_edRoomPassword->setMaxLength(fx4::kPasswordLength);
    m_edRoomPassword->setEchoMode(QLineEdit::PasswordEchoOnEdit);
    m_lblRoomPassword->setBuddy(m_edRoomPassword);

    m_bnRoomAdd = new QPushButton(this);
    m_bnRoomAdd->setObjectName(QStringLiteral("bnRoomAdd"));
    m_bnRoomChange = new QPushButton(this);
    m_bnRoomChange->setObjectName(QStringLiteral("bnRoomChange"));
    m_bnRoomRemove = new QPushButton(this);
    m_bnRoomRemove->setObjectName(QStringLiteral("bnRoomRemove"));
    m_bnConnectRoom = new QPushButton(this);
    m_bnConnectRoom->setObjectName(QStringLiteral("bnConnectRoom"));
    for (QPushButton *b : {m_bnVenueOpen, m_bnVenueSave, m_bnVenueSaveAs, m_bnRoomAdd, m_bnRoomChange,
                           m_bnRoomRemove, m_bnConnectRoom})
        b->setAutoDefault(false);

    auto *file = new QHBoxLayout;
    file->addWidget(m_lblVenueFile, 1);
    file->addWidget(m_bnVenueOpen);
    file->addWidget(m_bnVenueSave);
    file->addWidget(m_bnVenueSaveAs);
    auto *fields = new QGridLayout;
    fields->addWidget(m_lblRoomName, 0, 0);
    fields->addWidget(m_edRoomName, 0, 1);
    fields->addWidget(m_lblRoomHost, 0, 2);
    fields->addWidget(m_edRoomHost, 0, 3);
    fields->addWidget(m_lblRoomPort, 1, 0);
    fields->addWidget(m_edRoomPort, 1, 1);
    fields->addWidget(m_lblRoomPassword, 1, 2);
    fields->addWidget(m_edRoomPassword, 1, 3);
    auto *edit = new QHBoxLayout;
    edit->addWidget(m_bnRoomAdd);
    edit->addWidget(m_bnRoomChange);
    edit->addWidget(m_bnRoomRemove);
    edit->addStretch();
    edit->addWidget(m_bnConnectRoom);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(file);
    layout->addWidget(m_tbRooms);
    layout->addLayout(fields);
    layout->addLayout(edit);

    connect(m_bnVenueOpen, &QPushButton::clicked, this, [this] {
        const QString path = ChoosePath(false);
        if (!path.isEmpty())
            OpenFile(path);
    });
    connect(m_bnVenueSave, &QPushButton::clicked, this, &LVenueRooms::Save);
    connect(m_bnVenueSaveAs, &QPushButton::clicked, this, [this] {
        const QString path = ChoosePath(true);
        if (!path.isEmpty())
            SaveTo(path);
    });
    connect(m_bnRoomAdd, &QPushButton::clicked, this, [this] { AddRoom(FieldsRoom()); });
    connect(m_bnRoomChange, &QPushButton::clicked, this, [this] { ChangeRoom(CurrentRow(), FieldsRoom()); });
    connect(m_bnRoomRemove, &QPushButton::clicked, this, [this] { RemoveRoom(CurrentRow()); });
    connect(m_bnConnectRoom, &QPushButton::clicked, this, &LVenueRooms::PickCurrent);
    connect(m_tbRooms, &QTableWidget::cellDoubleClicked, this, &LVenueRooms::PickCurrent);
    connect(m_tbRooms, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 0 && row < m_venue.rooms.size())
            SetFields(m_venue.rooms[row]);
        UpdateButtons();
    });
    ApplyLanguage();
}

void LVenueRooms::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::LanguageChange)
        ApplyLanguage();
    QGroupBox::changeEvent(e);
}

void LVenueRooms::ApplyLanguage()
{
    //% "Rooms of the venue"
    setTitle(qtTrId("31100"));
    setAccessibleName(title());
    //% "Open…"
    m_bnVenueOpen->setText(qtTrId("31103"));
    //% "Open a venue file"
    m_bnVenueOpen->setAccessibleName(qtTrId("31104"));
    //% "Save"
    m_bnVenueSave->setText(qtTrId("31105"));
    //% "Save the venue file"
    m_bnVenueSave->setAccessibleName(qtTrId("31106"));
    //% "Save As…"
    m_bnVenueSaveAs->setText(qtTrId("31107"));
    //% "Save the venue in another file"
    m_bnVenueSaveAs->setAccessibleName(qtTrId("31108"));
    //% "Room"
    const QString room = qtTrId("31109");
    //% "Address"
    const QString address = qtTrId("31110");
    //% "Password"
    const QString password = qtTrId("31111");
    m_tbRooms->setHorizontalHeaderLabels({room, address, password});
    //% "Rooms"
    m_tbRooms->setAccessibleName(qtTrId("31112"));
    //% "Room : "
    m_lblRoomName->setText(qtTrId("31113"));
    //% "Room name"
    m_edRoomName->setAccessibleName(qtTrId("31114"));
    //% "Host : "
    m_lblRoomHost->setText(qtTrId("31115"));
    //% "Room host address"
    m_edRoomHost->setAccessibleName(qtTrId("31116"));
    //% "Port : "
    m_lblRoomPort->setText(qtTrId("30502"));
    //% "Room TCP port"
    m_edRoomPort->setAccessibleName(qtTrId("31117"));
    //% "Password : "
    m_lblRoomPassword->setText(qtTrId("31118"));
    //% "Room panel password (may stay empty)"
    m_edRoomPassword->setAccessibleName(qtTrId("31119"));
    //% "Add"
    m_bnRoomAdd->setText(qtTrId("31120"));
    //% "Add the room"
    m_bnRoomAdd->setAccessibleName(qtTrId("31121"));
    //% "Change"
    m_bnRoomChange->setText(qtTrId("31122"));
    //% "Change or rename the room chosen"
    m_bnRoomChange->setAccessibleName(qtTrId("31123"));
    //% "Remove"
    m_bnRoomRemove->setText(qtTrId("31124"));
    //% "Remove the room chosen"
    m_bnRoomRemove->setAccessibleName(qtTrId("31125"));
    //% "Connect to Room"
    m_bnConnectRoom->setText(qtTrId("31126"));
    //% "Connect to the room chosen"
    m_bnConnectRoom->setAccessibleName(qtTrId("31127"));
    ShowFileState();
    UpdateButtons();
}

void LVenueRooms::ShowFileState()
{
    QString text;
    if (m_path.isEmpty() && m_venue.rooms.isEmpty()) {
        //% "No venue file open."
        text = qtTrId("31101");
    } else if (m_path.isEmpty()) {
        //% "Rooms not saved in a venue file yet."
        text = qtTrId("31128");
    } else if (m_modified) {
        //% "Venue file: %1 (changes not saved)"
        text = qtTrId("31129").arg(QFileInfo(m_path).fileName());
    } else {
        //% "Venue file: %1"
        text = qtTrId("31102").arg(QFileInfo(m_path).fileName());
    }
    m_lblVenueFile->setText(text);
}

void LVenueRooms::Fill()
{
    m_tbRooms->setRowCount(int(m_venue.rooms.size()));
    for (int i = 0; i < m_venue.rooms.size(); ++i) {
        const fx4::VenueRoom &r = m_venue.rooms[i];
        m_tbRooms->setItem(i, kColName, new QTableWidgetItem(r.name));
        m_tbRooms->setItem(i, kColAddress, new QTableWidgetItem(r.Address()));
        // The password itself is not shown: only that the room has one.
        m_tbRooms->setItem(i, kColPassword, new QTableWidgetItem(r.password.isEmpty() ? QString() : QStringLiteral("****")));
    }
    m_tbRooms->resizeColumnToContents(kColName);
    ShowFileState();
    UpdateButtons();
    emit roomsChanged();
}

void LVenueRooms::UpdateButtons()
{
    const bool chosen = CurrentRow() >= 0;
    m_bnRoomChange->setEnabled(chosen);
    m_bnRoomRemove->setEnabled(chosen);
    m_bnConnectRoom->setEnabled(chosen && !m_online);
    m_bnVenueSave->setEnabled(m_modified || m_path.isEmpty());
}

void LVenueRooms::SetOnline(bool online)
{
    m_online = online;
    UpdateButtons();
}

int LVenueRooms::CurrentRow() const
{
    const int row = m_tbRooms->currentRow();
    return row >= 0 && row < m_venue.rooms.size() ? row : -1;
}

void LVenueRooms::SetCurrentRow(int row)
{
    m_tbRooms->setCurrentCell(row, kColName);
}

int LVenueRooms::RoomAt(const QString &host, quint16 port) const
{
    for (int i = 0; i < m_venue.rooms.size(); ++i) {
        const fx4::VenueRoom &r = m_venue.rooms[i];
        if (r.host.compare(host, Qt::CaseInsensitive) == 0 && r.EffectivePort() == port)
            return i;
    }
    return -1;
}

fx4::VenueRoom LVenueRooms::FieldsRoom() const
{
    fx4::VenueRoom r;
    r.name = m_edRoomName->text().trimmed();
    r.host = m_edRoomHost->text().trimmed();
    const quint16 port = quint16(m_edRoomPort->value());
    r.port = port == fx4::net::kDefaultPort ? 0 : port;  // the default stays implicit in the file
    r.password = m_edRoomPassword->text();
    return r;
}

void LVenueRooms::SetFields(const fx4::VenueRoom &room)
{
    m_edRoomName->setText(room.name);
    m_edRoomHost->setText(room.host);
    m_edRoomPort->setValue(room.EffectivePort());
    m_edRoomPassword->setText(room.password);
}

bool LVenueRooms::Apply(const fx4::Venue &candidate, const QString &refusal)
{
    const fx4::VenueFault fault = fx4::FindVenueFault(candidate);
    if (fault.room >= 0) {
        emit messageRequested(refusal.arg(IssueText(fault.issue)));
        return false;
    }
    m_venue = candidate;
    m_modified = true;
    Fill();
    return true;
}

bool LVenueRooms::AddRoom(const fx4::VenueRoom &room)
{
    fx4::Venue v = m_venue;
    v.rooms.append(room);
    //% "The room cannot be added: %1"
    if (!Apply(v, qtTrId("31130")))
        return false;
    SetCurrentRow(int(m_venue.rooms.size()) - 1);
    return true;
}

bool LVenueRooms::ChangeRoom(int row, const fx4::VenueRoom &room)
{
    if (row < 0 || row >= m_venue.rooms.size())
        return false;
    fx4::Venue v = m_venue;
    v.rooms[row] = room;
    //% "The room cannot be changed: %1"
    if (!Apply(v, qtTrId("31131")))
        return false;
    SetCurrentRow(row);
    return true;
}

bool LVenueRooms::RemoveRoom(int row)
{
    if (row < 0 || row >= m_venue.rooms.size())
        return false;
    m_venue.rooms.removeAt(row);
    m_modified = true;
    Fill();
    if (!m_venue.rooms.isEmpty())
        SetCurrentRow(qMin(row, int(m_venue.rooms.size()) - 1));
    return true;
}

bool LVenueRooms::OpenFile(const QString &path)
{
    fx4::Venue v;
    const fx4::VenueResult r = fx4::ReadVenueFile(path, &v);
    if (!r.ok) {
        emit messageRequested(ResultText(r, path));
        return false;
    }
    m_venue = v;
    m_path = QFileInfo(path).absoluteFilePath();
    m_modified = false;
    Fill();
    if (!m_venue.rooms.isEmpty())
        SetCurrentRow(0);
    emit fileChosen(m_path);
    return true;
}

bool LVenueRooms::Save()
{
    if (m_path.isEmpty()) {
        const QString path = ChoosePath(true);
        return !path.isEmpty() && SaveTo(path);
    }
    return SaveTo(m_path);
}

bool LVenueRooms::SaveTo(const QString &path)
{
    const fx4::VenueResult r = fx4::WriteVenueFile(path, m_venue);
    if (!r.ok) {
        emit messageRequested(ResultText(r, path));
        return false;
    }
    m_path = QFileInfo(path).absoluteFilePath();
    m_modified = false;
    ShowFileState();
    UpdateButtons();
    //% "Venue saved in %1."
    emit noteRequested(qtTrId("31132").arg(QFileInfo(path).fileName()));
    emit fileChosen(m_path);
    return true;
}

void LVenueRooms::PickCurrent()
{
    const int row = CurrentRow();
    if (row < 0 || m_online)
        return;
    emit roomPicked(m_venue.rooms[row]);
}

QString LVenueRooms::ChoosePath(bool forSaving)
{
    if (m_choosePath)
        return m_choosePath(forSaving);
    const QString folder = m_path.isEmpty() ? QDir::homePath() : QFileInfo(m_path).absolutePath();
    //% "Venue files (*.json);;All files (*)"
    const QString filter = qtTrId("31133");
    if (forSaving) {
        //% "Save Venue File"
        return QFileDialog::getSaveFileName(window(), qtTrId("31134"), m_path.isEmpty() ? folder : m_path, filter);
    }
    //% "Open Venue File"
    return QFileDialog::getOpenFileName(window(), qtTrId("31135"), folder, filter);
}

QString LVenueRooms::ResultText(const fx4::VenueResult &result, const QString &path)
{
    const QString file = QDir::toNativeSeparators(path);
    switch (result.reason) {
    case fx4::VenueReason::None: return {};
    case fx4::VenueReason::CannotOpen:
        //% "The venue file %1 cannot be opened: it is missing, or you may not read it."
        return qtTrId("31136").arg(file);
    case fx4::VenueReason::CannotRead:
        //% "The venue file %1 cannot be read."
        return qtTrId("31137").arg(file);
    case fx4::VenueReason::IsFolder:
        //% "%1 is a folder, not a venue file."
        return qtTrId("31138").arg(file);
    case fx4::VenueReason::TooLarge:
        //% "%1 is too large for a venue file."
        return qtTrId("31139").arg(file);
    case fx4::VenueReason::NotVenueFile:
        if (result.room >= 0) {
            //% "%1 is not a venue file the editor can read: room %2 has a field it does not know or of the wrong kind."
            return qtTrId("31140").arg(file).arg(result.room + 1);
        }
        //% "%1 is not a venue file the editor can read."
        return qtTrId("31141").arg(file);
    case fx4::VenueReason::BadRoom:
        //% "The venue file %1 cannot be used: room %2: %3"
        return qtTrId("31142").arg(file).arg(result.room + 1).arg(IssueText(result.issue));
    case fx4::VenueReason::TooOpen:
        //% "The venue file %1 holds panel passwords and other users may read it. Make it private (chmod 600 %1) and open it again."
        return qtTrId("31143").arg(file);
    case fx4::VenueReason::CannotWrite:
        //% "The venue cannot be saved in %1: the file or its folder cannot be written, or the disk is full. The file on disk is as it was."
        return qtTrId("31144").arg(file);
    case fx4::VenueReason::NoSuchRoom:
        break;
    }
    //% "The venue file %1 cannot be used."
    return qtTrId("31145").arg(file);
}

QString LVenueRooms::IssueText(fx4::RoomIssue issue)
{
    switch (issue) {
    case fx4::RoomIssue::None: return {};
    case fx4::RoomIssue::NoName:
        //% "a room needs a name."
        return qtTrId("31150");
    case fx4::RoomIssue::NameSpaces:
        //% "a room name does not begin or end with a space."
        return qtTrId("31151");
    case fx4::RoomIssue::NameTooLong:
        //% "a room name has at most %1 characters."
        return qtTrId("31152").arg(fx4::kMaxRoomName);
    case fx4::RoomIssue::NameDot:
        //% "a room name does not begin with a dot."
        return qtTrId("31153");
    case fx4::RoomIssue::NameControl:
        //% "a room name holds no control characters."
        return qtTrId("31154");
    case fx4::RoomIssue::NameCharacters:
        //% "a room name names the room's files, so it holds none of / \\ : * ? \" < > |"
        return qtTrId("31155");
    case fx4::RoomIssue::NoHost:
        //% "the room has no host address."
        return qtTrId("31156");
    case fx4::RoomIssue::BadHost:
        //% "the host is not an IPv4 or IPv6 address or a host name."
        return qtTrId("31157");
    case fx4::RoomIssue::HostWithPort:
        //% "the host carries a port: give the port in the Port field."
        return qtTrId("31158");
    case fx4::RoomIssue::BadPort:
        //% "the port is a number from 1 to 65535."
        return qtTrId("31159");
    case fx4::RoomIssue::BadPassword:
        //% "a panel password is four printable characters (letters, digits, signs), or none."
        return qtTrId("31160");
    case fx4::RoomIssue::SameName:
        //% "another room has the same name."
        return qtTrId("31161");
    case fx4::RoomIssue::SameUnit:
        //% "another room lists the same unit (host and port)."
        return qtTrId("31162");
    }
    return {};
}
