// TfmMain: what the window tells the user — connection detail, a unit that stops answering, a lost
// connection, error details, the preset file in use — and the settings it remembers between runs.
#include "fmain.h"

#include "fabout.h"
#include "lcaptions.h"
#include "lunitsession.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QSettings>


namespace {
QString Caption(int id) { return LCaptions::Instance().Text(id); }

QSettings Settings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("fx4"), QStringLiteral("fx4-editor"));
}

constexpr int kNoteMs = 6000;
}  // namespace

void TfmMain::WireStatusReports()
{
    m_tmStatusNote.setSingleShot(true);
    connect(&m_tmStatusNote, &QTimer::timeout, this, [this] {
        m_statusNote.clear();
        RefreshStatusText();
    });
    connect(m_session, &LUnitSession::onlineChanged, this, [this](bool) {
        m_answering = true;
        RefreshStatusText();
    });
    connect(m_session, &LUnitSession::unitAnswering, this, [this](bool answering) {
        m_answering = answering;
        RefreshStatusText();
    });
    // Losing the unit is said in a message, with the changes it never confirmed. A transfer or
    // preset load cut short says itself which preset stopped; one message is enough then.
    connect(m_session, &LUnitSession::connectionLost, this, [this](int, int framesWaiting) {
        if (m_session->BulkOperationActive())
            return;
        QString text = Caption(30303).arg(m_session->PortName());
        if (framesWaiting > 0)
            text += QLatin1Char('\n') + Caption(30304).arg(framesWaiting);
        QMetaObject::invokeMethod(this, [this, text] { ShowMessage(text); }, Qt::QueuedConnection);
    });
    RefreshStatusText();
}

QString TfmMain::ConnectionDetail() const
{
    if (!m_session->IsOnline())
        return {};
    return Caption(30301)
        .arg(m_session->PortName(), m_session->IdentityText().trimmed())
        .arg(int(m_session->UnitAddress()));
}

QString TfmMain::StatusText() const
{
    return m_panel[0]->text();
}

void TfmMain::RefreshStatusText()
{
    QString text;
    if (!m_statusNote.isEmpty())
        text = m_statusNote;
    else if (!m_session->IsOnline())
        text = Caption(30300);
    else if (!m_answering)
        text = Caption(30302);
    else
        text = ConnectionDetail();
    m_panel[0]->setText(text);
    m_panel[0]->setToolTip(text);
    const QString detail = m_session->IsOnline() ? ConnectionDetail() : Caption(30312);
    if (m_windows.fmAbout)
        m_windows.fmAbout->SetConnectionText(detail);
}

void TfmMain::ShowStatusNote(const QString &text)
{
    m_statusNote = text;
    m_tmStatusNote.start(kNoteMs);
    RefreshStatusText();
}

QString TfmMain::PortErrorDetail(const QString &port, fx4::PortProblem problem)
{
    switch (problem) {
    case fx4::PortProblem::Missing: return Caption(30309).arg(port);
    case fx4::PortProblem::Permission: return Caption(30307).arg(port);
    case fx4::PortProblem::NotSerial: return tr("%1: not a serial port").arg(port);
    case fx4::PortProblem::Busy: break;
    }
    return Caption(30308).arg(port);
}

bool TfmMain::Ask(const QString &question)
{
    if (m_questionSink)
        return m_questionSink(question);
    return QMessageBox::question(this, windowTitle(), question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

void TfmMain::SetPresetFile(const QString &path)
{
    m_presetFile = path;
    const QString base = QStringLiteral("FX4 Editor");
    setWindowTitle(path.isEmpty() ? base : QFileInfo(path).fileName() + QStringLiteral(" — ") + base);
    setWindowFilePath(path);
}

QString TfmMain::LastFolder() const
{
    if (!m_lastFolder.isEmpty() && QFileInfo(m_lastFolder).isDir())
        return m_lastFolder;
    return QDir::homePath();
}

void TfmMain::RememberFolder(const QString &path)
{
    m_lastFolder = QFileInfo(path).absolutePath();
    if (m_remember)
        Settings().setValue(QStringLiteral("files/lastFolder"), m_lastFolder);
}

void TfmMain::RememberLanguage()
{
    if (m_remember)
        Settings().setValue(QStringLiteral("view/chinese"), LanguageChinese());
}

void TfmMain::RestoreSettings()
{
    QSettings s = Settings();
    m_lastFolder = s.value(QStringLiteral("files/lastFolder")).toString();
    const QVariant chinese = s.value(QStringLiteral("view/chinese"));
    if (chinese.isValid() && chinese.toBool() != LanguageChinese())
        LanguageClick();
    m_remember = true;
}
