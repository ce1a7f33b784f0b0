// Progress of many units at once on standard error: on a terminal one line per unit, redrawn in
// place (several units to a line when the terminal has fewer lines than there are units); plain
// lines, one per change, when standard error is a file or a pipe; nothing when quiet.
#pragma once

#include "online.h"

#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <vector>

namespace fx4ctl {

class VenueDisplay {
public:
    VenueDisplay(const QStringList &labels, bool quiet);
    ~VenueDisplay();
    VenueDisplay(const VenueDisplay &) = delete;
    VenueDisplay &operator=(const VenueDisplay &) = delete;

    // Where unit i's progress, notes and failures go.
    UnitOutput &Row(int i);
    // What unit i said went wrong, in order.
    QStringList Errors(int i) const;
    // Unit i has ended: its line shows the word from now on.
    void Ended(int i, const QString &word);
    // Draws every line as it stands for the last time.
    void End();

    // The lines of a terminal of this size showing these cells (label and state of each unit):
    // one cell to a line when they fit, else as many to a line as the width takes, else as many
    // as fit and a line that counts the others. Every line fits the width.
    static QStringList Layout(const QStringList &cells, int width, int height);
    // Columns a text takes on a terminal (a Chinese character takes two).
    static int TextWidth(const QString &text);

private:
    class RowOutput;
    struct RowState {
        QString label;
        QString state;
        QStringList errors;
        bool ended = false;
    };
    void SetState(int i, const QString &state);
    void Draw();
    QString Cell(int i) const;

    bool m_quiet;
    bool m_terminal;
    int m_labelWidth = 0;
    std::vector<RowState> m_rows;
    std::vector<std::unique_ptr<RowOutput>> m_outputs;
    QTimer m_redraw;
    bool m_dirty = false;
    int m_drawnLines = 0;
};

}  // namespace fx4ctl
