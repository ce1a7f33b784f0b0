// Progress of many units at once: the lines of a terminal redrawn in place, or plain lines.
#include "venuedisplay.h"

#include <algorithm>
#include <cstdio>

#include <sys/ioctl.h>
#include <unistd.h>

namespace fx4ctl {

namespace {

// On a terminal, changes only mark the display dirty; the timer redraws at most once per 100 ms.
constexpr int kRedrawMs = 100;
// Columns of the progress bar between its brackets.
constexpr int kBarWidth = 10;
// Spaces between two cells on the same line.
constexpr int kCellGap = 3;
constexpr int kMinStateWidth = 16;  // a cell keeps at least this much of its state

// Flushing after each write makes escape sequences and partial lines show at once.
void Write(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

// The size of the terminal on standard error; 80 x 24 when it does not say.
void TerminalSize(int *width, int *height)
{
    winsize ws{};
    // The ioctl fails when standard error is not a terminal; a size of zero columns or rows is
    // also treated as unknown.
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
        *width = ws.ws_col;
        *height = ws.ws_row;
    } else {
        *width = 80;
        *height = 24;
    }
}

// Code points in these ranges count as two terminal columns; every other code point counts as one.
bool Wide(char32_t c)
{
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF)
           || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF)
           || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F)
           || (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

int Columns(const QString &text)
{
    int w = 0;
    for (const uint c : text.toUcs4())
        w += Wide(c) ? 2 : 1;
    return w;
}

// The text cut to at most width columns ("…" marks a cut), padded with spaces to width if asked.
QString Fit(const QString &text, int width, bool pad)
{
    // A width of zero or less gives an empty string, even when padding is asked for.
    if (width <= 0)
        return {};
    int used = Columns(text);
    QString out = text;
    // Characters are kept while they fit in width - 1 columns, leaving room for the ellipsis. For
    // "abcdefgh" at width 5 this gives "abcd…". A wide character that would straddle the limit is
    // dropped, which can leave one column for pad to fill.
    if (used > width) {
        out.clear();
        used = 0;
        for (const uint c : text.toUcs4()) {
            const int w = Wide(c) ? 2 : 1;
            if (used + w > width - 1)
                break;
            const char32_t point = c;
            out += QString::fromUcs4(&point, 1);
            used += w;
        }
        out += QChar(0x2026);
        ++used;
    }
    // Unpadded text is used for the last cell of a line, so lines carry no trailing spaces.
    if (pad && used < width)
        out += QString(width - used, QLatin1Char(' '));
    return out;
}

}  // namespace

// One unit's row as the UnitOutput its session writes to.
class VenueDisplay::RowOutput : public UnitOutput {
public:
    // The display owns every RowOutput in m_outputs, so m_display outlives it. Every call ends in
    // SetState, or in errors as well, for row m_index.
    RowOutput(VenueDisplay &display, int index) : m_display(display), m_index(index) {}
    void Stage(const QString &what) override { m_display.SetState(m_index, what); }
    void Update(const QString &what, int position, int maximum) override
    {
        // Keeping maximum at least 1 avoids a division by zero. For example, 3 of 12 gives filled
        // = 3 * 10 / 12 = 2, shown as "[##........] 3/12".
        maximum = std::max(maximum, 1);
        position = std::clamp(position, 0, maximum);
        // Plain lines carry only the counts, with no bar.
        if (!m_display.m_terminal) {
            m_display.SetState(m_index, QStringLiteral("%1 %2/%3").arg(what).arg(position).arg(maximum));
            return;
        }
        const int filled = position * kBarWidth / maximum;
        m_display.SetState(m_index, QStringLiteral("%1 [%2%3] %4/%5")
                                        .arg(what, QString(filled, QLatin1Char('#')),
                                             QString(kBarWidth - filled, QLatin1Char('.')))
                                        .arg(position)
                                        .arg(maximum));
    }
    void Note(const QString &line) override { m_display.SetState(m_index, line); }
    void Warn(const QString &line) override
    {
        QString text = line;
        // Strips the 8-character "fx4ctl: " prefix, which a row's label makes redundant.
        if (text.startsWith(QLatin1String("fx4ctl: ")))
            text = text.mid(8);
        m_display.SetState(m_index, text);
    }
    // simplified() keeps the message on one line. It is kept for Errors() and Ended(), and
    // kExitError is returned for the caller to pass on.
    int Error(const QString &message) override
    {
        const QString text = message.simplified();
        m_display.m_rows[std::size_t(m_index)].errors << text;
        m_display.SetState(m_index, text);
        return kExitError;
    }

private:
    VenueDisplay &m_display;
    int m_index;
};

// Every row starts as "waiting", and m_labelWidth grows to the widest label so that the states
// line up. The timer and the first draw happen only when output is on a terminal and not quiet.
VenueDisplay::VenueDisplay(const QStringList &labels, bool quiet)
    : m_quiet(quiet), m_terminal(isatty(STDERR_FILENO) == 1)
{
    for (int i = 0; i < labels.size(); ++i) {
        m_rows.push_back(RowState{labels[i], QStringLiteral("waiting"), {}, false});
        m_outputs.push_back(std::make_unique<RowOutput>(*this, i));
        m_labelWidth = std::max(m_labelWidth, TextWidth(labels[i]));
    }
    m_redraw.setInterval(kRedrawMs);
    QObject::connect(&m_redraw, &QTimer::timeout, [this] {
        if (m_dirty)
            Draw();
    });
    if (!m_quiet && m_terminal) {
        m_redraw.start();
        Draw();
    }
}

