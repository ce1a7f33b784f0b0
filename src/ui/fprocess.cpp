// TfmProcess: a smooth progress bar over a one-panel status bar.
#include "fprocess.h"

#include <QProgressBar>
#include <QStatusBar>
#include <QVBoxLayout>

TfmProcess::TfmProcess(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmProcess"));
    setWindowTitle(QStringLiteral("Process"));
    setAccessibleName(windowTitle());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    auto *layout = new QVBoxLayout(this);
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("ProgressBar"));
    m_progressBar->setAccessibleName(QStringLiteral("Progress"));
    m_progressBar->setTextVisible(false);
    m_progressBar->setRange(0, 16);
    m_progressBar->setValue(0);
    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar"));
    m_statusBar->setSizeGripEnabled(false);
    layout->addWidget(m_progressBar);
    layout->addWidget(m_statusBar);
    resize(380, 90);
}

void TfmProcess::SetStatusText(const QString &text)
{
    if (text.isEmpty())
        m_statusBar->clearMessage();
    else
        m_statusBar->showMessage(text);
}

QString TfmProcess::StatusText() const
{
    return m_statusBar->currentMessage();
}

void TfmProcess::SetProgress(int position, int maximum)
{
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
