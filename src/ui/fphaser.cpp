// TfmPhaser: window set-up.
#include "fphaser.h"

TfmPhaser::TfmPhaser(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmPhaser"));
    setWindowTitle(QStringLiteral("Phaser Setting"));
}
