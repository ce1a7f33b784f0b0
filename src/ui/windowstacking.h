// WindowStacking: which window is above which. The level meter stays above the editor's windows;
// a dialog or message opened while it is shown opens centred on it and above it, so no window
// hides a modal dialog; a modal dialog blocks every other window until it closes.
#pragma once

#include <QObject>
#include <QPointer>

class QDialog;
class QWidget;

class WindowStacking : public QObject {
    Q_OBJECT
public:
    // Watches every window of the application; dialogs of `main` are placed on the meter (set
    // once it exists), the window that stays on top.
    explicit WindowStacking(QWidget *main);
    void SetMeter(QWidget *meter) { m_meter = meter; }

    // The window a new dialog or message belongs above: the modal dialog open now, else the level
    // meter when it is shown, else `fallback`.
    QWidget *Host(QWidget *fallback) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Place(QWidget *window);

    QWidget *m_main;
    QPointer<QWidget> m_meter;
};

// Shows a dialog modal to the whole application (not only to its parent window, as
// QDialog::open() does): no other window takes clicks or keys while it is open.
void ShowModal(QDialog *dialog);