VenueDisplay::~VenueDisplay() = default;

UnitOutput &VenueDisplay::Row(int i)
{
    return *m_outputs[std::size_t(i)];
}

QStringList VenueDisplay::Errors(int i) const
{
    return m_rows[std::size_t(i)].errors;
}

// Ignored once the row has ended, so a late message cannot replace its final word. Also ignored
// when the state is unchanged, so plain output writes no repeated lines.
void VenueDisplay::SetState(int i, const QString &state)
{
    RowState &row = m_rows[std::size_t(i)];
    if (row.ended || row.state == state)
        return;
    row.state = state;
    if (m_quiet)
        return;
    if (m_terminal)
        m_dirty = true;
    else
        Write(QStringLiteral("%1: %2\n").arg(row.label, state));
}

void VenueDisplay::Ended(int i, const QString &word)
{
    // Ended is marked even when quiet, which blocks any later SetState.
    RowState &row = m_rows[std::size_t(i)];
    // On a terminal a unit that failed keeps its reason in view (plain lines have said it).
    row.state = !m_terminal || row.errors.isEmpty() ? word : QStringLiteral("%1: %2").arg(word, row.errors.first());
    row.ended = true;
    if (m_quiet)
        return;
    if (m_terminal)
        m_dirty = true;
    else
        Write(QStringLiteral("%1: %2\n").arg(row.label, word));
}

// Draws regardless of m_dirty, so the last changes are always shown.
void VenueDisplay::End()
{
    m_redraw.stop();
    if (!m_quiet && m_terminal)
        Draw();
}

QString VenueDisplay::Cell(int i) const
{
    const RowState &row = m_rows[std::size_t(i)];
    // The state is left uncut here; Layout cuts each cell to the width it chooses.
    return Fit(row.label, m_labelWidth, true) + QStringLiteral("  ") + row.state;
}

void VenueDisplay::Draw()
{
    m_dirty = false;
    int width = 0, height = 0;
    // The size is read on every draw, so a resized terminal is picked up at the next redraw.
    TerminalSize(&width, &height);
    QStringList cells;
    for (int i = 0; i < int(m_rows.size()); ++i)
        cells << Cell(i);
    const QStringList lines = Layout(cells, width, height);
    QString text;
    // Back to the first line drawn last time, then every line anew.
    if (m_drawnLines > 0)
        text += QStringLiteral("\r\x1b[%1A").arg(m_drawnLines);
    for (const QString &line : lines)
        text += QStringLiteral("\x1b[2K") + line + QLatin1Char('\n');
    text += QStringLiteral("\x1b[J");
    m_drawnLines = int(lines.size());
    Write(text);
}

int VenueDisplay::TextWidth(const QString &text)
{
    return Columns(text);
}

QStringList VenueDisplay::Layout(const QStringList &cells, int width, int height)
{
    // The last column stays free: a line that fills the width would wrap on some terminals.
    const int usable = std::max(width - 1, 1);
    // Each line ends with a newline, so n lines take n + 1 rows counting the cursor's row. Staying
    // within height - 1 lines keeps the first line on screen for the next cursor-up to reach.
    const int lineRoom = std::max(height - 1, 1);
    QStringList lines;
    if (cells.size() <= lineRoom) {
        for (const QString &c : cells)
            lines << Fit(c, usable, false);
        return lines;
    }
    int widest = 0;
    for (const QString &c : cells)
        widest = std::max(widest, TextWidth(c));
    // As many cells to a line as the width takes, each cut to the same width.
    int columns = std::max(1, (usable + kCellGap) / (widest + kCellGap));
    int cellWidth = widest;
    if ((cells.size() + columns - 1) / columns > lineRoom) {
        // Narrower cells, down to a state of kMinStateWidth columns, to fit more to a line.
        const int wanted = int((cells.size() + lineRoom - 1) / lineRoom);
        const int narrow = (usable + kCellGap) / wanted - kCellGap;
        if (narrow >= kMinStateWidth) {
            columns = wanted;
            cellWidth = std::min(widest, narrow);
        } else {
            // Otherwise the cells are made kMinStateWidth wide, and the spare width is shared back
            // among the columns.
            columns = std::max(1, (usable + kCellGap) / (kMinStateWidth + kCellGap));
            cellWidth = (usable + kCellGap) / columns - kCellGap;
        }
    }
    const qsizetype total = cells.size();
    qsizetype shown = total;
    const qsizetype linesNeeded = (total + columns - 1) / columns;
    // Still too many lines: lineRoom - 1 full lines are shown, and the last line counts the rest.
    if (linesNeeded > lineRoom)
        shown = qsizetype(lineRoom - 1) * columns;
    for (qsizetype i = 0; i < shown; i += columns) {
        QString line;
        for (qsizetype k = i; k < std::min(i + columns, shown); ++k) {
            // The last cell of a line is neither padded nor followed by the gap.
            const bool lastInLine = k + 1 == std::min(i + columns, shown);
            line += Fit(cells[k], cellWidth, !lastInLine);
            if (!lastInLine)
                line += QString(kCellGap, QLatin1Char(' '));
        }
        lines << line;
    }
    if (shown < total)
        lines << Fit(QStringLiteral("… and %1 more units").arg(total - shown), usable, false);
    return lines;
}

}  // namespace fx4ctl
