// Test helper: a small tmpfs mounted on a temporary folder, which a test fills up so that writes
// there fail with "No space left on device", as on a full disk. Mounting needs root (as in CI);
// where it is refused, Ok() is false and Why() says why, for the test to skip.
#pragma once

#include <QString>
#include <QTemporaryDir>

class FullDisk {
public:
    explicit FullDisk(int kilobytes = 16);
    ~FullDisk();
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    bool Ok() const { return m_mounted; }
    QString Why() const { return m_why; }
    QString Path(const QString &name) const;
    // Takes up every byte left, so that the next write fails; true once the disk is full.
    bool Fill();
    // Gives the space back.
    void Unfill();

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_why;
};
