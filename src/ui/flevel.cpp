// TfmLevel: bars, scale, the reply handler, and starting and stopping the poller with the window.
#include "flevel.h"

#include "llevelpoller.h"
#include "lprogressbar.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {
// A bar's position, also told to screen readers and UI automation.
void SetBar(LProgressBar *bar, int position)
{
    bar->SetPosition(position);
    // The description reads back the bar's own Position after setting it, so it matches what the
    // bar holds rather than the argument.
    bar->setAccessibleDescription(QString::number(bar->Position()));
}

// The scale from the top; the first mark is a word, the others numbers with their unit.
constexpr const char *kScale[] = {nullptr, "+9dB", "+5dB", "+0dB", "-5dB", "-10dB", "-15dB", "-25dB"};

// The bars' captions, by meter index.
constexpr const char *kMeterCaptions[] = {
    //% "MIC"
    QT_TRID_NOOP("30582"),
    //% "IN L"
    QT_TRID_NOOP("30583"),
    //% "IN R"
    QT_TRID_NOOP("30584"),
    //% "OUT L"
    QT_TRID_NOOP("30585"),
    //% "OUT R"
    QT_TRID_NOOP("30586"),
    //% "CNT"
    QT_TRID_NOOP("30587"),
    //% "WOOF"
    QT_TRID_NOOP("30588"),
    //% "AUX L"
    QT_TRID_NOOP("30589"),
    //% "AUX R"
    QT_TRID_NOOP("30590"),
};
// This build-time check fails if a meter is added without a caption, or a caption without a meter.
static_assert(std::size(kMeterCaptions) == fx4::level::kMeters);
}  // namespace

TfmLevel::TfmLevel(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint),
      m_poller(new LLevelPoller(this))
{
    setObjectName(QStringLiteral("fmLevel"));
    setModal(false);

    auto *top = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    // Scale: one label per segment, from the top, on both sides of the bars.
    auto scale = [this](int column, QGridLayout *g, Qt::Alignment align) {
        auto *w = new QWidget(this);
        auto *v = new QVBoxLayout(w);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(0);
        for (const char *t : kScale) {
            auto *l = new QLabel(t ? QString::fromLatin1(t) : QString(), w);
            // The nullptr entry becomes an empty label that is collected in m_clipLabels.
            // ApplyLanguage fills it with the translated clip word. The lambda runs twice, so
            // there are two such labels.
            if (!t)
                m_clipLabels.append(l);
            l->setAlignment(align | Qt::AlignVCenter);
            // Each label gets stretch 1, so the eight labels share the column's height equally.
            v->addWidget(l, 1);
        }
        g->addWidget(w, 0, column);
    };
    scale(0, grid, Qt::AlignRight);
    for (int i = 0; i < fx4::level::kMeters; ++i) {
        auto *bar = new LProgressBar(this);
        // Bars and captions are named by meter index; SetLevel, Position, ResetBars and
        // ApplyLanguage find them by these names.
        bar->setObjectName(QStringLiteral("pbLevel%1").arg(i));
        bar->SetSecondNum(2);
        bar->SetThirdNum(5);
        bar->SetMax(9);
        bar->setFixedSize(14, 132);
        grid->addWidget(bar, 0, i + 1, Qt::AlignHCenter);
        auto *caption = new QLabel(this);
        caption->setObjectName(QStringLiteral("lbLevel%1").arg(i));
        caption->setAlignment(Qt::AlignCenter);
        grid->addWidget(caption, 1, i + 1, Qt::AlignHCenter);
    }
    // The bars fill columns 1..kMeters, so the second scale goes in the column after the last bar.
    scale(fx4::level::kMeters + 1, grid, Qt::AlignLeft);
    top->addLayout(grid);

    auto *row = new QHBoxLayout;
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lbLevelStatus"));
    m_status->setWordWrap(true);
    m_status->setStyleSheet(QStringLiteral("color: rgb(160,0,0);"));
    m_retry = new QPushButton(this);
    m_retry->setObjectName(QStringLiteral("bnRetry"));
    m_retry->setAutoDefault(false);
    row->addWidget(m_status, 1);
    row->addWidget(m_retry);
    top->addLayout(row);
    // The stopped notice and Retry stay hidden until the poller gives up.
    ShowStopped(false);
    ApplyLanguage();
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_retry, &QPushButton::clicked, this, [this] {
        ShowStopped(false);
        // Retry hides the notice at once but restarts polling only while the window is visible; a
        // hidden window starts again on its next show.
        if (isVisible())
            m_poller->Retry();
    });
    connect(m_poller, &LLevelPoller::gaveUp, this, [this] { ShowStopped(true); });
}

