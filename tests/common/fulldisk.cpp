// Test helper: a full tmpfs.
#include "fulldisk.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

// Either mounts a tmpfs of the given size on the temporary folder and sets m_mounted, or returns
// with m_mounted false and m_why saying why; the default 16 becomes the option "size=16k".
FullDisk::FullDisk(int kilobytes)
{
    if (!m_dir.isValid()) {
        m_why = QStringLiteral("no temporary folder");
        return;
    }
    const QByteArray dir = QFile::encodeName(m_dir.path());
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0777";
    // MS_NOSUID and MS_NODEV stop set-user-ID bits and device files from working on this mount,
    // and mode=0777 lets any user write there; on failure the text for errno goes into m_why.
    if (::mount("tmpfs", dir.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) != 0) {
        m_why = QStringLiteral("cannot mount a small tmpfs here (%1); a full disk is not tried")
                    .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    m_mounted = true;
}

FullDisk::~FullDisk()
{
    // MNT_DETACH unmounts lazily, so files still open there do not block it; this runs before
    // m_dir is destroyed and removes the folder.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

QString FullDisk::Path(const QString &name) const
{
    return m_dir.filePath(name);
}

bool FullDisk::Fill()
{
    const QByteArray path = QFile::encodeName(Path(QStringLiteral(".filler")));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    char block[512];
    std::memset(block, 0x5A, sizeof block);
    // Until the disk refuses: a short write is followed by one that fails.
    bool full = false;
    // The cap of 65536 blocks of 512 bytes bounds the loop; a failure with any errno other than
    // ENOSPC leaves full false, so the loop goes on until the cap.
    for (int i = 0; i < 1 << 16 && !full; ++i)
        full = ::write(fd, block, sizeof block) < 0 && errno == ENOSPC;
    ::close(fd);
    // False when the filler cannot be opened or the cap is reached without ENOSPC.
    return full;
}

void FullDisk::Unfill()
{
    // Deleting the filler frees its blocks so writes succeed again, and Fill can be called again.
    QFile::remove(Path(QStringLiteral(".filler")));
}
