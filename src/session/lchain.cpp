// Labels and name rules shared by the chains' outcomes and the places that put them in words.
#include "lchain.h"

#include <QStringList>

namespace fx4 {

// Turns slot numbers into panel labels and checks preset names. Slots 0-3 read F01-F04, slots 4-19
// read U01-U16, and anything else reads "slot N". UserSlotList offsets user indexes by 4 and folds
// consecutive runs into ranges, and IsStorableName accepts up to seven printable ASCII characters.
QString SlotLabel(int slot)
{
    if (slot >= 0 && slot < 4)
        return QStringLiteral("F%1").arg(slot + 1, 2, 10, QLatin1Char('0'));
    if (slot >= 4 && slot < 20)
        return QStringLiteral("U%1").arg(slot - 3, 2, 10, QLatin1Char('0'));
    return QStringLiteral("slot %1").arg(slot);
}

QString UserSlotList(const QVector<int> &userIndexes)
{
    QStringList parts;
    for (qsizetype i = 0; i < userIndexes.size();) {
        qsizetype j = i;
        // Runs are found only among ascending neighbours, so {0,1,2,5} gives "U01-U03, U06".
        // Unsorted or repeated indexes are listed one by one.
        while (j + 1 < userIndexes.size() && userIndexes[j + 1] == userIndexes[j] + 1)
            ++j;
        const QString first = SlotLabel(userIndexes[i] + 4);
        if (j == i)
            parts << first;
        else
            parts << first + QLatin1Char('-') + SlotLabel(userIndexes[j] + 4);
        i = j + 1;
    }
    return parts.join(QStringLiteral(", "));
}

bool IsStorableName(const QString &name)
{
    if (name.size() > 7)
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    }
    return true;
}

}  // namespace fx4
