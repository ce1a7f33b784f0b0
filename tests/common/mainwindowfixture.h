// Test helper: the editor's main window as the window tests use it: no connect timer, messages
// and questions caught, no system ports, the secondary windows created; on line with fx4-sim
// or with a fake link the test plays the unit on.
#pragma once

#include "fakelink.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class SimProcess;
class TfmMain;

class MainWindowFixture {
public:
    // The captions start in Traditional Chinese (as the unit's software does) or English.
    explicit MainWindowFixture(bool chinese);
    ~MainWindowFixture();
    MainWindowFixture(const MainWindowFixture &) = delete;
    MainWindowFixture &operator=(const MainWindowFixture &) = delete;

    TfmMain &Window() { return *window; }
    template <class T = QWidget> T *Find(const char *name) const;

    // Connects to the simulator's device and waits for the read-out; false when it did not end.
    bool ConnectTo(const QString &device, int ms = 10000);
    // Every link the window opens from now on is a FakeLink (link: the last one).
    void UseFakeLink();
    // Over the fake link: probe and identity answered, on line; the frames sent so far cleared.
    bool GoOnlineFake(const QByteArray &identity = QByteArrayLiteral("4CH DEDADOVU V870 SIM"));

    std::unique_ptr<TfmMain> window;
    QStringList messages;   // every message box, in order
    QStringList questions;  // every yes/no question, in order
    std::function<bool(const QString &)> answer = [](const QString &) { return false; };
    QPointer<FakeLink> link;
};

#include "fmain.h"

template <class T> T *MainWindowFixture::Find(const char *name) const
{
    return window->findChild<T *>(QString::fromLatin1(name));
}
