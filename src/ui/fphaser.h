// TfmPhaser: the phaser window; its sliders only change their texts, "Send" and "Bypass" write them all at once.
#pragma once

#include <QDialog>

#include <cstdint>
#include <functional>

class LCmd;
class QSlider;

class TfmPhaser : public QDialog {
    Q_OBJECT
public:
    using SendFn = std::function<void(const LCmd &cmd, bool noMerge)>;

    explicit TfmPhaser(QWidget *parent = nullptr);

    void SetSender(SendFn send, std::function<uint8_t()> address)
    {
        m_send = std::move(send);
        m_address = std::move(address);
    }
    bool Bypassed() const { return m_bypass; }

    void tbDelayChange(QSlider *sender);  // all four sliders
    void btnOKClick();                    // "Send"
    void plBypassClick();
    void bnCancelClick();

protected:
    void changeEvent(QEvent *e) override;

private:
    void ApplyLanguage();
    void ShowBypassLook();

    SendFn m_send;
    std::function<uint8_t()> m_address;
    bool m_bypass = false;
};
