// TfmProcess: a smooth progress bar over a one-panel status bar.
#include "fprocess.h"

#include <QEvent>
#include <QProgressBar>
#include <QStatusBar>
#include <QVBoxLayout>

TfmProcess::TfmProcess(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmProcess"));
    // The customize hint with only the title hint leaves the title bar without its buttons, and
    // the window stays above others.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    auto *layout = new QVBoxLayout(this);
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("ProgressBar"));
    m_progressBar->setTextVisible(false);
    // Starts at 0 of 16 until SetProgress gives the real range.
    m_progressBar->setRange(0, 16);
    m_progressBar->setValue(0);
    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar"));
    m_statusBar->setSizeGripEnabled(false);
    layout->addWidget(m_progressBar);
    layout->addWidget(m_statusBar);
    resize(380, 90);
    ApplyLanguage();
}

void TfmProcess::ApplyLanguage()
{
    //% "Process"
    setWindowTitle(qtTrId("30593"));
    setAccessibleName(windowTitle());
    //% "Progress"
    m_progressBar->setAccessibleName(qtTrId("30594"));
}

void TfmProcess::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::LanguageChange)
        ApplyLanguage();
    QDialog::changeEvent(e);
}

void TfmProcess::SetStatusText(const QString &text)
{
    // An empty text clears the message rather than showing a blank one.
    if (text.isEmpty())
        m_statusBar->clearMessage();
    else
        m_statusBar->showMessage(text);
}

QString TfmProcess::StatusText() const
{
    // The message shown now; empty after a clear.
    return m_statusBar->currentMessage();
}

void TfmProcess::SetProgress(int position, int maximum)
{
    // A maximum below 1 becomes 1, and the position is clamped into 0..maximum: SetProgress(5, 0)
    // shows 1 of 1, and SetProgress(-3, 10) shows 0 of 10.
    m_progressBar->setRange(0, std::max(maximum, 1));
    m_progressBar->setValue(std::clamp(position, 0, std::max(maximum, 1)));
}

int TfmProcess::Position() const
{
    return m_progressBar->value();
}

int TfmProcess::Maximum() const
{
    return m_progressBar->maximum();
}
