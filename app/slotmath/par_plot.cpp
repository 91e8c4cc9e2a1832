// The PAR sheet's picture: the payout distribution of one paid start on a
// log scale, and under it the lamp probabilities of each of the 13 tables.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/slotmath/par_report.h"
#include "app/slotmath/plot_parts.h"

namespace slotmath {

namespace {

// Draws a sheet into an in-memory image and saves it as a PNG: one log-scale bar chart across the
// top and a grid of small bar charts below. writePlot lays out the rectangles and hands each to a
// panel function, which draws through the same cairo context, so a colour or font set in one step
// stays in force until the next change. Since y grows downward in cairo, a bar starts at y + h
// minus its height.
constexpr int kWidth = 1200;
constexpr int kHeight = 1100;
constexpr double kMargin = 50;
constexpr double kTopHeight = 330;
constexpr int kColumns = 4;
constexpr double kLogFloor = -12;  // probabilities below 1e-12 sit on the axis

// The distribution must not be empty: its last entry sets the x scale, raised to 1 when that
// payout is 0.
void distributionPanel(cairo_t* cr, const par::StartSheet& s, double x, double y, double w, double h) {
    frame(cr, x, y, w, h);
    const double top = std::max<double>(1, static_cast<double>(s.distribution.rbegin()->first));
    cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
    for (int e = 0; e >= kLogFloor; e -= 2) {
        // kLogFloor is a double, so this is no integer division: e = -6 gives 6 / 12, half way
        // down the panel.
        const double gy = y + h * (-e / -kLogFloor);
        cairo_move_to(cr, x, gy);
        cairo_line_to(cr, x + w, gy);
        cairo_stroke(cr);
    }
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    for (int e = 0; e >= kLogFloor; e -= 2)
        label(cr, x - 42, y + h * (-e / -kLogFloor) + 4, "1e" + std::to_string(e), 10);
    label(cr, x, y - 10,
          "payout of one paid start (units, x) and its probability (log scale, y); return " +
              std::to_string(s.payout.mean) + " per unit bet",
          14);
    label(cr, x, y + h + 16, "0", 10);
    label(cr, x + w - 30, y + h + 16, std::to_string(static_cast<long long>(top)), 10);
    cairo_set_source_rgb(cr, 0.15, 0.35, 0.75);
    // The + 1 leaves room for the last bar itself: w = 1080 and top = 99 give bars 10.8 wide, the
    // last from 1069.2 to 1080.
    const double barWidth = std::max(1.0, w / (top + 1));
    for (const auto& [units, p] : s.distribution) {
        // log10 has no finite value at zero.
        if (p <= 0) continue;
        const double level = std::max(kLogFloor, std::log10(p));
        // p = 0.001 has level -3, so the bar takes 1 - 3/12 = 0.75 of the height.
        const double bh = h * (1 - level / kLogFloor);
        cairo_rectangle(cr, x + w * static_cast<double>(units) / (top + 1), y + h - bh, barWidth, bh);
    }
    // The loop only gathers rectangles into one path; this single call paints them.
    cairo_fill(cr);
}

void lampPanel(cairo_t* cr, const par::TableSheet& t, double x, double y, double w, double h) {
    frame(cr, x, y, w, h);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    label(cr, x, y - 6, std::to_string(t.selector) + " " + par::kTableNames[t.selector]);
    // Each panel is scaled to its own largest lamp, so heights do not compare between panels; the
    // number in the corner gives the scale.
    const double largest =
        static_cast<double>(*std::max_element(t.lampCount.begin(), t.lampCount.end())) / par::kValues;
    label(cr, x + w - 44, y + 12, std::to_string(largest).substr(0, 5), 10);
    const double slot = w / board::kLampCount;
    for (int lamp = 0; lamp < board::kLampCount; ++lamp) {
        const double p = static_cast<double>(t.lampCount[lamp]) / par::kValues;
        const double bh = largest > 0 ? (h - 16) * p / largest : 0;
        if (board::isSpecialLamp(lamp)) {
            cairo_set_source_rgb(cr, 0.85, 0.45, 0.1);
        } else {
            cairo_set_source_rgb(cr, 0.15, 0.55, 0.3);
        }
        cairo_rectangle(cr, x + lamp * slot + 1, y + h - bh, slot - 2, bh);
        cairo_fill(cr);
    }
}

}  // namespace

bool writePlot(const par::Sheet& sheet, const std::string& path, std::string& error) {
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight), cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context(cairo_create(surface.get()), cairo_destroy);
    cairo_t* cr = context.get();
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);

    distributionPanel(cr, sheet.start, kMargin + 20, kMargin, kWidth - 2 * kMargin - 20,
                      kTopHeight - kMargin);

    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    label(cr, kMargin, kTopHeight + 40,
          "lamp probabilities 0-21 of each table (orange: chance and luck lamps)", 14);
    const double cellWidth = (kWidth - 2 * kMargin) / kColumns;
    // The 4 here counts rows, not columns: 13 tables in four columns fill three rows and put one
    // in a fourth, each (1100 - 330 - 60 - 50) / 4 = 165 high.
    const double cellHeight = (kHeight - kTopHeight - 60 - kMargin) / 4;
    for (int s = 0; s < CGameLogic::kTableCount; ++s) {
        const int column = s % kColumns, row = s / kColumns;
        const double cx = kMargin + column * cellWidth;
        const double cy = kTopHeight + 70 + row * cellHeight;
        lampPanel(cr, sheet.tables[s], cx, cy, cellWidth - 20, cellHeight - 30);
    }

    return writePng(surface.get(), path, error);
}

}  // namespace slotmath
