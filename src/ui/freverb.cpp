// TfmReverb: window set-up.
#include "freverb.h"

TfmReverb::TfmReverb(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmReverb"));
    setWindowTitle(QStringLiteral("Reverb Setting"));
}
