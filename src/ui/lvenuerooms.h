// LVenueRooms: the rooms of a venue in the Network Setup window: open a venue file, add, change
// (rename) and remove rooms by hand, save, and pick a room to connect to.
#pragma once

#include "venuefile.h"

#include <QGroupBox>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

class LVenueRooms : public QGroupBox {
    Q_OBJECT
public:
    explicit LVenueRooms(QWidget *parent = nullptr);

    // Reads a venue file and lists its rooms; a file that cannot be used is said
    // (messageRequested) and the rooms shown stay as they were.
    bool OpenFile(const QString &path);
    // Writes the venue to its file (Save As when it has none) or to a new one.
    bool Save();
    bool SaveTo(const QString &path);
    // The room in the fields becomes a new room, replaces the room at row (a rename keeps its
    // place), or the room at row goes; a room that cannot be used is said and nothing changes.
    bool AddRoom(const fx4::VenueRoom &room);
    bool ChangeRoom(int row, const fx4::VenueRoom &room);
    bool RemoveRoom(int row);

    const fx4::Venue &Venue() const { return m_venue; }
    QString Path() const { return m_path; }
    bool Modified() const { return m_modified; }
    // The room whose unit is at host:port, or -1.
    int RoomAt(const QString &host, quint16 port) const;
    // The room in the fields.
    fx4::VenueRoom FieldsRoom() const;
    void SetFields(const fx4::VenueRoom &room);
    int CurrentRow() const;
    void SetCurrentRow(int row);

    // How the file dialogs are shown (replaced by tests): the chosen path, empty for none.
    void SetPathChooser(std::function<QString(bool forSaving)> chooser) { m_choosePath = std::move(chooser); }
    // While on line no room can be picked.
    void SetOnline(bool online);

    // A venue file's trouble and a room's, in the window's language.
    static QString ResultText(const fx4::VenueResult &result, const QString &path);
    static QString IssueText(fx4::RoomIssue issue);

signals:
    // The user picked a room to connect to now.
    void roomPicked(const fx4::VenueRoom &room);
    void messageRequested(const QString &text);
    // A venue file was opened or saved (the editor opens it again on its next start).
    void fileChosen(const QString &path);
    // A short word for the status bar (a save is done).
    void noteRequested(const QString &text);
    // Rooms were opened, added, changed or removed.
    void roomsChanged();

protected:
    void changeEvent(QEvent *e) override;

private:
    void ApplyLanguage();
    void Fill();
    void ShowFileState();
    void UpdateButtons();
    void PickCurrent();
    bool Apply(const fx4::Venue &candidate, const QString &refusal);
    QString ChoosePath(bool forSaving);

    fx4::Venue m_venue;
    QString m_path;
    bool m_modified = false;
    bool m_online = false;
    std::function<QString(bool)> m_choosePath;

    QLabel *m_lblVenueFile;
    QPushButton *m_bnVenueOpen;
    QPushButton *m_bnVenueSave;
    QPushButton *m_bnVenueSaveAs;
    QTableWidget *m_tbRooms;
    QLabel *m_lblRoomName;
    QLineEdit *m_edRoomName;
    QLabel *m_lblRoomHost;
    QLineEdit *m_edRoomHost;
    QLabel *m_lblRoomPort;
    QSpinBox *m_edRoomPort;
    QLabel *m_lblRoomPassword;
    QLineEdit *m_edRoomPassword;
    QPushButton *m_bnRoomAdd;
    QPushButton *m_bnRoomChange;
    QPushButton *m_bnRoomRemove;
    QPushButton *m_bnConnectRoom;
};
