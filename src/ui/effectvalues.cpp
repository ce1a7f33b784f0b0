// Positions, device values and display texts of the effect detail windows.
#include "effectvalues.h"

#include "valuegrids.h"

namespace fx4::effect {

QString FrequencyText(int index)
{
    const float f = fx4::FreqIndexToHz(index);
    // At or above 1000 Hz the value is divided by 1000 and shown with two decimals and "KHz". For
    // example, 1500 Hz becomes "1.50KHz" after the padding. Below 1000 Hz it shows one decimal and
    // "Hz".
    if (f >= 1000.0f)
        return QString::asprintf("      %4.2f", double(f) / 1000.0) + QStringLiteral("KHz");
    return QString::asprintf("       %4.1f", double(f)) + QStringLiteral("Hz");
}

QString PercentText(int position, int step)
{
    return QString::asprintf("       %4d", position * step) + QLatin1Char('%');
}

QString PeakQText(int position)
{
    // Out-of-range positions are clamped before the lookup, so position 10 reads as 28 and 50
    // reads as 44.
    if (position < kPeakQFirst)
        position = kPeakQFirst;
    if (position > kPeakQLast)
        position = kPeakQLast;
    return QString::asprintf("%6.2f", double(fx4::QIndexToQ(position)));
}

QString TankText(int position) { return QString::asprintf("%7.1f", position * 0.1); }

QString PhaserDelayText(int position) { return QString::asprintf("%10.2f", position * 20.8); }

QString PhaserFrequencyText(int position)
{
    // Position 0 shows 0.00 rather than dividing by zero.
    return QString::asprintf("%10.2f", position == 0 ? 0.0 : 349525.3333333333 / position);
}

QString PhaserTenthText(int position) { return QString::asprintf("%10.2f", position * 0.1); }

}  // namespace fx4::effect
