// The sessions' picture: the survival curve (the share not bust after each
// start, the exact chain's beside it) and under it the end balances' distribution.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/slotmath/plot_parts.h"
#include "app/slotmath/session_report.h"

namespace slotmath {

namespace {

// Pixels; with the margins off, the panels are 1200 - 80 - 40 = 1080 wide.
constexpr int kWidth = 1200;
constexpr int kHeight = 900;
constexpr double kLeft = 80;
constexpr double kRight = 40;
// At 1080 pixels, 60 bins give each 18, of which a bar fills 16.
constexpr int kBins = 60;

// The caller picks last, so two curves of different length share one x scale: points past last are
// dropped, and a shorter curve ends early. A share of 1 lies on the top edge and 0 on the bottom;
// with h = 440, a share of 0.75 is drawn 110 pixels below the top.
void curve(cairo_t* cr, const std::vector<double>& survival, std::size_t last, double x, double y, double w,
           double h) {
    const double span = static_cast<double>(std::max<std::size_t>(last, 1));
    for (std::size_t t = 0; t <= last && t < survival.size(); ++t) {
        const double px = x + w * static_cast<double>(t) / span, py = y + h * (1 - survival[t]);
        if (t == 0) {
            cairo_move_to(cr, px, py);
        } else {
            cairo_line_to(cr, px, py);
        }
    }
    cairo_stroke(cr);
}

void survivalPanel(cairo_t* cr, const SessionReport& r, double x, double y, double w, double h) {
    frame(cr, x, y, w, h);
    const auto& simulated = r.summary.survival;
    const std::size_t last = simulated.empty() ? 1 : simulated.size() - 1;
    // The same scale as in curve, so the marks line up with the curves; at least 1, because it is
    // a divisor.
    const double span = static_cast<double>(std::max<std::size_t>(last, 1));
    // Grid: every tenth of the share, and the starts of the bust figures.
    cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
    for (int k = 1; k < 10; ++k) {
        cairo_move_to(cr, x, y + h * k / 10.0);
        cairo_line_to(cr, x + w, y + h * k / 10.0);
    }
    for (const std::int64_t t : session::kBustWithin) {
        // A mark beyond the longest simulated session would fall outside the panel.
        if (static_cast<double>(t) > span) continue;
        cairo_move_to(cr, x + w * static_cast<double>(t) / span, y);
        cairo_line_to(cr, x + w * static_cast<double>(t) / span, y + h);
    }
    // The grid lines were gathered into one path and are stroked together, at the width of 1 that
    // frame left on the context.
    cairo_stroke(cr);
    // label draws in the current colour, so the grid's light grey has to be replaced before the
    // axis texts.
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    for (int k = 0; k <= 10; k += 2)
        label(cr, x - 34, y + h * (1 - k / 10.0) + 4, std::to_string(k * 10) + " %", 10);
    label(cr, x, y + h + 16, "0", 10);
    label(cr, x + w - 40, y + h + 16, std::to_string(last), 10);
    for (const std::int64_t t : session::kBustWithin) {
        if (static_cast<double>(t) <= span)
            label(cr, x + w * static_cast<double>(t) / span - 8, y + h + 16, std::to_string(t), 10);
    }
    label(cr, x, y - 10,
          std::string("share of the players not bust after each start (x: starts; blue: simulated") +
              (r.exact ? ", dashed orange: the exact chain)" : ")"),
          14);
    cairo_set_line_width(cr, 3);
    cairo_set_source_rgb(cr, 0.15, 0.35, 0.75);
    curve(cr, simulated, last, x, y, w, h);
    if (r.exact) {
        // Dashed over the simulated curve, which it mostly hides otherwise.
        const double dash[] = {8, 6};
        cairo_set_dash(cr, dash, 2, 0);
        cairo_set_line_width(cr, 1.5);
        cairo_set_source_rgb(cr, 0.9, 0.5, 0.1);
        curve(cr, r.exact->survival, last, x, y, w, h);
        // The dash belongs to the context and would otherwise carry over to the border and the red
        // line of the next panel.
        cairo_set_dash(cr, nullptr, 0, 0);
    }
}

void balancePanel(cairo_t* cr, const SessionReport& r, double x, double y, double w, double h) {
    // Besides drawing the border, this puts the line width back to 1 after the thicker curves.
    frame(cr, x, y, w, h);
    const auto& balances = r.summary.balances;
    // front, back and max_element below need at least one balance.
    if (balances.empty()) return;
    // One bin a balance where they are few, else kBins equal bins.
    const std::int64_t low = balances.front();
    // The ends can be read off directly because summarize leaves the balances sorted. The 1 counts
    // both ends: balances from 0 to 599 make a range of 600, so 60 bins of width 10, while a range
    // of 5 gets 5 bins of width 1.
    const std::int64_t range = balances.back() - low + 1;
    const std::int64_t bins = std::min<std::int64_t>(kBins, range);
    const double width = static_cast<double>(range) / static_cast<double>(bins);
    std::vector<double> share(static_cast<std::size_t>(bins));
    for (const std::int64_t b : balances) {
        // Capped at the last bin, so that rounding in the division cannot index past the vector.
        const auto bin =
            std::min<std::int64_t>(bins - 1, static_cast<std::int64_t>(static_cast<double>(b - low) / width));
        share[static_cast<std::size_t>(bin)] += 1.0 / static_cast<double>(balances.size());
    }
    // The tallest bar fills the panel's height and the others are drawn relative to it, which is
    // why the caption names its share. The floor keeps the divisor above zero.
    const double top = std::max(*std::max_element(share.begin(), share.end()), 1e-9);
    cairo_set_source_rgb(cr, 0.15, 0.55, 0.3);
    const double binWidth = w / static_cast<double>(bins);
    for (std::size_t bin = 0; bin < share.size(); ++bin) {
        const double bh = h * share[bin] / top;
        // One pixel is left free on either side, so neighbouring bars stay apart.
        cairo_rectangle(cr, x + binWidth * static_cast<double>(bin) + 1, y + h - bh, binWidth - 2, bh);
    }
    cairo_fill(cr);
    // The bankroll the players began with, where it is on the scale.
    const double start = static_cast<double>(r.settings.coins - low) / static_cast<double>(range);
    // Outside 0 to 1 the line would be drawn beyond the panel, so the caption tells the reader
    // instead.
    const bool onScale = start >= 0 && start <= 1;
    if (onScale) {
        cairo_set_source_rgb(cr, 0.8, 0.1, 0.1);
        cairo_move_to(cr, x + w * start, y);
        cairo_line_to(cr, x + w * start, y + h);
        cairo_stroke(cr);
    }
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    const std::string bankroll =
        onScale ? "red: the bankroll"
                : "the bankroll of " + std::to_string(r.settings.coins) + " is off the scale";
    // Six characters of the share leave four decimals, as in 0.1234.
    label(cr, x, y - 10,
          "end balance of the sessions in coins (share of the players per bin; " + bankroll +
              "); tallest bin " + std::to_string(top).substr(0, 6),
          14);
    label(cr, x, y + h + 16, std::to_string(low), 10);
    label(cr, x + w - binWidth, y + h + 16, std::to_string(balances.back()), 10);
}

}  // namespace

bool writeSessionPlot(const SessionReport& r, const std::string& path, std::string& error) {
    // Declared before the context, so it is destroyed after it. Neither creation is checked here:
    // cairo hands back an object in an error state, drawing on it does nothing, and writePng then
    // reports the failure.
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight), cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context(cairo_create(surface.get()), cairo_destroy);
    cairo_t* cr = context.get();
    cairo_set_source_rgb(cr, 1, 1, 1);
    // A new image surface starts out black.
    cairo_paint(cr);
    // The face stays selected on the context; label changes just the size.
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    const double w = kWidth - kLeft - kRight;
    // The panels span y = 60 to 500 and 590 to 850, which leaves room for a title 10 pixels above
    // each and axis labels 16 below.
    survivalPanel(cr, r, kLeft, 60, w, 440);
    balancePanel(cr, r, kLeft, 590, w, 260);
    return writePng(surface.get(), path, error);
}

}  // namespace slotmath
