// The words the editor's windows say for a chain's outcome, in the window's language.
#pragma once

#include "lchain.h"

#include <QString>

namespace fx4::ui {

// Why a chain was cut short ("the unit stopped answering").
QString InterruptionText(Interruption why);
// What the user is told when a chain was refused, or did not end as asked; empty when there is
// nothing to say as a message (a success, or an outcome its own window tells).
QString OutcomeText(const ChainOutcome &outcome);

}  // namespace fx4::ui
