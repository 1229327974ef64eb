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

// The tints of the cache bands, alternating so that neighbours stay apart.
QColor BandColour(int band, Shade shade);

}  // namespace charts
