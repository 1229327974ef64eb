#pragma once

#include <QColor>

class QPalette;

namespace charts {

// Whether charts are drawn for a light or a dark window.
enum class Shade { Light, Dark };

// Dark when the palette's window colour is.
Shade ShadeOf(const QPalette& palette);

// The colour of series `index`, chosen to stay apart for people with a colour deficiency and to
// read on the shade's background; indices past the last start over. Tone 1 is the same colour
// darker, still apart from the background.
QColor SeriesColour(int index, Shade shade, int tone = 0);

// The colour of a heat map's cell at `fraction` (0 to 1) of its scale: one hue of the series
// palette from pale to deep on a light background, from dim to bright on a dark one, so that the
// order reads without telling hues apart.
QColor HeatColour(double fraction, Shade shade);

// Black or white, whichever reads on `fill`.
QColor TextColourOn(const QColor& fill);

// The tints of the cache bands, alternating so that neighbours stay apart.
QColor BandColour(int band, Shade shade);

}  // namespace charts
