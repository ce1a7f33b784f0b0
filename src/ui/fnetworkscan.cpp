// TfmNetwork: scan texts and buttons driven by the session's scan reports.
#include "fnetworkscan.h"

#include "lcaptions.h"
#include "lunitsession.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString ScanText(const QString &port)
{
    return LCaptions::Instance().Text(30035) + port + QStringLiteral(" ......");
}
}  // namespace

TfmNetwork::TfmNetwork(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmNetwork"));
    setWindowTitle(QStringLiteral("Device Connecting"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    auto *layout = new QVBoxLayout(this);
    auto *box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("GroupBox1"));
    auto *boxLayout = new QVBoxLayout(box);
    m_lblDeviceID = new QLabel(QStringLiteral("0/10"), box);
    m_lblDeviceID->setObjectName(QStringLiteral("lblDeviceID"));
    m_lblScan = new QLabel(QStringLiteral("No Device found."), box);
    m_lblScan->setObjectName(QStringLiteral("lblScan"));
    m_lblScan->setMinimumWidth(320);
    m_pbScan = new QProgressBar(box);
    m_pbScan->setObjectName(QStringLiteral("pbScan"));
    m_pbScan->setRange(0, 31);
    m_pbScan->setValue(0);
    m_pbScan->setTextVisible(false);
    boxLayout->addWidget(m_lblDeviceID);
    boxLayout->addWidget(m_lblScan);
    boxLayout->addWidget(m_pbScan);
    layout->addWidget(box);
    auto *row = new QHBoxLayout;
    m_btnOK = new QPushButton(QStringLiteral("Start Scan"), this);
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    m_btnExit = new QPushButton(QStringLiteral("Exit"), this);
    m_btnExit->setObjectName(QStringLiteral("btnExit"));
    row->addStretch();
    row->addWidget(m_btnOK);
    row->addWidget(m_btnExit);
    layout->addLayout(row);
    m_cbCOM = new QComboBox(this);
    m_cbCOM->setObjectName(QStringLiteral("cbCOM"));
    m_cbCOM->hide();
    setFixedSize(sizeHint());

    connect(m_btnOK, &QPushButton::clicked, this, [this] {
        if (m_session)
            m_session->StartScan();
    });
    connect(m_btnExit, &QPushButton::clicked, this, &QDialog::close);
}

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
    m_lblScan->setText(QString::fromLatin1(fx4::kMsgComPortError));
    m_btnOK->setEnabled(m_session && !m_session->ScanPorts().isEmpty());
    m_btnExit->setEnabled(true);
}

void TfmNetwork::reject()
{
    if (m_session)
        m_session->ScanWindowClosed();
    QDialog::reject();
}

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
    m_cbCOM->setCurrentIndex(index - 1);
    m_lblDeviceID->setText(QStringLiteral("%1/%2").arg(index).arg(count));
    m_pbScan->setMaximum(count);
    m_pbScan->setValue(index);
    m_lblScan->setText(ScanText(port));
}

void TfmNetwork::OnScanFinished(bool found)
{
    if (found) {
        hide();
        return;
    }
    m_btnOK->setEnabled(!m_session->ScanPorts().isEmpty());
    m_btnExit->setEnabled(true);
    ShowNoDevice();
}

void TfmNetwork::ShowNoDevice()
{
    m_lblScan->setText(LCaptions::Instance().Text(30036));
    m_lblDeviceID->clear();
}

void TfmNetwork::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    const LCaptions &t = LCaptions::Instance();
    if (m_session && m_session->ScanIndex() >= 1 && m_session->ScanIndex() <= m_session->ScanPorts().size())
        m_lblScan->setText(ScanText(m_session->ScanPorts().at(m_session->ScanIndex() - 1)));
    m_btnOK->setText(t.Text(30037));
    m_btnExit->setText(t.Text(30038));
    setWindowTitle(t.Text(30314));
    setAccessibleName(windowTitle());
}

void TfmNetwork::closeEvent(QCloseEvent *e)
{
    if (m_session)
        m_session->ScanWindowClosed();
    QDialog::closeEvent(e);
}
