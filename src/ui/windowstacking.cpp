// WindowStacking: dialogs shown while the level meter is up are placed on it and stacked above it.
#include "windowstacking.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>
#include <QWindow>

WindowStacking::WindowStacking(QWidget *main) : QObject(main), m_main(main)
{
    qApp->installEventFilter(this);
}

QWidget *WindowStacking::Host(QWidget *fallback) const
{
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->isVisible())
        return modal;
    if (m_meter && m_meter->isVisible())
        return m_meter;
    return fallback;
}

bool WindowStacking::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto *w = static_cast<QWidget *>(watched);
        if (w->isWindow() && w != m_meter && qobject_cast<QDialog *>(w))
            Place(w);
    }
    return QObject::eventFilter(watched, event);
}

void WindowStacking::Place(QWidget *window)
{
    if (!m_meter || !m_meter->isVisible())
        return;
    // A window is kept above the window it is transient for, and the meter stays above the main
    // window. A dialog of another dialog stays with that one; a dialog of the main window opens
    // on the meter, where the user is looking, and above it.
    QWidget *parent = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (parent && parent != m_main && parent != m_meter && parent->isVisible())
        return;
    if (QWindow *handle = window->windowHandle(); handle && m_meter->windowHandle())
        handle->setTransientParent(m_meter->windowHandle());
    // Placed once it has taken its size (a message box sizes itself as it is shown).
    QTimer::singleShot(0, window, [window, meter = m_meter] {
        if (!meter)
            return;
        const QRect frame = window->frameGeometry();
        window->move(meter->frameGeometry().center() - QPoint(frame.width() / 2, frame.height() / 2));
        window->raise();
        window->activateWindow();
    });
}

void ShowModal(QDialog *dialog)
{
    if (!dialog)
        return;
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}
