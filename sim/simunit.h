// One simulated unit on its line (a pseudo-terminal, or a TCP port with one client at a time):
// frames in, replies out at the line's pace, through a USB adapter's hold when asked, with faults.
#pragma once

#include "simframeassembler.h"
#include "simloop.h"
#include "simoptions.h"
#include "unitsimulator.h"

#include <QFile>

#include <chrono>
#include <deque>
#include <optional>
#include <random>
#include <span>
#include <string>

class SimUnit {
public:
    using Clock = std::chrono::steady_clock;

    // Loads the state file and opens the log; false with a reason when either fails.
    SimUnit(int number, UnitOptions options, SimLoop &loop);
    ~SimUnit();
    SimUnit(const SimUnit &) = delete;
    SimUnit &operator=(const SimUnit &) = delete;

    bool Prepare(std::string *error);
    // A pseudo-terminal, raw on both sides, with an optional symbolic link to it.
    bool OpenPty(const QString &link, std::string *error);
    // Listens on bindAddress:port (0: any free port); false when the port is taken.
    bool Listen(const std::string &bindAddress, uint16_t port, std::string *error);
    void StopListening();
    uint16_t TcpPort() const { return m_tcpPort; }
    // What to open: the pseudo-terminal's path, or ADDR:PORT.
    const std::string &Device() const { return m_device; }
    // The text of this unit's discovery datagram.
    std::string Announcement() const;

    // Starts serving (the line is watched from now on).
    void Start(Clock::time_point now);
    // Does whatever time has made due: bytes across the line, the adapter's timer, a hang-up.
    void Tick(Clock::time_point now);
    // When Tick has something to do next (Clock::time_point::max(): only an event can wake it).
    Clock::time_point NextDeadline() const;
    // The line is closed for good (hang-up, or the pseudo-terminal gone).
    bool Finished() const { return m_finished; }
    // Saves the state, removes the link and closes everything.
    void Shutdown();

private:
    void Accept();
    void DropClient();
    void OnLineEvent(uint32_t events);
    void Received(std::span<const uint8_t> bytes);
    void MaybeNoise();
    void NotBefore(Clock::time_point t);
    void Queue(const Bytes &bytes);
    void Pump(Clock::time_point now);
    void WriteWire();
    void BeginHangup(Clock::time_point now);
    void FinishLine();
    void Log(char direction, const Bytes &frame);
    bool LoadState(std::string *error);
    void SaveState();

    int m_number;
    UnitOptions m_opt;
    SimLoop &m_loop;
    UnitSimulator m_sim;
    SimFrameAssembler m_assembler;
    std::mt19937 m_random;
    QFile m_log;
    int m_master = -1;  // the pseudo-terminal's master side, or the TCP client
    int m_slave = -1;
    int m_listen = -1;
    bool m_isTcp = false;
    uint16_t m_tcpPort = 0;
    std::string m_device;
    QString m_link;
    bool m_linked = false;
    long m_frames = 0;
    bool m_hangupPending = false;
    uint64_t m_savedRevision = 0;

    // The way out: bytes wait in m_out for their turn on the line; once their ten bit times
    // have passed they are in the USB adapter (m_adapter, only with a hold) or on the wire
    // (m_wire, handed to the descriptor as soon as it takes them).
    std::deque<uint8_t> m_out;
    std::deque<uint8_t> m_adapter;
    std::deque<uint8_t> m_wire;
    bool m_wireBlocked = false;  // the descriptor is full: wait until it is writable
    std::chrono::nanoseconds m_byteTime{0};
    std::chrono::milliseconds m_hold{0};
    Clock::time_point m_nextByteAt{};
    Clock::time_point m_holdUntil{};
    Clock::time_point m_start{};
    std::optional<Clock::time_point> m_restartingUntil;
    Clock::time_point m_receivedUntil{};  // when the last received byte would have arrived

    // Hanging up: the last reply has left; wait until the other side has it, then close.
    bool m_closing = false;
    Clock::time_point m_closeSettled{};
    Clock::time_point m_closeGiveUp{};
    bool m_finished = false;
};
