// TfmProcess: the progress window of the whole-unit transfer (always on top, no title-bar buttons).
#pragma once

#include <QDialog>

class QProgressBar;
class QStatusBar;

class TfmProcess : public QDialog {
    Q_OBJECT
public:
    explicit TfmProcess(QWidget *parent = nullptr);

    void SetStatusText(const QString &text);
    QString StatusText() const;
    void SetProgress(int position, int maximum);
    int Position() const;
    int Maximum() const;

protected:
    void changeEvent(QEvent *e) override;

private:
    void ApplyLanguage();
    QProgressBar *m_progressBar;
    QStatusBar *m_statusBar;
};