void TfmLevel::ApplyLanguage()
{
    //% "Level Meter"
    setWindowTitle(qtTrId("30580"));
    setAccessibleName(windowTitle());
    //% " Clip"
    const QString clip = qtTrId("30581");
    for (QLabel *l : std::as_const(m_clipLabels))
        l->setText(clip);
    for (int i = 0; i < fx4::level::kMeters; ++i) {
        const QString caption = qtTrId(kMeterCaptions[i]);
        if (auto *bar = findChild<LProgressBar *>(QStringLiteral("pbLevel%1").arg(i)))
            bar->setAccessibleName(caption);
        if (auto *l = findChild<QLabel *>(QStringLiteral("lbLevel%1").arg(i)))
            l->setText(caption);
    }
    //% "The unit does not answer level requests; the display has stopped."
    m_status->setText(qtTrId("30591"));
    //% "Retry"
    m_retry->setText(qtTrId("30592"));
}

void TfmLevel::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::LanguageChange)
        ApplyLanguage();
    QDialog::changeEvent(e);
}

void TfmLevel::ShowStopped(bool stopped)
{
    m_status->setVisible(stopped);
    m_retry->setVisible(stopped);
}

// isVisibleTo(this) is true whenever the notice would show with the window shown. The text is
// therefore reported even while the window is hidden, and is empty when polling has not stopped.
QString TfmLevel::StatusText() const { return m_status->isVisibleTo(this) ? m_status->text() : QString(); }

void TfmLevel::SetLevel(int index, uint32_t value)
{
    // An index with no matching bar changes nothing.
    if (auto *bar = findChild<LProgressBar *>(QStringLiteral("pbLevel%1").arg(index)))
        SetBar(bar, fx4::level::Position(value));
}

void TfmLevel::OnLevels(const QVector<quint32> &levels)
{
    // The poller hears of every reply before the bars are set. Values beyond kMeters are ignored,
    // and a shorter reply leaves the remaining bars as they were.
    m_poller->OnLevelsReceived();
    for (int i = 0; i < fx4::level::kMeters && i < levels.size(); ++i)
        SetLevel(i, levels[i]);
}

int TfmLevel::Position(int index) const
{
    auto *bar = findChild<LProgressBar *>(QStringLiteral("pbLevel%1").arg(index));
    // -1 marks an index with no bar.
    return bar ? bar->Position() : -1;
}

void TfmLevel::ResetBars()
{
    // The loop stops at the first missing name, so it depends on the bars being numbered from 0
    // without gaps.
    for (int i = 0;; ++i) {
        auto *bar = findChild<LProgressBar *>(QStringLiteral("pbLevel%1").arg(i));
        if (!bar)
            break;
        SetBar(bar, 0);
    }
}

void TfmLevel::FormShow()
{
    // Each show starts from empty bars with the stopped notice hidden, then starts polling.
    ResetBars();
    ShowStopped(false);
    m_poller->Start();
}

void TfmLevel::FormClose()
{
    // Closing stops the poller first, then zeroes the bars so the next show starts from empty.
    m_poller->Stop();
    ResetBars();
}

void TfmLevel::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Spontaneous show and hide events, which come from the window system, are skipped; only the
    // program's own show, hide and close start and stop polling.
    if (!e->spontaneous())
        FormShow();
}

void TfmLevel::hideEvent(QHideEvent *e)
{
    QDialog::hideEvent(e);
    if (!e->spontaneous())
        FormClose();
}
