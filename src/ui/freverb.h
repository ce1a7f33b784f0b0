// TfmReverb: the reverb tank window; four sliders that write raw processor parameters on every change.
#pragma once

#include <QDialog>

#include <cstdint>
#include <functional>

class LCmd;
class QSlider;

class TfmReverb : public QDialog {
    Q_OBJECT
public:
    using SendFn = std::function<void(const LCmd &cmd, bool noMerge)>;

    explicit TfmReverb(QWidget *parent = nullptr);

    // Where the window's commands go, and the unit address they carry.
    void SetSender(SendFn send, std::function<uint8_t()> address)
    {
        m_send = std::move(send);
        m_address = std::move(address);
    }

    void tbEarlyApChange(QSlider *sender);  // all four sliders

protected:
    void changeEvent(QEvent *e) override;

private:
    void ApplyLanguage();
    SendFn m_send;
    std::function<uint8_t()> m_address;
};
