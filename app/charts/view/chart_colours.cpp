/*
 * Maps a series index, a scale fraction or a fill to colours for a light or dark background: fixed
 * eight-entry series palettes, a four-stop heat scale mixed linearly between stops, a
 * black-or-white text choice and alternating band tints. ShadeOf takes the shade from IsDark, so
 * these colours and the chart theme agree.
 */
#include "chart_colours.h"

#include <algorithm>
#include <array>

#include "palette_theme.h"

namespace charts {

Shade ShadeOf(const QPalette& palette) {
  return IsDark(palette) ? Shade::Dark : Shade::Light;
}

QColor SeriesColour(int index, Shade shade, int tone) {
  static const std::array<QRgb, 8> kLight = {0x0072B2, 0xD55E00, 0x009E73, 0xCC79A7,
                                             0xE69F00, 0x56B4E9, 0x555555, 0x8C564B};
  static const std::array<QRgb, 8> kDark = {0x5AB4F0, 0xFF8C4A, 0x3DDC97, 0xF08CD0,
                                            0xF5C542, 0x9AD8FF, 0xD0D0D0, 0xD9A88C};
  const auto& colours = shade == Shade::Dark ? kDark : kLight;
  // Negative indices fold to their magnitude before wrapping: -3 and 3 both give entry 3, and 9
  // gives entry 1.
  const std::size_t at = static_cast<std::size_t>(index < 0 ? -index : index) % colours.size();
  const QColor colour(colours[at]);
  if (tone == 0) return colour;
  // Lighter would wash the bright colours of a dark background out to white.
  return colour.darker(shade == Shade::Dark ? 140 : 175);
}

QColor HeatColour(double fraction, Shade shade) {
  struct Stop {
    double at;
    QRgb colour;
  };
  static const std::array<Stop, 4> kLight = {
      {{0, 0xEAF4FB}, {0.4, 0x56B4E9}, {0.75, 0x0072B2}, {1, 0x00365A}}};
  static const std::array<Stop, 4> kDark = {
      {{0, 0x1C2A38}, {0.35, 0x0072B2}, {0.7, 0x56B4E9}, {1, 0xD6EEFF}}};
  const auto& stops = shade == Shade::Dark ? kDark : kLight;
  fraction = std::clamp(fraction, 0.0, 1.0);
  // Walks to the first stop at or past the fraction, never past the last. With the light stops,
  // 0.5 stops at upper 2, so a is at 0.4, b at 0.75 and t is 0.1 / 0.35, about 0.29.
  std::size_t upper = 1;
  while (upper + 1 < stops.size() && stops[upper].at < fraction) ++upper;
  const Stop& a = stops[upper - 1];
  const Stop& b = stops[upper];
  const double t = (fraction - a.at) / (b.at - a.at);
  // Each channel is rounded half up; t stays within 0 to 1 because the clamped fraction lies
  // between the two chosen stops.
  const auto mix = [t](int from, int to) { return static_cast<int>(from + (to - from) * t + 0.5); };
  return QColor(mix(qRed(a.colour), qRed(b.colour)), mix(qGreen(a.colour), qGreen(b.colour)),
                mix(qBlue(a.colour), qBlue(b.colour)));
}

QColor TextColourOn(const QColor& fill) {
  // Relative luminance, weighted as the eye sees the three primaries.
  const double luminance = 0.2126 * fill.redF() + 0.7152 * fill.greenF() + 0.0722 * fill.blueF();
  return luminance > 0.45 ? QColor(Qt::black) : QColor(Qt::white);
}

QColor BandColour(int band, Shade shade) {
  // Even bands get alpha 18 and odd bands 40, so neighbouring bands differ.
  const int alpha = band % 2 == 0 ? 18 : 40;
  return shade == Shade::Dark ? QColor(255, 255, 255, alpha) : QColor(0, 0, 60, alpha);
}

}  // namespace charts
