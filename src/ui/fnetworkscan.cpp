// TfmNetwork: scan texts and buttons driven by the session's scan reports.
#include "fnetworkscan.h"

#include "lmessages.h"
#include "lunitsession.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Builds the scan line for one port. OnScanProgress, showEvent and changeEvent all use it, so the
// line reads the same whichever of them last set it.
QString ScanText(const QString &port)
{
    //% "Scanning"
    return qtTrId("30035") + port + QStringLiteral(" ......");
}

QString NoDeviceText()
{
    //% "No Device found."
    return qtTrId("30036");
}
}  // namespace

// Builds a fixed-size, stay-on-top dialog. The combo box is created but hidden: it only mirrors
// the session's port list, and its current row follows the scan.
TfmNetwork::TfmNetwork(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmNetwork"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    auto *layout = new QVBoxLayout(this);
    auto *box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("GroupBox1"));
    auto *boxLayout = new QVBoxLayout(box);
    // Placeholder until the first progress report replaces it with "index/count".
    m_lblDeviceID = new QLabel(QStringLiteral("0/10"), box);
    m_lblDeviceID->setObjectName(QStringLiteral("lblDeviceID"));
    m_lblScan = new QLabel(NoDeviceText(), box);
    m_lblScan->setObjectName(QStringLiteral("lblScan"));
    m_lblScan->setMinimumWidth(320);
    m_pbScan = new QProgressBar(box);
    m_pbScan->setObjectName(QStringLiteral("pbScan"));
    // Placeholder range; OnScanProgress sets the maximum to the real port count on every report.
    m_pbScan->setRange(0, 31);
    m_pbScan->setValue(0);
    m_pbScan->setTextVisible(false);
    boxLayout->addWidget(m_lblDeviceID);
    boxLayout->addWidget(m_lblScan);
    boxLayout->addWidget(m_pbScan);
    layout->addWidget(box);
    auto *row = new QHBoxLayout;
    m_btnOK = new QPushButton(this);
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    m_btnExit = new QPushButton(this);
    m_btnExit->setObjectName(QStringLiteral("btnExit"));
    row->addStretch();
    row->addWidget(m_btnOK);
    row->addWidget(m_btnExit);
    layout->addLayout(row);
    m_cbCOM = new QComboBox(this);
    m_cbCOM->setObjectName(QStringLiteral("cbCOM"));
    m_cbCOM->hide();
    ApplyLanguage();
    // ApplyLanguage runs first, so the fixed size is measured with the translated button texts in
    // place.
    setFixedSize(sizeHint());

    // Before Attach there is no session, and OK does nothing.
    connect(m_btnOK, &QPushButton::clicked, this, [this] {
        if (m_session)
            m_session->StartScan();
    });
    connect(m_btnExit, &QPushButton::clicked, this, &QDialog::close);
}

// Each call adds another set of connections, so calling it twice would handle every scan report
// twice.
void TfmNetwork::Attach(LUnitSession *session)
{
    m_session = session;
    connect(session, &LUnitSession::scanStarted, this, &TfmNetwork::OnScanStarted);
    connect(session, &LUnitSession::scanProgress, this, &TfmNetwork::OnScanProgress);
    connect(session, &LUnitSession::scanFinished, this, &TfmNetwork::OnScanFinished);
    connect(session, &LUnitSession::portOpenFailed, this, &TfmNetwork::OnPortOpenFailed);
}

void TfmNetwork::OnPortOpenFailed()
{
    // A port that cannot be opened ends the scan there: the window says so and lets the user scan
    // again or leave, instead of waiting with both buttons disabled.
    if (!isVisible())
        return;
    // Cleared so that a later language change keeps this error text and does not swap in "No
    // Device found".
    m_showsNoDevice = false;
    m_lblScan->setText(fx4::ui::MessageText(QString::fromLatin1(fx4::kMsgComPortError)));
    // Scanning again makes sense only when the session still has ports to try.
    m_btnOK->setEnabled(m_session && !m_session->ScanPorts().isEmpty());
    m_btnExit->setEnabled(true);
}

