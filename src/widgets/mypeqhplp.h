// TMyPEQHpLp: the band editor table (frequency, Q, gain, type, bypass per band) under each response plot.
#pragma once

#include <QGroupBox>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class LUpDown;

class TMyPEQHpLp : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(int ChannelNumber READ GetChannelNumber WRITE SetChannelNumber)
public:
    static constexpr int kMaxRows = 15;
    static constexpr int kFreqPosMin = -170, kFreqPosMax = 130;
    static constexpr int kGainPosMin = -24, kGainPosMax = 24;

    explicit TMyPEQHpLp(QWidget *parent = nullptr);

    double GetFreqValue(int row) const;  // Hz, on the frequency grid
    double GetQValue(int row) const;     // from the Q table
    double GetGainValue(int row) const;  // dB, 0.5 dB steps
    int GetTypeValue(int row) const;     // 0 Peak .. 4 High Cut
    bool GetBypassValue(int row) const;

    // Setters from the program. All but SetQValue make the row current and raise the change event.
    void SetFreqValue(int row, double hertz);
    void SetQValue(int row, int index);
    void SetGainValue(int row, double db);
    void SetTypeValue(int row, int index);
    void SetBypassValue(int row, bool bypass);

    void SetChannelNumber(int n);  // number of rows shown, at most 15
    int GetChannelNumber() const { return m_channelNumber; }
    int GetNowIndex() const { return m_nowIndex; }
    void SetColor(int row, uint32_t bgr);  // band colour, 0x00BBGGRR

    // Raises OnChange.
    void Change();
    // Captions in the window's language: the five column headings, the band type names (in type
    // order) and the bypass box; items keep their positions.
    void SetCaptions(const QStringList &headings, const QStringList &typeNames, const QString &bypass);
    QString Heading(int column) const;

    // Texts as shown in the cells.
    static QString FormatFrequency(double hz);
    static QString FormatQ(double q);
    static QString FormatGain(double db);
    // Typed-entry checks: the new position, or false when the text is rejected.
    static bool ParseFrequencyIndex(const QString &text, int *index);
    static bool ParseQIndex(const QString &text, int *index);
    static bool ParseGainPosition(const QString &text, int *position);

    // Cells of a row, for the window and for tests.
    QLineEdit *FreqEdit(int row) const { return m_rows[std::size_t(row)].freqEdit; }
    QLineEdit *QEdit(int row) const { return m_rows[std::size_t(row)].qEdit; }
    QLineEdit *GainEdit(int row) const { return m_rows[std::size_t(row)].gainEdit; }
    LUpDown *FreqUpDown(int row) const { return m_rows[std::size_t(row)].freqUd; }
    LUpDown *QUpDown(int row) const { return m_rows[std::size_t(row)].qUd; }
    LUpDown *GainUpDown(int row) const { return m_rows[std::size_t(row)].gainUd; }
    QComboBox *TypeBox(int row) const { return m_rows[std::size_t(row)].type; }
    QCheckBox *BypassBox(int row) const { return m_rows[std::size_t(row)].bypass; }
    QLabel *NumberLabel(int row) const { return m_rows[std::size_t(row)].number; }

    QSize sizeHint() const override { return {490, 220}; }
    // The smallest size at which every shown row keeps a readable cell height.
    QSize minimumSizeHint() const override;

signals:
    void OnChange(TMyPEQHpLp *sender);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Cell { Freq, Q, Gain };
    struct Row {
        QLabel *number = nullptr;
        QLineEdit *freqEdit = nullptr, *qEdit = nullptr, *gainEdit = nullptr;
        LUpDown *freqUd = nullptr, *qUd = nullptr, *gainUd = nullptr;
        QComboBox *type = nullptr;
        QCheckBox *bypass = nullptr;
    };
    void BuildRow(int row);
    void LayoutRows();
    void RefreshText(int row, Cell cell);
    void UpDownClicked(int row, Cell cell);
    void ValidateEntry(int row, Cell cell);
    bool ValidRow(int row) const { return row >= 0 && row < kMaxRows; }

    std::array<Row, kMaxRows> m_rows;
    std::array<QLabel *, 5> m_header{};
    int m_channelNumber = kMaxRows;
    int m_nowIndex = 0;
    bool m_validating = false;
};
