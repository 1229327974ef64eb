#pragma once

#include "round_steps.h"

class QValueAxis;

namespace charts {

// Sets a Qt value axis to the round steps: from 0 to their top, a tick at every step.
void ApplyRoundSteps(QValueAxis* axis, const RoundSteps& steps);

// Sets a value axis from 0 to a round number above `highest` (RoundStepsAbove).
void ScaleToRoundNumbers(QValueAxis* axis, double highest);

}  // namespace charts
