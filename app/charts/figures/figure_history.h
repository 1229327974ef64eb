#pragma once

#include <optional>
#include <string>

#include "desktop_figures.h"
#include "program_state.h"

namespace charts {

// A basis of comparison: its figures, the short name its curves carry ("Full Test", "last run")
// and what it is ("the last run", the Full Test's file name).
struct Basis {
  DesktopFigures figures;
  std::string shortName;
  std::string description;
};

// What the chart window shows over a program run: the figures Data.dat holds, and their basis of
// comparison, which is the chosen past Full Test, or else the figures as they were before the last
// series began (none before the first series).
class FigureHistory {
 public:
  explicit FigureHistory(const state::ProgramState& state) : state_(state) {}

  // A series is about to store its figures: the ones stored now become the basis.
  void SeriesStarting();

  DesktopFigures Current() const;
  std::optional<charts::Basis> CurrentBasis() const;

  // The processor's cache sizes from the report the program parsed at start-up.
  CacheSizes Caches() const;

 private:
  const state::ProgramState& state_;
  std::optional<DesktopFigures> beforeSeries_;
};

}  // namespace charts
