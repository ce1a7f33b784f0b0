// The layout of many units' progress on a terminal: every line fits the width (or it would wrap
// and the redraw would climb too few lines), the lines fit the height, and every unit is either
// shown or counted.
#include "venuedisplay.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using fx4ctl::VenueDisplay;

QStringList Cells(int n, const QString &state)
{
    QStringList cells;
    for (int i = 1; i <= n; ++i)
        cells << QStringLiteral("R%1  %2").arg(i, 2, 10, QLatin1Char('0')).arg(state);
    return cells;
}

TEST(VenueDisplay, LinesFitTheTerminalAndEveryUnitIsShownOrCounted)
{
    const QString progress = QStringLiteral("backup [####......] 5/16");
    const struct {
        const char *what;
        QStringList cells;
        int width, height;
        int lines;  // expected, -1: as many as fit
    } cases[] = {
        {"one line each", Cells(4, progress), 80, 24, 4},
        {"a long state is cut", Cells(2, QString(200, QLatin1Char('x'))), 60, 24, 2},
        {"more units than lines: several to a line", Cells(50, progress), 120, 30, -1},
        {"too many even so: the rest counted", Cells(50, progress), 40, 6, 5},
        {"a terminal of one line", Cells(3, progress), 80, 1, 1},
        {"wide characters", QStringList{QStringLiteral("包廂一號  ") + progress, QStringLiteral("VIP  ok")}, 20, 10, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList lines = VenueDisplay::Layout(c.cells, c.width, c.height);
        if (c.lines >= 0) {
            EXPECT_EQ(lines.size(), c.lines) << lines.join('\n').toStdString();
        }
        EXPECT_LE(lines.size(), std::max(c.height - 1, 1));
        for (const QString &line : lines)
            EXPECT_LE(VenueDisplay::TextWidth(line), c.width - 1) << line.toStdString();
        const QString all = lines.join(QLatin1Char('\n'));
        int shown = 0;
        for (const QString &cell : c.cells)
            shown += all.contains(cell.section(QStringLiteral("  "), 0, 0)) ? 1 : 0;
        const QRegularExpressionMatch more = QRegularExpression(QStringLiteral("and (\\d+) more units")).match(all);
        EXPECT_EQ(shown + (more.hasMatch() ? more.captured(1).toInt() : 0), c.cells.size()) << all.toStdString();
    }
    EXPECT_EQ(VenueDisplay::TextWidth(QStringLiteral("包廂 4")), 6);
    // Several to a line when the terminal is short, the progress still readable.
    const QStringList packed = VenueDisplay::Layout(Cells(50, progress), 120, 30);
    EXPECT_LE(packed.size(), 29);
    EXPECT_TRUE(packed.first().contains(QStringLiteral("R01  backup [####")) && packed.first().contains("R02"))
        << packed.first().toStdString();
}

}  // namespace
