// TfmLevel: the level meter window: nine three-zone bars that follow the unit's level replies while it is open.
#pragma once

#include <QDialog>
#include <QList>
#include <QVector>

#include <cstdint>

class LLevelPoller;
class QLabel;
class QPushButton;

class TfmLevel : public QDialog {
    Q_OBJECT
public:
    explicit TfmLevel(QWidget *parent = nullptr);

    // The poller the window starts when shown and stops when closed; its hooks are the owner's.
    LLevelPoller &Poller() { return *m_poller; }

    // Sets bar "pbLevel<index>" from a unit level value; nothing happens without such a bar.
    void SetLevel(int index, uint32_t value);
    // The level reply: value i goes to bar i.
    void OnLevels(const QVector<quint32> &levels);
    // Bar position of meter i (-1 without such a bar).
    int Position(int index) const;
    // The note shown when the unit stopped answering level requests.
    QString StatusText() const;

protected:
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void ApplyLanguage();
    void FormShow();
    void FormClose();
    void ResetBars();
    void ShowStopped(bool stopped);

    LLevelPoller *m_poller;
    QLabel *m_status = nullptr;
    QPushButton *m_retry = nullptr;
    QList<QLabel *> m_clipLabels;  // the top mark of both scales
};
