// NetworkController: units reached over TCP: the Network Setup item and window, the target the
// Connect button uses, picks of discovered units, and the scan window's connection texts.
#pragma once

#include <QObject>
#include <QString>

class LUnitSession;
class TfmMain;
struct LSecondaryWindows;

class NetworkController : public QObject {
    Q_OBJECT
public:
    NetworkController(TfmMain &main, LUnitSession &session);

    void AttachWindows(const LSecondaryWindows &windows);

    // The unit the Connect button reaches over TCP (--host, the Network Setup window); an
    // empty host scans the serial ports again.
    void SetTarget(const QString &host, quint16 port);
    // Tools > Network Setup: address, port and the discovery list.
    void ShowSetup();

private:
    TfmMain &m_main;
    LUnitSession &m_session;
    const LSecondaryWindows *m_windows = nullptr;
};
