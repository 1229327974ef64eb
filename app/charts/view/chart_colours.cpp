#include "chart_colours.h"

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
  const std::size_t at = static_cast<std::size_t>(index < 0 ? -index : index) % colours.size();
  const QColor colour(colours[at]);
  if (tone == 0) return colour;
  // Lighter would wash the bright colours of a dark background out to white.
  return colour.darker(shade == Shade::Dark ? 140 : 175);
}

QColor BandColour(int band, Shade shade) {
  const int alpha = band % 2 == 0 ? 18 : 40;
  return shade == Shade::Dark ? QColor(255, 255, 255, alpha) : QColor(0, 0, 60, alpha);
}

}  // namespace charts
