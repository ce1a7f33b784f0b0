// Level meters: the threshold scale that turns a unit level value into a bar position, and the
// widget-free poller that asks the unit for its levels while a level view is open.
#pragma once

#include <QObject>
#include <QTimer>

#include <array>
#include <cstdint>
#include <functional>

namespace fx4::level {
inline constexpr int kMeters = 9;
inline constexpr int kPollMs = 300;
// Requests sent since the last reply after which the poller stops.
inline constexpr int kMaxUnanswered = 3;
// Ascending thresholds: -25, -20, -15, -10, -5, 0, +4 and +8 dB relative to 5924611.
inline constexpr std::array<uint32_t, 8> kThresholds = {333165,  592461,  1053561, 1873526,
                                                        3331652, 5924611, 9389877, 14881952};
inline constexpr std::array<int, 8> kThresholdDb = {-25, -20, -15, -10, -5, 0, 4, 8};
// Meter names in reply order.
inline constexpr std::array<const char *, kMeters> kMeterNames = {"MIC",  "IN L", "IN R",  "OUT L", "OUT R",
                                                                  "CNT", "WOOF", "AUX L", "AUX R"};

// Bar position of a level value: how many leading thresholds lie below it (0..8). A value equal
// to a threshold stays on the lower position.
int Position(uint32_t value);

// The dB range (relative to the 0 dB threshold) a position stands for: [low, high). Position 0 has
// no lower end and position 8 no upper end; the missing end is reported as has* = false.
struct Range {
    bool hasLow = false;
    int lowDb = 0;
    bool hasHigh = false;
    int highDb = 0;
};
Range PositionRange(int position);
}  // namespace fx4::level

// Sends a level request every 300 ms while started, but only when the owner says polling may
// go on now (on line, no preset load, upload or download) and the unit has an address. While the
// link still has frames waiting (a drag, a keep-alive, the previous request) a tick sends nothing,
// so requests never pile up behind other traffic. When kMaxUnanswered requests have gone out since
// the last reply the poller stops itself and reports it, until Retry() or the next Start().
class LLevelPoller : public QObject {
    Q_OBJECT
public:
    explicit LLevelPoller(QObject *parent = nullptr);

    // Hooks supplied by the owner.
    void SetCanPoll(std::function<bool()> f) { m_canPoll = std::move(f); }
    void SetAddress(std::function<uint8_t()> f) { m_address = std::move(f); }
    void SetSendRequest(std::function<void()> f) { m_send = std::move(f); }
    // True while the link has frames sent and not yet answered, or queued.
    void SetLinkBusy(std::function<bool()> f) { m_busy = std::move(f); }

    // The view opened: the count of unanswered requests starts again and polling begins.
    void Start();
    // The view closed.
    void Stop();
    // After the poller gave up: start again with a fresh count.
    void Retry() { Start(); }
    // A level reply arrived.
    void OnLevelsReceived();

    bool Active() const { return m_timer.isActive(); }
    bool GaveUp() const { return m_gaveUp; }
    int Unanswered() const { return m_unanswered; }
    QTimer &Timer() { return m_timer; }

    // One timer tick; public so the owner's tests can step it.
    void Tick();

signals:
    // The poller stopped because the unit does not answer level requests.
    void gaveUp();
    // Polling (re)started after Start() or Retry().
    void started();

private:
    void GiveUp();

    QTimer m_timer;
    std::function<bool()> m_canPoll;
    std::function<uint8_t()> m_address;
    std::function<void()> m_send;
    std::function<bool()> m_busy;
    int m_unanswered = 0;
    bool m_gaveUp = false;
};
