/*
 * Puts round steps onto a Qt value axis.
 */
#include "round_axis.h"

#include <QValueAxis>

namespace charts {

void ApplyRoundSteps(QValueAxis* axis, const RoundSteps& steps) {
  axis->setRange(0, steps.top);
  // Ticks mark both ends, so five steps need six.
  axis->setTickCount(steps.steps + 1);
}

void ScaleToRoundNumbers(QValueAxis* axis, double highest) {
  ApplyRoundSteps(axis, RoundStepsAbove(highest));
}

}  // namespace charts
