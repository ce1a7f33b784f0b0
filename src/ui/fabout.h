// TfmAbout: the about window (product name, version, OK).
#pragma once

#include <QDialog>

class TfmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfmAbout(QWidget *parent = nullptr);

    // What the editor is connected to and over which link (or that it is not), under the version.
    void SetConnectionText(const QString &text);
    QString ConnectionText() const;

protected:
    void changeEvent(QEvent *e) override;

private:
    void ApplyLanguage();
    class QLabel *m_title = nullptr;
    class QLabel *m_version = nullptr;
    class QLabel *m_comments = nullptr;
    class QLabel *m_connection = nullptr;
    class QPushButton *m_ok = nullptr;
};
