// TfmMain: what the window tells the user — connection detail, a unit that stops answering, a lost
// connection, error details, the preset file in use — and the settings it remembers between runs.
#include "fmain.h"

#include "fabout.h"
#include "llanguageswitch.h"
#include "lunitsession.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QSettings>

namespace {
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
        //% "The connection to the unit on %1 was lost; the editor is off line."
        QString text = qtTrId("30303").arg(m_session->PortName());
        if (framesWaiting > 0) {
            //% "%1 change(s) never confirmed by the unit."
            text += QLatin1Char('\n') + qtTrId("30304").arg(framesWaiting);
        }
        QMetaObject::invokeMethod(this, [this, text] { ShowMessage(text); }, Qt::QueuedConnection);
    });
    RefreshStatusText();
}

QString TfmMain::ConnectionDetail() const
{
    if (!m_session->IsOnline())
        return {};
    //% "On line: %1, \"%2\", unit address %3"
    return qtTrId("30301")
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
    else if (!m_session->IsOnline()) {
        //% "Off line: changes stay in the editor until it connects."
        text = qtTrId("30300");
    } else if (!m_answering) {
        //% "Unit not answering…"
        text = qtTrId("30302");
    }
    else
        text = ConnectionDetail();
    m_panel[0]->setText(text);
    m_panel[0]->setToolTip(text);
    //% "Not connected"
    const QString notConnected = qtTrId("30312");
    const QString detail = m_session->IsOnline() ? ConnectionDetail() : notConnected;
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
    case fx4::PortProblem::Missing:
        //% "%1: no such device"
        return qtTrId("30309").arg(port);
    case fx4::PortProblem::Permission:
        //% "%1: permission denied — add the user to the dialout group"
        return qtTrId("30307").arg(port);
    case fx4::PortProblem::NotSerial:
        //% "%1: not a serial port"
        return qtTrId("30681").arg(port);
    case fx4::PortProblem::Busy: break;
    }
    //% "%1: busy — another program is using it"
    return qtTrId("30308").arg(port);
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
    //% "FX4 Editor"
    const QString base = qtTrId("30655");
    //% "%1 — %2"
    setWindowTitle(path.isEmpty() ? base : qtTrId("30656").arg(QFileInfo(path).fileName(), base));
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
    if (m_remember) {
        QSettings s = Settings();
        LLanguageSwitch::Remember(s, Language());
    }
}

fx4::i18n::LLanguage TfmMain::StartLanguage()
{
    return LLanguageSwitch::StartLanguage(Settings(), QLocale::system());
}

void TfmMain::RestoreSettings()
{
    QSettings s = Settings();
    m_lastFolder = s.value(QStringLiteral("files/lastFolder")).toString();
    m_languages->Select(LLanguageSwitch::StartLanguage(s, QLocale::system()));
    m_remember = true;
}