void TfmNetwork::reject()
{
    // The session learns that the window is going away before the dialog closes.
    if (m_session)
        m_session->ScanWindowClosed();
    QDialog::reject();
}

// Both buttons are disabled while a scan runs. When there is no port at all, Exit is re-enabled at
// once and OK stays disabled.
void TfmNetwork::OnScanStarted()
{
    m_btnOK->setEnabled(false);
    m_btnExit->setEnabled(false);
    m_cbCOM->clear();
    m_cbCOM->addItems(m_session->ScanPorts());
    if (!isVisible())
        show();
    if (m_session->ScanPorts().isEmpty())
        ShowNoDevice();
    m_btnExit->setEnabled(m_session->ScanPorts().isEmpty());
}

void TfmNetwork::OnScanProgress(int index, int count, const QString &port)
{
    // The index is 1-based. For example, index 2 of count 3 selects combo row 1, shows "2/3", and
    // fills the bar to 2 of 3.
    m_cbCOM->setCurrentIndex(index - 1);
    m_lblDeviceID->setText(QStringLiteral("%1/%2").arg(index).arg(count));
    m_pbScan->setMaximum(count);
    m_pbScan->setValue(index);
    m_showsNoDevice = false;
    m_lblScan->setText(ScanText(port));
}

void TfmNetwork::OnScanFinished(bool found)
{
    if (found) {
        // A found unit only hides the window. hide() sends no close event and skips reject(), so
        // ScanWindowClosed is not reported.
        hide();
        return;
    }
    // A unit reached over TCP that could not be connected to is one message about the network;
    // the serial scan's choices (scan again, carry on without a unit) have nothing to add.
    if (m_session->IsNetwork()) {
        // reject() tells the session the window closed before the dialog goes away.
        reject();
        return;
    }
    // Same rule as after a port error: OK allows a new scan only if there are ports, and Exit
    // always works.
    m_btnOK->setEnabled(!m_session->ScanPorts().isEmpty());
    m_btnExit->setEnabled(true);
    ShowNoDevice();
}

void TfmNetwork::ShowNoDevice()
{
    // The flag lets changeEvent re-translate this text instead of a port line.
    m_showsNoDevice = true;
    m_lblScan->setText(NoDeviceText());
    m_lblDeviceID->clear();
}

void TfmNetwork::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Shows the port the session is on when its index lies in 1..size, so a window shown mid-scan
    // does not show stale text.
    if (m_session && m_session->ScanIndex() >= 1 && m_session->ScanIndex() <= m_session->ScanPorts().size())
        m_lblScan->setText(ScanText(m_session->ScanPorts().at(m_session->ScanIndex() - 1)));
    ApplyLanguage();
}

void TfmNetwork::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::LanguageChange) {
        ApplyLanguage();
        // The scan line follows the language too: a port being scanned, or none found.
        if (m_showsNoDevice)
            m_lblScan->setText(NoDeviceText());
        else if (m_session && m_session->IsScanning() && m_session->ScanIndex() >= 1
                 && m_session->ScanIndex() <= m_session->ScanPorts().size())
            m_lblScan->setText(ScanText(m_session->ScanPorts().at(m_session->ScanIndex() - 1)));
    }
    QDialog::changeEvent(e);
}

void TfmNetwork::ApplyLanguage()
{
    //% "Scanning"
    m_btnOK->setText(qtTrId("30037"));
    //% "Exit"
    m_btnExit->setText(qtTrId("30038"));
    //% "Device Connecting"
    setWindowTitle(qtTrId("30314"));
    setAccessibleName(windowTitle());
    //% "Serial ports"
    m_cbCOM->setAccessibleName(qtTrId("30672"));
    //% "Scan progress"
    m_pbScan->setAccessibleName(qtTrId("30673"));
}

void TfmNetwork::closeEvent(QCloseEvent *e)
{
    // Same notice as reject(), for closes that arrive as a close event.
    if (m_session)
        m_session->ScanWindowClosed();
    QDialog::closeEvent(e);
}
