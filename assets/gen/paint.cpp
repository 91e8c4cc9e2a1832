/*
 * Turns one parsed recipe into pixels: paintPicture sets up a cairo surface, hands it to a
 * Painter, and converts the finished surface to straight RGBA. Painter::run looks the recipe name
 * up in a table of member functions, checks the argument count, and calls the match, which
 * validates its own arguments before it draws. The free functions above the class are the shared
 * drawing kit: colour arithmetic, path builders, lettering, symbols and icons. All of them work on
 * the one cairo context, where path building, source colour and painting are separate steps, so
 * the order of calls decides what covers what. Bad arguments come back as a message text instead
 * of an exception, and the caller's buffer is filled after drawing has succeeded.
 */
#include "assets/gen/paint.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace assetgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Channels run from 0 to 1, as cairo takes them. There is no alpha here; functions that need one
// take it as a separate parameter.
struct Rgb {
    double r, g, b;
};

// Linear blend per channel: t = 0 gives a, t = 1 gives b. t is not clamped, so callers keep it
// between 0 and 1.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
// Moves each channel the fraction t of its way to 1, so a channel of 0.5 with t = 0.3 becomes
// 0.65.
Rgb lighter(Rgb c, double t) {
    return mix(c, {1, 1, 1}, t);
}
// Moves each channel the fraction t of its way to 0, so a channel of 0.5 with t = 0.3 becomes
// 0.35.
Rgb darker(Rgb c, double t) {
    return mix(c, {0, 0, 0}, t);
}

// These names are the colour words a recipe may use; Painter::colour turns any other word into an
// error. Some names carry meaning elsewhere: guide() fetches "cream" with at(), which throws if
// the entry is gone, panel() makes "dark" slightly see-through, and lamplet() draws "cyan" as a
// diamond instead of a disc.
const std::map<std::string, Rgb>& palette() {
    static const std::map<std::string, Rgb> kColours = {
        {"red", {0.86, 0.13, 0.12}},    {"orange", {0.96, 0.50, 0.08}},  {"yellow", {0.98, 0.82, 0.10}},
        {"gold", {0.95, 0.72, 0.16}},   {"green", {0.20, 0.68, 0.24}},   {"lime", {0.55, 0.90, 0.20}},
        {"teal", {0.08, 0.58, 0.58}},   {"cyan", {0.30, 0.85, 0.95}},    {"blue", {0.16, 0.42, 0.86}},
        {"navy", {0.12, 0.16, 0.38}},   {"purple", {0.50, 0.20, 0.70}},  {"pink", {0.95, 0.45, 0.70}},
        {"brown", {0.48, 0.27, 0.11}},  {"tan", {0.80, 0.64, 0.44}},     {"cream", {0.99, 0.93, 0.80}},
        {"white", {1.00, 1.00, 1.00}},  {"grey", {0.55, 0.55, 0.58}},    {"silver", {0.80, 0.82, 0.87}},
        {"bronze", {0.74, 0.46, 0.22}}, {"dark", {0.09, 0.08, 0.14}},    {"walnut", {0.26, 0.15, 0.08}},
        {"forest", {0.06, 0.27, 0.10}}, {"crimson", {0.62, 0.06, 0.08}}, {"plum", {0.30, 0.11, 0.42}},
    };
    return kColours;
}

// Replaces the current source with a flat colour. It leaves the path alone, so it may be called
// between building a path and filling it.
void setRgb(cairo_t* cr, Rgb c, double alpha = 1.0) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// Sets a vertical gradient from top to bottom as the source.
void vertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha = 1.0) {
    // Outside y0 to y1 the end colours simply continue, cairo's default for gradients, so a shape
    // may reach past the range without gaps.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alpha);
    cairo_set_source(cr, p);
    // cairo_set_source holds its own reference to the pattern, so the local one is dropped at once
    // and the gradient lives on until the next source is set.
    cairo_pattern_destroy(p);
}

// Sets a radial gradient around one centre as the source. Inside r0 the inner colour is constant,
// between r0 and r1 it blends, and beyond r1 the outer colour continues. An outer alpha of 0
// therefore makes a glow that fades to nothing at r1 instead of ending in a hard rim.
void radial(cairo_t* cr, double cx, double cy, double r0, double r1, Rgb inner, double a0, Rgb outer,
            double a1) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, a0);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, a1);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

// Adds a closed rounded rectangle to the path without painting it. Four quarter arcs are drawn in
// turn and cairo joins each to the next with a straight side.
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // The radius is held to half the shorter side, so large values turn the shape into a pill: 100
    // x 20 with r = 18 is drawn with r = 10. The lower limit of 0 covers a rectangle so small that
    // its inset sides went negative.
    r = std::max(0.0, std::min(r, std::min(w, h) / 2));
    // Without a new sub-path the first arc would be joined by a line to whatever point an earlier
    // shape in the same path ended on.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// Adds a full circle as its own sub-path, so several circles can be collected and painted with one
// fill, as the eyes of a face are.
void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
}

// The unit circle is moved, turned and stretched by a temporary transform. The path survives
// cairo_restore while the transform does not, so a later stroke has an even width instead of being
// squashed with the ellipse. Both radii must be non-zero, because cairo rejects a zero scale and
// the context then stays in error.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle = 0) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

// Walks points * 2 corners, alternating between the outer and the inner radius, starting straight
// up at -90 degrees. A star with 5 points has 10 corners, 36 degrees apart. A ratio of inner to
// outer near 1 gives a toothed disc instead, which badge() uses.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        double r = i % 2 ? inner : outer;
        double a = -kPi / 2 + i * kPi / points;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// Fills the current path with a vertical gradient, then strokes it.
void fillAndStroke(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, Rgb edge, double width) {
    vertical(cr, y0, y1, top, bottom);
    // The fill keeps the path so the same outline can be stroked next; the stroke then clears it.
    // Half of the stroke lies outside the path, which is why callers inset their shapes: with an
    // inset of 1.5 and a width of 2 the edge ends 0.5 inside the canvas.
    cairo_fill_preserve(cr);
    setRgb(cr, edge);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// ------------------------------------------------------------------ lettering

struct TextStyle {
    // The two ends of the gradient, which text() stretches over the height of each row's own ink,
    // not over the whole box.
    Rgb top, bottom;
    Rgb outline;
    double outlineWidth;  // relative to the font size; 0 for none
    // Adds a soft yellow halo behind the outline; its colour is set in text() and does not follow
    // the style.
    bool glow;
};

// The styles the word recipe can name. Other painters fetch "gold", "glow", "white", "red" and
// "brown" with at(), which throws on a missing key, so those entries must stay.
const std::map<std::string, TextStyle>& textStyles() {
    static const std::map<std::string, TextStyle> kStyles = {
        {"gold", {{1, 0.96, 0.62}, {0.93, 0.60, 0.10}, {0.30, 0.12, 0.02}, 0.09, false}},
        {"glow", {{1, 1, 0.80}, {1, 0.78, 0.20}, {0.45, 0.15, 0.0}, 0.08, true}},
        {"dim", {{0.55, 0.47, 0.32}, {0.38, 0.30, 0.18}, {0.14, 0.09, 0.05}, 0.08, false}},
        // A sign that is off but still reads on a dark panel.
        {"unlit", {{0.86, 0.80, 0.66}, {0.66, 0.60, 0.48}, {0.08, 0.06, 0.10}, 0.08, false}},
        {"white", {{1, 1, 1}, {0.90, 0.90, 0.92}, {0.15, 0.08, 0.05}, 0.08, false}},
        {"yellow", {{1, 0.96, 0.40}, {1, 0.78, 0.08}, {0.35, 0.15, 0.0}, 0.08, false}},
        {"green", {{0.75, 1, 0.55}, {0.30, 0.80, 0.20}, {0.04, 0.24, 0.05}, 0.08, false}},
        {"red", {{1, 0.50, 0.40}, {0.86, 0.10, 0.06}, {0.25, 0.02, 0.02}, 0.08, false}},
        {"brown", {{0.47, 0.25, 0.06}, {0.32, 0.15, 0.03}, {0, 0, 0}, 0, false}},
    };
    return kStyles;
}

// Lettering centred in the box, as large as fits.
// `largest`, when above 0, caps the letter size: words of one family (a
// screen's tabs) then come out the same size whatever their length.
void text(cairo_t* cr, const std::string& content, double x, double y, double w, double h, const TextStyle& s,
          double largest = 0) {
    // A '|' in the content starts a new row. split gives at least one piece even for an empty
    // text, so the division by rows.size() below has no zero to meet.
    std::vector<std::string> rows = split(content, '|');
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    // First guess from the height alone: each row gets an equal share of the box, and the 1.05
    // leaves a little air. A box 42 high with two rows starts at size 20.
    double size = h / rows.size() / 1.05;
    if (largest > 0) size = std::min(size, largest);
    cairo_set_font_size(cr, size);
    double widest = 0;
    for (const std::string& row : rows) {
        cairo_text_extents_t e;
        cairo_text_extents(cr, row.c_str(), &e);
        // The outline stands out on both sides of the row, so it is counted in the width;
        // otherwise the edges of a long word would leave the box.
        widest = std::max(widest, e.x_advance + size * s.outlineWidth * 2);
    }
    // Advance and outline both grow in proportion to the size, so one scaling step is enough. A
    // row measured at 200 in a box 100 wide halves the size. The letters are only ever shrunk
    // here, so `largest` still holds.
    if (widest > w) size *= w / widest;
    cairo_set_font_size(cr, size);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    // Several rows close up to 1.2 times the letter size once the width has shrunk the letters,
    // and the block is then centred. With h = 100, two rows and size 20 the rows are 24 high and
    // the block starts 26 below the top of the box.
    const double rowHeight = rows.size() == 1 ? h : std::min(h / rows.size(), size * 1.2);
    const double top = y + (h - rowHeight * rows.size()) / 2;
    for (size_t i = 0; i < rows.size(); ++i) {
        cairo_text_extents_t e;
        cairo_text_extents(cr, rows[i].c_str(), &e);
        double centre = top + (i + 0.5) * rowHeight;
        // A lone row is centred on its ink (digits sit mid-cell); several rows share one baseline rule.
        double baseline =
            rows.size() == 1 ? centre - (e.y_bearing + e.height / 2) : centre + (fe.ascent - fe.descent) / 2;
        // Centres the visible ink instead of the advance width, so the blank margins built into a
        // glyph do not push a lone digit sideways.
        cairo_move_to(cr, x + w / 2 - (e.x_bearing + e.width / 2), baseline);
        cairo_text_path(cr, rows[i].c_str());
        // Round joins keep the thick outline from growing spikes at the sharp corners of letters.
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        if (s.glow) {
            // Three translucent strokes go from widest to narrowest on the same path. They overlap
            // near the letter, where about 41 percent opacity builds up, against 16 percent at the
            // outer rim, which gives the soft falloff.
            for (int k = 3; k >= 1; --k) {
                cairo_set_source_rgba(cr, 1, 0.85, 0.3, 0.16);
                cairo_set_line_width(cr, size * 0.09 * k + 1);
                cairo_stroke_preserve(cr);
            }
        }
        if (s.outlineWidth > 0) {
            setRgb(cr, s.outline);
            // The width is doubled because the inner half of the stroke is covered by the fill
            // that follows. What stays visible is size * outlineWidth, the amount reserved when
            // the row was measured.
            cairo_set_line_width(cr, size * s.outlineWidth * 2);
            cairo_stroke_preserve(cr);
        }
        // y_bearing is negative for ink above the baseline, so this range starts at the top of the
        // ink and ends at its bottom.
        vertical(cr, baseline + e.y_bearing, baseline + e.y_bearing + e.height, s.top, s.bottom);
        cairo_fill(cr);
    }
}

// Lettering in one flat colour, made by giving text() the same colour for both ends of the
// gradient. An outlineWidth of 0 leaves the outline out, and then the outline colour does not
// matter.
void plainText(cairo_t* cr, const std::string& content, double x, double y, double w, double h, Rgb colour,
               Rgb outline, double outlineWidth = 0.08) {
    text(cr, content, x, y, w, h, {colour, colour, outline, outlineWidth, false});
}

// ------------------------------------------------------------------ symbols

void drawSymbol(cairo_t* cr, const std::string& sym, double cx, double cy, double s) {
    // Draws a symbol centred on (cx, cy), with every measure a fraction of s, so it works at any
    // size. A name with no branch draws nothing and reports nothing; recipe input is checked
    // against symbols() beforehand. The saved state keeps the line join and widths from leaking
    // into the caller's drawing.
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Thin edges stay at least one unit wide, so small symbols keep their outline.
    const double lw = std::max(1.0, s * 0.035);
    // A leaf shared by the fruits. The ellipse is turned by the angle, but its gradient stays
    // vertical, so the light comes from above on each leaf.
    auto leaf = [&](double x, double y, double angle) {
        ellipse(cr, x, y, s * 0.13, s * 0.06, angle);
        fillAndStroke(cr, y - s * 0.06, y + s * 0.06, {0.45, 0.85, 0.25}, {0.10, 0.50, 0.10},
                      {0.05, 0.25, 0.05}, lw);
    };
    if (sym == "apple") {
        // Two overlapping circles in one path fill as a single body. They get no edge stroke,
        // which would draw the arcs where they cross inside the apple.
        circle(cr, cx - s * 0.15, cy + s * 0.06, s * 0.30);
        circle(cr, cx + s * 0.15, cy + s * 0.06, s * 0.30);
        // The gradient centre is moved up and to the left of the fruit, which reads as a light
        // from that side. Orange, mango and coin use the same trick.
        radial(cr, cx - s * 0.12, cy - s * 0.08, s * 0.05, s * 0.5, {1, 0.45, 0.40}, 1, {0.62, 0.03, 0.05},
               1);
        cairo_fill(cr);
        cairo_set_line_width(cr, s * 0.06);
        cairo_move_to(cr, cx, cy - s * 0.18);
        cairo_curve_to(cr, cx, cy - s * 0.30, cx + s * 0.04, cy - s * 0.38, cx + s * 0.08, cy - s * 0.44);
        setRgb(cr, {0.40, 0.22, 0.08});
        cairo_stroke(cr);
        leaf(cx + s * 0.20, cy - s * 0.34, -0.5);
        ellipse(cr, cx - s * 0.22, cy - s * 0.06, s * 0.07, s * 0.11, 0.4);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
        cairo_fill(cr);
    } else if (sym == "orange") {
        circle(cr, cx, cy + s * 0.04, s * 0.40);
        radial(cr, cx - s * 0.12, cy - s * 0.10, s * 0.05, s * 0.5, {1, 0.80, 0.35}, 1, {0.86, 0.38, 0.02},
               1);
        cairo_fill_preserve(cr);
        setRgb(cr, {0.55, 0.24, 0.0});
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
        // Six specks at steps of 1.1 radians, from 0 to 5.5, go nearly once round the fruit.
        for (int i = 0; i < 6; ++i) {
            circle(cr, cx + s * 0.2 * std::cos(i * 1.1), cy + s * 0.04 + s * 0.2 * std::sin(i * 1.1),
                   s * 0.018);
            cairo_set_source_rgba(cr, 0.6, 0.25, 0.0, 0.5);
            cairo_fill(cr);
        }
        leaf(cx + s * 0.12, cy - s * 0.38, -0.3);
    } else if (sym == "mango") {
        ellipse(cr, cx, cy + s * 0.04, s * 0.42, s * 0.30, -0.55);
        radial(cr, cx - s * 0.15, cy - s * 0.08, s * 0.05, s * 0.55, {1, 0.92, 0.35}, 1, {0.92, 0.45, 0.05},
               1);
        cairo_fill_preserve(cr);
        setRgb(cr, {0.55, 0.30, 0.0});
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
        leaf(cx + s * 0.26, cy - s * 0.30, 0.6);
    } else if (sym == "bell") {
        // The dome is painted first, then the rim over its lower edge, then the clapper and the
        // top knob together, whose shared gradient runs over the whole height of the bell.
        cairo_move_to(cr, cx - s * 0.42, cy + s * 0.26);
        cairo_curve_to(cr, cx - s * 0.28, cy + s * 0.16, cx - s * 0.36, cy - s * 0.38, cx, cy - s * 0.38);
        cairo_curve_to(cr, cx + s * 0.36, cy - s * 0.38, cx + s * 0.28, cy + s * 0.16, cx + s * 0.42,
                       cy + s * 0.26);
        cairo_close_path(cr);
        fillAndStroke(cr, cy - s * 0.4, cy + s * 0.3, {1, 0.93, 0.45}, {0.85, 0.55, 0.05}, {0.45, 0.25, 0.0},
                      lw);
        roundRect(cr, cx - s * 0.45, cy + s * 0.22, s * 0.90, s * 0.10, s * 0.05);
        fillAndStroke(cr, cy + s * 0.22, cy + s * 0.32, {1, 0.85, 0.3}, {0.7, 0.42, 0.0}, {0.45, 0.25, 0.0},
                      lw);
        circle(cr, cx, cy + s * 0.38, s * 0.08);
        circle(cr, cx, cy - s * 0.42, s * 0.06);
        fillAndStroke(cr, cy - s * 0.5, cy + s * 0.46, {0.9, 0.7, 0.2}, {0.6, 0.35, 0.0}, {0.45, 0.25, 0.0},
                      lw);
    } else if (sym == "watermelon") {
        // The slice is three half discs painted from large to small, so the green rind and the
        // pale layer stay visible as bands. With y pointing down, an arc from 0 to pi is the lower
        // half, which puts the flat cut on top.
        const double top = cy - s * 0.16;
        cairo_move_to(cr, cx + s * 0.46, top);
        cairo_arc(cr, cx, top, s * 0.46, 0, kPi);
        cairo_close_path(cr);
        fillAndStroke(cr, top, top + s * 0.46, {0.35, 0.75, 0.25}, {0.05, 0.40, 0.08}, {0.02, 0.22, 0.04},
                      lw);
        cairo_move_to(cr, cx + s * 0.38, top);
        cairo_arc(cr, cx, top, s * 0.38, 0, kPi);
        cairo_close_path(cr);
        setRgb(cr, {0.92, 1, 0.85});
        cairo_fill(cr);
        cairo_move_to(cr, cx + s * 0.34, top);
        cairo_arc(cr, cx, top, s * 0.34, 0, kPi);
        cairo_close_path(cr);
        vertical(cr, top, top + s * 0.34, {1, 0.30, 0.35}, {0.85, 0.10, 0.15});
        cairo_fill(cr);
        // The seed angles run from 0.45 to 2.65 radians, inside the 0 to pi of the half disc, so
        // each seed lies in the flesh below the cut.
        for (int i = 0; i < 5; ++i) {
            double a = 0.45 + i * 0.55;
            ellipse(cr, cx + s * 0.2 * std::cos(a), top + s * 0.16 * std::sin(a) + s * 0.02, s * 0.025,
                    s * 0.04, a);
            setRgb(cr, {0.1, 0.05, 0.05});
            cairo_fill(cr);
        }
    } else if (sym == "star") {
        starPath(cr, cx, cy + s * 0.03, s * 0.47, s * 0.20, 5);
        fillAndStroke(cr, cy - s * 0.45, cy + s * 0.45, {1, 0.97, 0.45}, {1, 0.62, 0.05}, {0.6, 0.3, 0.0},
                      lw);
    } else if (sym == "777") {
        text(cr, "777", cx - s * 0.5, cy - s * 0.32, s, s * 0.64,
             {{1, 0.45, 0.35}, {0.80, 0.02, 0.05}, {1, 0.85, 0.20}, 0.09, false});
    } else if (sym == "bar") {
        roundRect(cr, cx - s * 0.46, cy - s * 0.23, s * 0.92, s * 0.46, s * 0.08);
        fillAndStroke(cr, cy - s * 0.23, cy + s * 0.23, {0.25, 0.25, 0.30}, {0.02, 0.02, 0.04}, {1, 0.8, 0.2},
                      lw * 1.5);
        text(cr, "BAR", cx - s * 0.40, cy - s * 0.17, s * 0.80, s * 0.34,
             {{1, 0.95, 0.6}, {0.95, 0.65, 0.1}, {0, 0, 0}, 0, false});
    } else if (sym == "chance" || sym == "chance2") {
        // Both kinds share one drawing and differ in colour alone, blue against green; symbols()
        // gives both the same label.
        Rgb c = sym == "chance" ? Rgb{0.20, 0.45, 0.95} : Rgb{0.15, 0.70, 0.30};
        circle(cr, cx, cy, s * 0.42);
        fillAndStroke(cr, cy - s * 0.42, cy + s * 0.42, lighter(c, 0.35), darker(c, 0.3), {1, 1, 1},
                      lw * 1.5);
        plainText(cr, "?", cx - s * 0.3, cy - s * 0.28, s * 0.6, s * 0.56, {1, 1, 1}, darker(c, 0.6));
    } else if (sym == "luck") {
        // Four overlapping circles, at 45 degrees and each quarter turn after it, make the leaves
        // of a clover; the curved stem is stroked over them.
        for (int i = 0; i < 4; ++i) {
            double a = kPi / 4 + i * kPi / 2;
            circle(cr, cx + s * 0.16 * std::cos(a), cy - s * 0.04 + s * 0.16 * std::sin(a), s * 0.17);
        }
        fillAndStroke(cr, cy - s * 0.4, cy + s * 0.3, {0.55, 0.95, 0.35}, {0.08, 0.55, 0.12},
                      {0.03, 0.30, 0.05}, lw);
        cairo_set_line_width(cr, s * 0.06);
        cairo_move_to(cr, cx, cy + s * 0.05);
        cairo_curve_to(cr, cx + s * 0.05, cy + s * 0.25, cx + s * 0.15, cy + s * 0.35, cx + s * 0.22,
                       cy + s * 0.44);
        setRgb(cr, {0.08, 0.45, 0.10});
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// Maps a recipe's symbol word to the label printed on its tile and the colour used for that label
// and the lamp's glow. It is also the list Painter::symbol checks against, so a new key needs a
// branch of the same name in drawSymbol, or its tile shows a label under an empty space.
const std::map<std::string, std::pair<std::string, Rgb>>& symbols() {
    static const std::map<std::string, std::pair<std::string, Rgb>> kSymbols = {
        {"apple", {"APPLE", {1, 0.25, 0.2}}},
        {"orange", {"ORANGE", {1, 0.6, 0.1}}},
        {"mango", {"MANGO", {1, 0.85, 0.2}}},
        {"bell", {"BELL", {1, 0.8, 0.2}}},
        {"watermelon", {"MELON", {0.3, 0.9, 0.3}}},
        {"star", {"STAR", {1, 0.9, 0.2}}},
        {"777", {"777", {1, 0.2, 0.2}}},
        {"bar", {"BAR", {0.9, 0.9, 1}}},
        {"chance", {"CHANCE", {0.3, 0.55, 1}}},
        {"chance2", {"CHANCE", {0.3, 0.9, 0.45}}},
        {"luck", {"LUCK", {0.55, 1, 0.3}}},
    };
    return kSymbols;
}

// The lamp body shared by the ring lamps and the board: a tile with the symbol and its name.
void lampTile(cairo_t* cr, const std::string& sym, const std::string& tag, double cx, double cy, double b) {
    // at() throws on an unknown name. lamp() has checked its symbol by then and board() uses a
    // fixed list.
    const auto& [name, colour] = symbols().at(sym);
    const double x0 = cx - b / 2, y0 = cy - b / 2;
    roundRect(cr, x0, y0, b, b, b * 0.16);
    fillAndStroke(cr, y0, y0 + b, {0.24, 0.15, 0.42}, {0.07, 0.04, 0.16}, {1, 0.78, 0.25},
                  std::max(1.5, b * 0.04));
    // The symbol is raised by 0.09 b to leave room for the name: it fills about 0.10 b to 0.72 b
    // of the tile, and the label starts at 0.74 b.
    drawSymbol(cr, sym, cx, cy - b * 0.09, b * 0.62);
    plainText(cr, name, x0 + b * 0.08, y0 + b * 0.74, b * 0.84, b * 0.2, lighter(colour, 0.4),
              {0.05, 0.02, 0.1});
    // The tag disc sits on the top-right corner and sticks out of the tile by 0.3 r on two sides.
    // For a tile of 64 that is about 3.5 units, which the caller must leave free around the tile.
    if (!tag.empty()) {
        double r = b * 0.18;
        circle(cr, x0 + b - r * 0.7, y0 + r * 0.7, r);
        fillAndStroke(cr, y0, y0 + 2 * r, {1, 0.35, 0.3}, {0.75, 0.05, 0.05}, {1, 1, 1}, 1.2);
        plainText(cr, tag, x0 + b - r * 1.55, y0 + r * 0.1, r * 1.7, r * 1.2, {1, 1, 1}, {0.3, 0, 0}, 0.05);
    }
}

// ------------------------------------------------------------------ seven-segment digits

void sevenSegment(cairo_t* cr, int digit, double x, double y, double w, double h, Rgb colour, bool glow) {
    // Each entry lists the bars that light for the digit at that index: a is the top, then
    // clockwise b, c, d, e, f, with g in the middle. A 2 is "abdeg", so c and f stay dark. The
    // table ends at 9, so digit must not be larger.
    static constexpr const char* kLit[] = {"abcdef", "bc",     "abdeg", "abcdg",   "bcfg",
                                           "acdfg",  "acdefg", "abc",   "abcdefg", "abcdfg"};
    // The figure takes 62 percent of the cell's width and 80 percent of its height, centred, and a
    // bar is 18 percent of the figure's width thick. digits() and segments() share this geometry,
    // so lit bars land exactly on the dim ones when both use the same cell size.
    const double dw = w * 0.62, dh = h * 0.80, t = dw * 0.18;
    const double left = x + (w - dw) / 2, top = y + (h - dh) / 2, mid = top + dh / 2;
    struct Segment {
        char id;
        double x, y, w, h;
    };
    // Horizontal bars are shortened at both ends and vertical ones at the corners and the middle,
    // so neighbouring bars come close without merging.
    const Segment segments[] = {
        {'a', left + t * 0.6, top, dw - t * 1.2, t},
        {'b', left + dw - t, top + t * 0.6, t, dh / 2 - t * 0.9},
        {'c', left + dw - t, mid + t * 0.3, t, dh / 2 - t * 0.9},
        {'d', left + t * 0.6, top + dh - t, dw - t * 1.2, t},
        {'e', left, mid + t * 0.3, t, dh / 2 - t * 0.9},
        {'f', left, top + t * 0.6, t, dh / 2 - t * 0.9},
        {'g', left + t * 0.6, mid - t / 2, dw - t * 1.2, t},
    };
    // A negative digit lights all seven bars; segments() uses that for the dim figure behind a
    // display.
    const std::string lit = digit < 0 ? "abcdefg" : kLit[digit];
    for (const Segment& s : segments) {
        if (lit.find(s.id) == std::string::npos) continue;
        roundRect(cr, s.x, s.y, s.w, s.h, t * 0.45);
        // The glow is a wide translucent stroke on the kept path. The bar is then filled over its
        // inner half in a lighter tone, so it looks brighter than its own halo.
        if (glow) {
            setRgb(cr, colour, 0.35);
            cairo_set_line_width(cr, t * 0.8);
            cairo_stroke_preserve(cr);
            setRgb(cr, lighter(colour, 0.25));
        } else {
            setRgb(cr, colour);
        }
        cairo_fill(cr);
    }
}

// ------------------------------------------------------------------ icons for icon buttons

void drawIcon(cairo_t* cr, const std::string& icon, double cx, double cy, double s) {
    // Works like drawSymbol for the pictures on icon buttons: centred, scaled by s, and silent on
    // an unknown name. ibutton() checks names against kIcons first.
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const Rgb ink{1, 1, 1}, shade{0.15, 0.08, 0.2};
    const double lw = s * 0.1;
    // Fills and outlines the current path and clears it. It leaves the dark shade as source and a
    // thin line width behind, so strokes that follow must set both again.
    auto finish = [&](Rgb fill) {
        setRgb(cr, fill);
        cairo_fill_preserve(cr);
        setRgb(cr, shade);
        cairo_set_line_width(cr, s * 0.05);
        cairo_stroke(cr);
    };
    if (icon == "trophy") {
        cairo_move_to(cr, cx - s * 0.32, cy - s * 0.42);
        cairo_line_to(cr, cx + s * 0.32, cy - s * 0.42);
        cairo_curve_to(cr, cx + s * 0.32, cy, cx + s * 0.1, cy + s * 0.1, cx + s * 0.06, cy + s * 0.14);
        cairo_line_to(cr, cx + s * 0.06, cy + s * 0.28);
        cairo_line_to(cr, cx + s * 0.22, cy + s * 0.42);
        cairo_line_to(cr, cx - s * 0.22, cy + s * 0.42);
        cairo_line_to(cr, cx - s * 0.06, cy + s * 0.28);
        cairo_line_to(cr, cx - s * 0.06, cy + s * 0.14);
        cairo_curve_to(cr, cx - s * 0.1, cy + s * 0.1, cx - s * 0.32, cy, cx - s * 0.32, cy - s * 0.42);
        cairo_close_path(cr);
        finish({1, 0.82, 0.2});
        // The handles are open half circles on either side of the cup, stroked separately because
        // finish() would fill them.
        cairo_set_line_width(cr, s * 0.07);
        setRgb(cr, {1, 0.82, 0.2});
        cairo_arc(cr, cx - s * 0.32, cy - s * 0.22, s * 0.13, kPi / 2, 3 * kPi / 2);
        cairo_stroke(cr);
        cairo_arc(cr, cx + s * 0.32, cy - s * 0.22, s * 0.13, -kPi / 2, kPi / 2);
        cairo_stroke(cr);
    } else if (icon == "cart") {
        cairo_move_to(cr, cx - s * 0.45, cy - s * 0.35);
        cairo_line_to(cr, cx - s * 0.3, cy - s * 0.35);
        cairo_line_to(cr, cx - s * 0.18, cy + s * 0.18);
        cairo_line_to(cr, cx + s * 0.36, cy + s * 0.18);
        cairo_line_to(cr, cx + s * 0.45, cy - s * 0.22);
        cairo_line_to(cr, cx - s * 0.27, cy - s * 0.22);
        setRgb(cr, ink);
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
        circle(cr, cx - s * 0.1, cy + s * 0.36, s * 0.08);
        circle(cr, cx + s * 0.28, cy + s * 0.36, s * 0.08);
        finish(ink);
    } else if (icon == "gift") {
        // Painted from back to front: box, lid, the ribbon down the front, and the two loops of
        // the bow on top.
        cairo_rectangle(cr, cx - s * 0.38, cy - s * 0.12, s * 0.76, s * 0.52);
        finish({0.95, 0.3, 0.35});
        cairo_rectangle(cr, cx - s * 0.44, cy - s * 0.26, s * 0.88, s * 0.16);
        finish({0.95, 0.3, 0.35});
        cairo_rectangle(cr, cx - s * 0.07, cy - s * 0.26, s * 0.14, s * 0.66);
        finish({1, 0.85, 0.2});
        ellipse(cr, cx - s * 0.14, cy - s * 0.34, s * 0.14, s * 0.08, 0.4);
        ellipse(cr, cx + s * 0.14, cy - s * 0.34, s * 0.14, s * 0.08, -0.4);
        finish({1, 0.85, 0.2});
    } else if (icon == "tree") {
        cairo_rectangle(cr, cx - s * 0.07, cy + s * 0.05, s * 0.14, s * 0.4);
        finish({0.6, 0.35, 0.15});
        circle(cr, cx, cy - s * 0.12, s * 0.32);
        finish({0.35, 0.85, 0.3});
        for (int i = 0; i < 3; ++i) {
            circle(cr, cx + s * (i - 1) * 0.18, cy - s * (i == 1 ? 0.22 : 0.06), s * 0.06);
            finish({1, 0.85, 0.2});
        }
    } else if (icon == "gear") {
        cairo_new_sub_path(cr);
        // Sixteen arcs of 22.5 degrees alternate between two radii, and cairo connects the end of
        // one arc to the start of the next with a straight line. That gives eight teeth, the first
        // one centred on the right.
        for (int i = 0; i < 16; ++i) {
            double r = i % 2 ? s * 0.32 : s * 0.44;
            double a0 = i * kPi / 8 - kPi / 16, a1 = a0 + kPi / 8;
            cairo_arc(cr, cx, cy, r, a0, a1);
        }
        cairo_close_path(cr);
        // The hub hole needs the even-odd rule: both outlines run the same way round, so the
        // default winding rule would fill the circle as well. The restore at the end puts the rule
        // back for the caller.
        circle(cr, cx, cy, s * 0.14);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        finish(ink);
    } else if (icon == "person") {
        circle(cr, cx, cy - s * 0.2, s * 0.2);
        finish(ink);
        cairo_move_to(cr, cx - s * 0.38, cy + s * 0.42);
        cairo_curve_to(cr, cx - s * 0.38, cy, cx + s * 0.38, cy, cx + s * 0.38, cy + s * 0.42);
        cairo_close_path(cr);
        finish(ink);
    } else if (icon == "speaker" || icon == "mute") {
        cairo_move_to(cr, cx - s * 0.4, cy - s * 0.12);
        cairo_line_to(cr, cx - s * 0.22, cy - s * 0.12);
        cairo_line_to(cr, cx, cy - s * 0.34);
        cairo_line_to(cr, cx, cy + s * 0.34);
        cairo_line_to(cr, cx - s * 0.22, cy + s * 0.12);
        cairo_line_to(cr, cx - s * 0.4, cy + s * 0.12);
        cairo_close_path(cr);
        finish(ink);
        cairo_set_line_width(cr, lw * 0.8);
        // Both icons share the loudspeaker body. The sound waves are two arcs to the right of it,
        // and the muted form has a red cross in their place.
        if (icon == "speaker") {
            setRgb(cr, ink);
            cairo_arc(cr, cx + s * 0.02, cy, s * 0.2, -0.8, 0.8);
            cairo_stroke(cr);
            cairo_arc(cr, cx + s * 0.02, cy, s * 0.36, -0.8, 0.8);
            cairo_stroke(cr);
        } else {
            setRgb(cr, {1, 0.3, 0.3});
            cairo_move_to(cr, cx + s * 0.12, cy - s * 0.16);
            cairo_line_to(cr, cx + s * 0.42, cy + s * 0.16);
            cairo_move_to(cr, cx + s * 0.42, cy - s * 0.16);
            cairo_line_to(cr, cx + s * 0.12, cy + s * 0.16);
            cairo_stroke(cr);
        }
    } else if (icon == "help") {
        circle(cr, cx, cy, s * 0.42);
        finish(ink);
        plainText(cr, "?", cx - s * 0.3, cy - s * 0.3, s * 0.6, s * 0.6, {0.3, 0.35, 0.8}, ink, 0);
    } else if (icon == "mail") {
        cairo_rectangle(cr, cx - s * 0.42, cy - s * 0.28, s * 0.84, s * 0.56);
        finish(ink);
        cairo_move_to(cr, cx - s * 0.42, cy - s * 0.28);
        cairo_line_to(cr, cx, cy + s * 0.06);
        cairo_line_to(cr, cx + s * 0.42, cy - s * 0.28);
        setRgb(cr, shade);
        cairo_set_line_width(cr, s * 0.06);
        cairo_stroke(cr);
    } else if (icon == "news") {
        roundRect(cr, cx - s * 0.34, cy - s * 0.42, s * 0.68, s * 0.84, s * 0.08);
        finish(ink);
        setRgb(cr, {0.4, 0.3, 0.5});
        cairo_set_line_width(cr, s * 0.06);
        for (int i = 0; i < 4; ++i) {
            cairo_move_to(cr, cx - s * 0.2, cy - s * 0.22 + i * s * 0.15);
            cairo_line_to(cr, cx + s * 0.2, cy - s * 0.22 + i * s * 0.15);
        }
        cairo_stroke(cr);
    } else if (icon == "back") {
        cairo_move_to(cr, cx - s * 0.42, cy);
        cairo_line_to(cr, cx - s * 0.05, cy - s * 0.36);
        cairo_line_to(cr, cx - s * 0.05, cy - s * 0.14);
        cairo_line_to(cr, cx + s * 0.42, cy - s * 0.14);
        cairo_line_to(cr, cx + s * 0.42, cy + s * 0.14);
        cairo_line_to(cr, cx - s * 0.05, cy + s * 0.14);
        cairo_line_to(cr, cx - s * 0.05, cy + s * 0.36);
        cairo_close_path(cr);
        finish(ink);
    } else if (icon == "plus") {
        circle(cr, cx, cy, s * 0.42);
        finish({1, 0.85, 0.25});
        setRgb(cr, {0.55, 0.25, 0.0});
        cairo_set_line_width(cr, s * 0.14);
        cairo_move_to(cr, cx - s * 0.22, cy);
        cairo_line_to(cr, cx + s * 0.22, cy);
        cairo_move_to(cr, cx, cy - s * 0.22);
        cairo_line_to(cr, cx, cy + s * 0.22);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// The icon words ibutton() accepts. Each one must have a branch in drawIcon, since that function
// draws nothing for a name it does not know.
const std::vector<std::string> kIcons = {"trophy", "cart", "gift", "tree", "gear", "person", "speaker",
                                         "mute",   "help", "mail", "news", "back", "plus"};

// ------------------------------------------------------------------ small pictures

void coin(cairo_t* cr, double cx, double cy, double r) {
    // A coin of radius r around its centre, used alone and as a part of trees, chests and day
    // strips. The edge stroke reaches slightly beyond r, so a caller filling its canvas passes a
    // smaller radius.
    circle(cr, cx, cy, r);
    radial(cr, cx - r * 0.3, cy - r * 0.3, r * 0.1, r * 1.2, {1, 0.95, 0.55}, 1, {0.85, 0.52, 0.02}, 1);
    cairo_fill_preserve(cr);
    setRgb(cr, {0.55, 0.3, 0.0});
    // The lower limits on both line widths keep the rims visible on the small coins in a tree or a
    // chest.
    cairo_set_line_width(cr, std::max(1.0, r * 0.08));
    cairo_stroke(cr);
    circle(cr, cx, cy, r * 0.74);
    cairo_set_source_rgba(cr, 0.6, 0.35, 0.0, 0.7);
    cairo_set_line_width(cr, std::max(0.8, r * 0.06));
    cairo_stroke(cr);
    plainText(cr, "$", cx - r * 0.5, cy - r * 0.5, r, r, {1, 0.85, 0.25}, {0.55, 0.3, 0}, 0.06);
}

// A cut stone seen from the side: flat top, widest at the belt, pointed at the bottom. It spans
// 0.96 w by 0.88 h around a centre, so it fits the w x h it is given with some room for the edge.
void diamond(cairo_t* cr, double cx, double cy, double w, double h, Rgb c) {
    const double top = cy - h * 0.42, belt = cy - h * 0.1, bottom = cy + h * 0.46;
    cairo_move_to(cr, cx - w * 0.28, top);
    cairo_line_to(cr, cx + w * 0.28, top);
    cairo_line_to(cr, cx + w * 0.48, belt);
    cairo_line_to(cr, cx, bottom);
    cairo_line_to(cr, cx - w * 0.48, belt);
    cairo_close_path(cr);
    fillAndStroke(cr, top, bottom, lighter(c, 0.55), darker(c, 0.25), darker(c, 0.55),
                  std::max(1.0, w * 0.04));
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_set_line_width(cr, std::max(0.7, w * 0.025));
    // The facets are two open lines in one path, the belt from side to side and a zigzag from the
    // top through the belt to the point, so one stroke draws both.
    cairo_move_to(cr, cx - w * 0.48, belt);
    cairo_line_to(cr, cx + w * 0.48, belt);
    cairo_move_to(cr, cx - w * 0.12, top);
    cairo_line_to(cr, cx - w * 0.2, belt);
    cairo_line_to(cr, cx, bottom);
    cairo_line_to(cr, cx + w * 0.2, belt);
    cairo_line_to(cr, cx + w * 0.12, top);
    cairo_stroke(cr);
}

void goddess(cairo_t* cr, double w, double h) {
    // The figure is sized by the width or by three quarters of the height, whichever is smaller,
    // so a wide canvas does not push the head out of it. Parts are painted from back to front:
    // halo, dress, hair, face, then the stars.
    const double s = std::min(w, h * 0.75), cx = w / 2;
    const double headY = std::min(h * 0.3, s * 0.42), headR = s * 0.16;
    circle(cr, cx, headY, headR * 1.7);  // halo
    // The glow fades to nothing at 1.8 head radii while the circle ends at 1.7, so just a faint
    // rim is left where it stops.
    radial(cr, cx, headY, headR, headR * 1.8, {1, 0.95, 0.5}, 0.9, {1, 0.8, 0.2}, 0);
    cairo_fill(cr);
    // Dress from the shoulders down to the bottom edge.
    cairo_move_to(cr, cx - s * 0.12, headY + headR * 1.1);
    cairo_line_to(cr, cx + s * 0.12, headY + headR * 1.1);
    cairo_line_to(cr, cx + s * 0.42, h - 2);
    cairo_line_to(cr, cx - s * 0.42, h - 2);
    cairo_close_path(cr);
    fillAndStroke(cr, headY, h, {1, 0.85, 0.92}, {0.85, 0.35, 0.6}, {0.5, 0.15, 0.3},
                  std::max(1.0, s * 0.015));
    ellipse(cr, cx, headY + headR * 0.5, headR * 1.25, headR * 1.45);  // hair
    setRgb(cr, {0.95, 0.75, 0.25});
    cairo_fill(cr);
    circle(cr, cx, headY, headR);
    setRgb(cr, {1, 0.87, 0.74});
    cairo_fill(cr);
    setRgb(cr, {0.2, 0.1, 0.1});
    circle(cr, cx - headR * 0.38, headY - headR * 0.05, headR * 0.1);
    circle(cr, cx + headR * 0.38, headY - headR * 0.05, headR * 0.1);
    cairo_fill(cr);
    cairo_set_line_width(cr, std::max(1.0, headR * 0.1));
    // With y pointing down, the arc from 0.3 to pi - 0.3 is the lower part of the circle, which
    // makes a smile. It reuses the dark colour set for the eyes.
    cairo_arc(cr, cx, headY + headR * 0.2, headR * 0.4, 0.3, kPi - 0.3);
    cairo_stroke(cr);
    for (int side : {-1, 1}) {  // stars beside her
        starPath(cr, cx + side * s * 0.38, headY + s * 0.18, s * 0.07, s * 0.03, 5);
        setRgb(cr, {1, 0.9, 0.3});
        cairo_fill(cr);
    }
}

// Draws shadow, trunk and crown, then the extras on top. The trunk reaches up to 0.45 h and must
// be painted before the crown, which covers its upper end.
void tree(cairo_t* cr, double w, double h, bool withCoins, bool upgrade) {
    const double cx = w / 2, s = std::min(w, h);
    ellipse(cr, cx, h - s * 0.04, s * 0.32, s * 0.04);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    cairo_move_to(cr, cx - s * 0.07, h - s * 0.05);
    cairo_line_to(cr, cx - s * 0.04, h * 0.45);
    cairo_line_to(cr, cx + s * 0.04, h * 0.45);
    cairo_line_to(cr, cx + s * 0.07, h - s * 0.05);
    cairo_close_path(cr);
    fillAndStroke(cr, h * 0.45, h, {0.6, 0.38, 0.18}, {0.35, 0.2, 0.08}, {0.2, 0.1, 0.04}, 1.5);
    const double crownY = h * 0.36;
    // The top blob stays inside a canvas wider than tall (the player panel's tree).
    const double blobs[][3] = {{0, -0.12, 0.22},  {-0.22, -0.02, 0.2}, {0.22, -0.02, 0.2},
                               {-0.12, 0.1, 0.2}, {0.12, 0.1, 0.2},    {0, 0, 0.22}};
    // All the blobs go into one path and are filled once, so they merge into a single crown with
    // one shared highlight instead of showing as separate balls.
    for (const auto& b : blobs) circle(cr, cx + b[0] * s, crownY + b[1] * s, b[2] * s);
    radial(cr, cx - s * 0.1, crownY - s * 0.2, s * 0.05, s * 0.55, {0.55, 0.95, 0.4}, 1, {0.08, 0.45, 0.12},
           1);
    cairo_fill(cr);
    if (withCoins) {
        // Coin places are fractions of s around the middle of the crown, so they keep to the
        // leaves at any canvas shape.
        const double coins[][2] = {{-0.18, -0.1},  {0.15, -0.2}, {0.05, 0.05},
                                   {-0.05, -0.25}, {0.25, 0.05}, {-0.25, 0.08}};
        for (const auto& c : coins) coin(cr, cx + c[0] * s, crownY + c[1] * s, s * 0.055);
    }
    // The upgrade mark is a green arrow near the top-right corner, measured from the right edge,
    // with its caption right below it.
    if (upgrade) {
        const double ax = w - s * 0.16, ay = s * 0.2;
        cairo_move_to(cr, ax, ay - s * 0.14);
        cairo_line_to(cr, ax + s * 0.12, ay);
        cairo_line_to(cr, ax + s * 0.05, ay);
        cairo_line_to(cr, ax + s * 0.05, ay + s * 0.14);
        cairo_line_to(cr, ax - s * 0.05, ay + s * 0.14);
        cairo_line_to(cr, ax - s * 0.05, ay);
        cairo_line_to(cr, ax - s * 0.12, ay);
        cairo_close_path(cr);
        fillAndStroke(cr, ay - s * 0.14, ay + s * 0.14, {0.6, 1, 0.4}, {0.1, 0.6, 0.1}, {0.02, 0.3, 0.02},
                      1.5);
        plainText(cr, "+2", ax - s * 0.14, ay + s * 0.16, s * 0.28, s * 0.12, {1, 1, 1}, {0.05, 0.3, 0.05});
    }
}

// Three stacks, the middle one tallest, and a front row once the stacks are full: more coins
// always look like more.
void coinPile(cairo_t* cr, double w, double h, int count) {
    // One coin is a flat ellipse, cw wide and ch high, and each further coin in a stack rises by
    // step. perStack is how many fit under the top edge: at 100 x 100, cw is 34, ch 15.3 and step
    // about 4.9, which gives 16.
    const double cw = std::min(w * 0.34, h * 0.9), ch = cw * 0.45, step = ch * 0.32;
    const int perStack = std::max(1, static_cast<int>((h - ch * 1.2) / step));
    int back[3] = {};
    int left = count;
    // Coins are dealt in turn to the middle, left and right stacks; the side stacks stop one coin
    // short of the middle one. Five coins give 2 left, 2 in the middle and 1 right. A turn that
    // finds its stack full passes without using a coin, and perStack rounds are enough to fill
    // every stack, so the loop ends even when coins are left over.
    for (int k = 0; left > 0 && k < 3 * perStack; ++k) {
        static constexpr int kOrder[] = {1, 0, 2};
        int s = kOrder[k % 3];
        if (back[s] < perStack - (s == 1 ? 0 : 1)) ++back[s], --left;
    }
    // A darker ellipse slightly lower shows as the coin's edge, which keeps the stacked coins
    // apart to the eye.
    auto drawCoin = [&](double x, double y) {
        ellipse(cr, x, y + ch * 0.12, cw / 2, ch / 2);
        setRgb(cr, {0.62, 0.36, 0.02});
        cairo_fill(cr);
        ellipse(cr, x, y, cw / 2, ch / 2);
        fillAndStroke(cr, y - ch / 2, y + ch / 2, {1, 0.93, 0.5}, {0.9, 0.6, 0.05}, {0.5, 0.28, 0.0}, 1);
    };
    const double base = h - ch * 0.75;
    // The side stacks come first so that the middle one stands in front, and each stack is drawn
    // from the bottom up so that a coin covers the one below it.
    for (int s : {0, 2, 1})
        for (int k = 0; k < back[s]; ++k) drawCoin(w / 2 + (s - 1) * cw * 0.8, base - ch * 0.25 - k * step);
    // Leftover coins lie in front, filling up to four places from the left; k - 1.5 centres those
    // four places on the canvas.
    for (int k = 0; k < std::min(left, 4); ++k) drawCoin(w / 2 + (k - 1.5) * cw * 0.62, base + ch * 0.1);
}

// ------------------------------------------------------------------ the painter

class Painter {
  public:
    // Serves one picture. It keeps the context as a borrowed pointer and the recipe by reference,
    // so both must outlive the object; paintPicture builds it, runs it and drops it in one
    // expression.
    Painter(cairo_t* cr, double w, double h, const Recipe& r) : cr_(cr), w_(w), h_(h), r_(r) {}

    std::string run();

  private:
    cairo_t* cr_;
    double w_, h_;
    const Recipe& r_;
    // Empty until a check fails. run() returns it when a painter function gives false.
    std::string error_;

    // Records a message and gives false, so a check can end with "return fail(...)". The first
    // message wins, which keeps the one nearest to the cause.
    bool fail(const std::string& message) {
        if (error_.empty()) error_ = message;
        return false;
    }
    std::string arg(size_t i, const std::string& fallback = {}) const { return r_.arg(i, fallback); }
    // Looks at the count and at the last required argument, which must not be empty. An empty
    // earlier argument passes here, so "button::red" is a button with no caption text.
    bool needArgs(size_t n) {
        return r_.args.size() >= n && !r_.args[n - 1].empty()
                   ? true
                   : fail(r_.name + " needs " + std::to_string(n) + " argument" + (n > 1 ? "s" : ""));
    }
    // Looks up argument i as a palette name. c is written on success alone, so callers must leave
    // when this gives false. Passing "" as fallback makes the colour compulsory, since no palette
    // entry has an empty name.
    bool colour(size_t i, const std::string& fallback, Rgb& c) {
        const std::string name = arg(i, fallback);
        auto it = palette().find(name);
        if (it == palette().end()) return fail("unknown colour '" + name + "'");
        c = it->second;
        return true;
    }
    // An empty or absent state means normal, with both flags false. Both flags are written in
    // every case, so callers may declare them without a value as long as this has run before they
    // read them.
    bool state(size_t i, bool& pressed, bool& disabled) {
        const std::string s = arg(i);
        pressed = s == "pressed";
        disabled = s == "disabled";
        return s.empty() || pressed || disabled ? true
                                                : fail("unknown state '" + s + "' (pressed or disabled)");
    }
    bool symbol(size_t i, std::string& sym) {
        sym = arg(i);
        return symbols().count(sym) ? true : fail("unknown symbol '" + sym + "'");
    }
    // Corner radius shared by the button and its gloss: 32 percent of the height, at most 30
    // percent of the width and at most 18.
    double radiusFor(double w, double h) const { return std::min({h * 0.32, w * 0.3, 18.0}); }

    void buttonBody(Rgb c, bool pressed, bool disabled) {
        // Going 85 percent of the way to grey leaves a hint of the hue, and the result is then
        // lightened a little. Red (0.86, 0.13, 0.12) ends near (0.60, 0.50, 0.50).
        if (disabled) c = lighter(mix(c, {0.5, 0.5, 0.5}, 0.85), 0.1);
        if (pressed) c = darker(c, 0.28);
        // A pressed button's top edge moves down by one while its bottom edge stays, since the
        // height shrinks by the same dy. Callers add the same dy to captions and icons so that
        // they move along.
        const double dy = pressed ? 1 : 0;
        roundRect(cr_, 1.5, 1.5 + dy, w_ - 3, h_ - 3 - dy, radiusFor(w_, h_));
        fillAndStroke(cr_, 0, h_, lighter(c, 0.3), darker(c, 0.25), darker(c, 0.55), 2);
        // A white sheen over the upper half, weaker when pressed so that the button looks pushed
        // out of the light.
        roundRect(cr_, 4, 3.5 + dy, w_ - 8, (h_ - 7) * 0.48, radiusFor(w_, h_) * 0.8);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 3, 0, h_ * 0.5);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, pressed ? 0.15 : 0.42);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.04);
        cairo_set_source(cr_, g);
        cairo_pattern_destroy(g);
        cairo_fill(cr_);
    }

    void panelBody(Rgb c, double x, double y, double w, double h, double alpha = 1.0) {
        // Pale colours, by the sum of their channels, get a brown edge and hardly any shading,
        // since a darkened cream would look dirty. Cream adds up to 2.72 and counts as light; tan,
        // at 1.88, does not.
        const bool light = c.r + c.g + c.b > 2.0;
        const Rgb edge = light ? Rgb{0.55, 0.32, 0.12} : darker(c, 0.5);
        const double r = std::min(std::min(w, h) * 0.14, 22.0);
        roundRect(cr_, x + 1.5, y + 1.5, w - 3, h - 3, r);
        // alpha applies to the fill alone; the edge stays opaque, so a see-through panel keeps a
        // firm outline.
        vertical(cr_, y, y + h, lighter(c, 0.18), darker(c, light ? 0.08 : 0.22), alpha);
        cairo_fill_preserve(cr_);
        setRgb(cr_, edge);
        cairo_set_line_width(cr_, std::min(3.0, std::min(w, h) * 0.08));
        cairo_stroke(cr_);
        // The fine inner line is left out on small panels, where an inset of 5 on each side would
        // leave too little room for it.
        if (std::min(w, h) > 16) {
            roundRect(cr_, x + 5, y + 5, w - 10, h - 10, std::max(0.0, r - 3));
            setRgb(cr_, lighter(c, 0.45), 0.6);
            cairo_set_line_width(cr_, 1);
            cairo_stroke(cr_);
        }
    }

    // A new cairo image surface starts fully transparent, so leaving it untouched is the whole
    // picture.
    bool clear() { return true; }

    bool dim() {
        if (!needArgs(1)) return false;
        int alpha = std::atoi(arg(0).c_str());
        // atoi stops quietly at the first character it cannot read, so the digits are checked as
        // well: "12x" would otherwise pass as 12. A valid 51 becomes an opacity of 0.2.
        if (alpha < 0 || alpha > 255 || arg(0).find_first_not_of("0123456789") != std::string::npos)
            return fail("dim needs an alpha from 0 to 255");
        cairo_set_source_rgba(cr_, 0, 0, 0, alpha / 255.0);
        cairo_paint(cr_);
        return true;
    }

    bool background();
    // These four draw in fixed units of an 800 x 480 screen and must be called from background(),
    // which scales the context to the real canvas first.
    void board();
    void mainMenu();
    void hall();
    void wood();

    bool guide() {
        if (!needArgs(1)) return false;
        // The dark veil covers the whole canvas; the panel and its text are then laid out in 800 x
        // 480 units and scaled to fit.
        cairo_set_source_rgba(cr_, 0, 0, 0, 0.62);
        cairo_paint(cr_);
        cairo_save(cr_);
        cairo_scale(cr_, w_ / 800, h_ / 480);
        std::vector<std::string> rows = split(arg(0), '|');
        // Right of the machine's left column (x below 195), whose streak lamps,
        // prop and diamonds the guides light up over the panel.
        panelBody(palette().at("cream"), 200, 110, 520, 190);
        text(cr_, rows[0], 236, 122, 448, 52, textStyles().at("red"));
        std::string rest;
        // The first row is the title. The others are joined with '|' again because text() splits
        // its content itself: "A|b|c" gives the title "A" and the body "b|c". With a title alone
        // the body is skipped.
        for (size_t i = 1; i < rows.size(); ++i) rest += (i > 1 ? "|" : "") + rows[i];
        if (!rest.empty()) text(cr_, rest, 222, 180, 476, 100, textStyles().at("brown"));
        cairo_restore(cr_);
        return true;
    }

    bool lamp() {
        std::string sym;
        if (!symbol(0, sym)) return false;
        // The tile takes 56 percent of the lamp, which leaves 22 percent on each side for the glow
        // and for a tag disc that sticks out of the tile.
        const double s = std::min(w_, h_), b = s * 0.56;
        const Rgb glow = symbols().at(sym).second;
        circle(cr_, w_ / 2, h_ / 2, s / 2);
        // The fade starts within the tile, at 0.45 b, and reaches zero at the edge of the lamp, so
        // no rim shows where the circle ends.
        radial(cr_, w_ / 2, h_ / 2, b * 0.45, s / 2, glow, 0.55, glow, 0);
        cairo_fill(cr_);
        lampTile(cr_, sym, arg(1), w_ / 2, h_ / 2, b);
        return true;
    }

    // Despite the recipe's name this takes the fruit and prize words of symbols(), not the button
    // icons of kIcons.
    bool icon() {
        std::string sym;
        if (!symbol(0, sym)) return false;
        drawSymbol(cr_, sym, w_ / 2, h_ / 2, std::min(w_, h_) * 0.98);
        return true;
    }

    bool digits() {
        if (!needArgs(2)) return false;
        const std::string chars = arg(0);
        const std::string style = arg(1);
        if (style != "red" && style != "gold" && style != "white")
            return fail("digits style is red, gold or white");
        for (char c : chars)  // one byte per glyph cell, as atlas labels index them
            if (c < ' ' || c > '~') return fail("digits takes printable ASCII characters only");
        // Each character gets an equal cell, so ten characters on a canvas 300 wide sit in cells
        // of 30, and character i starts at exactly i * 30.
        const double cell = w_ / chars.size();
        for (size_t i = 0; i < chars.size(); ++i) {
            const double x = i * cell;
            char c = chars[i];
            // In the red style the digits are drawn as lit display bars. Other characters, such as
            // a comma, have no bar pattern and are lettered in red like the other two styles.
            if (style == "red" && c >= '0' && c <= '9') {
                sevenSegment(cr_, c - '0', x, 0, cell, h_, {1, 0.16, 0.10}, true);
            } else {
                const TextStyle& ts = textStyles().at(style == "red" ? "red" : style);
                // Each character is fitted to its own cell with a margin of 8 percent, so a wide
                // glyph may come out smaller but cannot run into its neighbour.
                text(cr_, std::string(1, c), x + cell * 0.08, h_ * 0.08, cell * 0.84, h_ * 0.84, ts);
            }
        }
        return true;
    }

    bool segments() {
        if (!needArgs(1)) return false;
        // Text that is not a number reads as 0 and falls to the range check below.
        int n = std::atoi(arg(0).c_str());
        if (n < 1 || n > 64) return fail("segments needs a cell count from 1 to 64");
        // A dark panel with n dim figures, all seven bars showing, is what an unlit display looks
        // like behind its digits.
        vertical(cr_, 0, h_, {0.10, 0.02, 0.03}, {0.05, 0.01, 0.02});
        cairo_paint(cr_);
        for (int i = 0; i < n; ++i)
            sevenSegment(cr_, -1, i * w_ / n, 0, w_ / n, h_, {0.30, 0.07, 0.06}, false);
        return true;
    }

    bool word() {
        if (!needArgs(1)) return false;
        auto it = textStyles().find(arg(1, "gold"));
        if (it == textStyles().end()) return fail("unknown lettering style '" + arg(1) + "'");
        // The optional third argument caps the letter size. 0, the default, means no cap, and so
        // does text that is not a number.
        const double largest = std::atof(arg(2, "0").c_str());
        if (largest < 0) return fail("a word's letter size is 0 or more");
        text(cr_, arg(0), w_ * 0.03, h_ * 0.06, w_ * 0.94, h_ * 0.88, it->second, largest);
        return true;
    }

    bool button() {
        Rgb c;
        bool pressed, disabled;
        // The order of these checks matters: || stops at the first failure, so the message names
        // the first thing wrong, and the two flags are read below only after state() has set them.
        if (!needArgs(2) || !colour(1, "", c) || !state(2, pressed, disabled)) return false;
        buttonBody(c, pressed, disabled);
        // A "-" asks for a button without a caption, since the compulsory colour comes after it
        // and its place must be filled.
        if (arg(0) != "-") {
            const double dy = pressed ? 1 : 0;
            plainText(cr_, arg(0), w_ * 0.1, h_ * 0.2 + dy, w_ * 0.8, h_ * 0.58, {1, 1, 1}, darker(c, 0.65));
        }
        return true;
    }

    bool ibutton() {
        Rgb c;
        bool pressed, disabled;
        if (!needArgs(3) || !colour(2, "", c) || !state(3, pressed, disabled)) return false;
        if (std::find(kIcons.begin(), kIcons.end(), arg(0)) == kIcons.end())
            return fail("unknown icon '" + arg(0) + "'");
        buttonBody(c, pressed, disabled);
        const double dy = pressed ? 1 : 0;
        // The shape picks the layout: 100 x 60, a ratio of 1.67, stacks the icon over the label,
        // while 200 x 60 puts them side by side.
        if (w_ / h_ < 1.9) {  // icon above the label
            drawIcon(cr_, arg(0), w_ / 2, h_ * 0.38 + dy, h_ * 0.44);
            plainText(cr_, arg(1), w_ * 0.08, h_ * 0.64 + dy, w_ * 0.84, h_ * 0.26, {1, 1, 1},
                      darker(c, 0.65));
        } else {  // icon left of the label
            drawIcon(cr_, arg(0), h_ * 0.55, h_ / 2 + dy, h_ * 0.58);
            // The label starts just right of the icon's square and its width ends 0.12 h before
            // the right edge; a long label is shrunk by text() to stay within that.
            plainText(cr_, arg(1), h_ * 0.98, h_ * 0.24 + dy, w_ - h_ * 1.1, h_ * 0.52, {1, 1, 1},
                      darker(c, 0.65));
        }
        return true;
    }

    bool panel() {
        Rgb c;
        bool pressed, disabled;
        if (!needArgs(1) || !colour(0, "", c) || !state(1, pressed, disabled)) return false;
        if (pressed) c = darker(c, 0.25);
        // Dark panels let 12 percent of what lies behind show through; the other colours are
        // solid.
        panelBody(c, 0, 0, w_, h_, arg(0) == "dark" ? 0.88 : 1.0);
        return true;
    }

    bool card() {
        Rgb c;
        if (!needArgs(1) || !colour(0, "", c)) return false;
        panelBody(c, 0, 0, w_, h_);
        roundRect(cr_, 7, 7, w_ - 14, h_ - 14, 14);
        setRgb(cr_, {1, 0.8, 0.3});
        cairo_set_line_width(cr_, 2.5);
        cairo_stroke(cr_);
        // The top-right corner stays free for the card's tag.
        const double s = h_ * 0.24;
        // Three corners carry a symbol whose centre is 0.8 of its size from the edges, so its own
        // half size still leaves a gap.
        drawSymbol(cr_, "apple", s * 0.8, s * 0.8, s);
        drawSymbol(cr_, "bell", s * 0.8, h_ - s * 0.8, s);
        drawSymbol(cr_, "star", w_ - s * 0.8, h_ - s * 0.8, s);
        return true;
    }

    bool room() {
        Rgb c;
        bool pressed, disabled;
        if (!needArgs(2) || !colour(1, "", c) || !state(2, pressed, disabled)) return false;
        // A pressed room is darkened as a whole before painting, so the shading, the edge and the
        // light band, all derived from c, follow along.
        if (pressed) c = darker(c, 0.28);
        panelBody(c, 0, 0, w_, h_);
        roundRect(cr_, 8, 8, w_ - 16, h_ - 16, 16);
        setRgb(cr_, {1, 0.8, 0.3});
        cairo_set_line_width(cr_, 3);
        cairo_stroke(cr_);
        // The hall lays its entry badge above the name and its captions below it:
        // the entry caption reads on a light band.
        text(cr_, arg(0), w_ * 0.1, h_ * 0.33, w_ * 0.8, h_ * 0.2, textStyles().at("gold"));
        roundRect(cr_, w_ * 0.08, h_ * 0.575, w_ * 0.84, h_ * 0.16, h_ * 0.05);
        setRgb(cr_, lighter(c, 0.8), 0.92);
        cairo_fill(cr_);
        for (int side : {-1, 1}) {
            starPath(cr_, w_ / 2 + side * w_ * 0.36, h_ * 0.16, h_ * 0.06, h_ * 0.025, 5);
            setRgb(cr_, {1, 0.9, 0.4});
            cairo_fill(cr_);
        }
        return true;
    }

    bool plate() {
        Rgb c;
        if (!needArgs(2) || !colour(1, "", c)) return false;
        // A radius of half the inset height makes the ends full half circles.
        roundRect(cr_, 1, 1, w_ - 2, h_ - 2, h_ / 2 - 1);
        fillAndStroke(cr_, 0, h_, lighter(c, 0.25), darker(c, 0.2), darker(c, 0.6), 1.5);
        plainText(cr_, arg(0), w_ * 0.12, h_ * 0.18, w_ * 0.76, h_ * 0.64, {1, 1, 1}, darker(c, 0.7));
        return true;
    }

    // A count in the top-right corner of a lamp-sized overlay.
    bool corner() {
        Rgb c;
        if (!needArgs(2) || !colour(1, "", c)) return false;
        // The disc touches the top and right margins of one unit. The text box below is centred on
        // it: its left edge lies 1.85 r + 1 from the right and it is 1.7 r wide, so its middle
        // falls at r + 1 from the right, the centre of the disc.
        const double r = std::min(w_, h_) * 0.22;
        circle(cr_, w_ - r - 1, r + 1, r);
        fillAndStroke(cr_, 1, 2 * r + 1, lighter(c, 0.3), darker(c, 0.25), {1, 1, 1}, 1.5);
        plainText(cr_, arg(0), w_ - r * 1.85 - 1, r * 0.4 + 1, r * 1.7, r * 1.2, {1, 1, 1}, darker(c, 0.6),
                  0.05);
        return true;
    }

    bool badge() {
        Rgb c;
        if (!needArgs(2) || !colour(1, "", c)) return false;
        // Nearly square badges become a burst with 14 short points, wider ones a rounded plate. A
        // 60 x 50 canvas has the ratio 1.2 and gets the burst.
        if (w_ / h_ < 1.3) {
            const double r = std::min(w_, h_) / 2 - 1;
            starPath(cr_, w_ / 2, h_ / 2, r, r * 0.86, 14);
            fillAndStroke(cr_, 0, h_, lighter(c, 0.3), darker(c, 0.2), {1, 1, 1}, 1.5);
            plainText(cr_, arg(0), w_ * 0.16, h_ * 0.3, w_ * 0.68, h_ * 0.4, {1, 1, 1}, darker(c, 0.6), 0.06);
        } else {
            roundRect(cr_, 1.5, 1.5, w_ - 3, h_ - 3, h_ * 0.3);
            fillAndStroke(cr_, 0, h_, lighter(c, 0.3), darker(c, 0.2), {1, 1, 1}, 2);
            plainText(cr_, arg(0), w_ * 0.1, h_ * 0.2, w_ * 0.8, h_ * 0.6, {1, 1, 1}, darker(c, 0.6));
        }
        return true;
    }

    bool ribbon() {
        Rgb c;
        if (!needArgs(2) || !colour(1, "", c)) return false;
        // A tall ribbon keeps its band low and wears stars above it, for titles laid below its centre.
        const bool tall = h_ > w_ * 0.25;
        // The band takes what the stars leave. At 400 x 160 the ribbon is tall, so the band starts
        // at 64 and is 96 high; at 400 x 80 it fills the whole height and no stars are drawn.
        const double top = tall ? h_ * 0.4 : 0, bh = h_ - top;
        if (tall) {
            for (int k = -2; k <= 2; ++k) {
                // Five stars stand in a shallow arch: the middle one is larger and placed higher
                // than the rest.
                double x = w_ / 2 + k * w_ * 0.12, y = top * (k == 0 ? 0.45 : 0.62);
                starPath(cr_, x, y, top * (k == 0 ? 0.42 : 0.3), top * (k == 0 ? 0.18 : 0.13), 5);
                fillAndStroke(cr_, 0, top, {1, 0.95, 0.5}, {1, 0.65, 0.1}, {0.6, 0.3, 0.0}, 1.2);
            }
        }
        // The tails are painted first and reach 0.16 w inwards, while the band starts at 0.1 w, so
        // the band covers their inner ends. The point 40 percent of the way in cuts the notch.
        for (int side : {0, 1}) {  // folded tails behind the band
            double x0 = side ? w_ : 0, x1 = side ? w_ - w_ * 0.16 : w_ * 0.16;
            cairo_move_to(cr_, x0, top + bh * 0.3);
            cairo_line_to(cr_, x1, top + bh * 0.3);
            cairo_line_to(cr_, x1, top + bh * 0.95);
            cairo_line_to(cr_, x0, top + bh * 0.95);
            cairo_line_to(cr_, x0 + (x1 - x0) * 0.4, top + bh * 0.62);
            cairo_close_path(cr_);
            fillAndStroke(cr_, top, h_, darker(c, 0.2), darker(c, 0.45), darker(c, 0.65), 1.5);
        }
        roundRect(cr_, w_ * 0.1, top + bh * 0.05, w_ * 0.8, bh * 0.75, bh * 0.12);
        fillAndStroke(cr_, top, top + bh * 0.8, lighter(c, 0.3), darker(c, 0.1), darker(c, 0.6), 2);
        if (arg(0) != "-")
            text(cr_, arg(0), w_ * 0.16, top + bh * 0.14, w_ * 0.68, bh * 0.56, textStyles().at("gold"));
        return true;
    }

    bool tab() {
        Rgb c;
        if (!needArgs(1) || !colour(0, "", c)) return false;
        roundRect(cr_, 2, 2, w_ - 4, h_ - 4, h_ * 0.3);
        vertical(cr_, 0, h_, lighter(c, 0.45), darker(c, 0.15), 0.92);
        cairo_fill_preserve(cr_);
        setRgb(cr_, lighter(c, 0.7));
        cairo_set_line_width(cr_, 2);
        cairo_stroke(cr_);
        return true;
    }

    bool dot() {
        Rgb c;
        if (!needArgs(1) || !colour(0, "", c)) return false;
        const double r = std::min(w_, h_) / 2 - 1;
        circle(cr_, w_ / 2, h_ / 2, r);
        fillAndStroke(cr_, 0, h_, lighter(c, 0.35), darker(c, 0.2), {1, 1, 1}, 1.5);
        // The text is optional: without a second argument the dot stays plain.
        if (!arg(1).empty())
            plainText(cr_, arg(1), w_ * 0.22, h_ * 0.22, w_ * 0.56, h_ * 0.56, {1, 1, 1}, darker(c, 0.6),
                      0.05);
        return true;
    }

    bool medal() {
        Rgb c;
        if (!needArgs(2) || !colour(1, "", c)) return false;
        const double s = std::min(w_, h_);
        // Two crossing strips, red and blue, run from the top edge to the middle. The disc is
        // painted after them and covers their lower ends.
        for (int side : {-1, 1}) {
            cairo_move_to(cr_, w_ / 2 + side * s * 0.08, s * 0.5);
            cairo_line_to(cr_, w_ / 2 + side * s * 0.36, 0);
            cairo_line_to(cr_, w_ / 2 + side * s * 0.14, 0);
            cairo_line_to(cr_, w_ / 2 - side * s * 0.05, s * 0.4);
            cairo_close_path(cr_);
            setRgb(cr_, side < 0 ? Rgb{0.85, 0.15, 0.15} : Rgb{0.15, 0.35, 0.85});
            cairo_fill(cr_);
        }
        circle(cr_, w_ / 2, s * 0.62, s * 0.34);
        fillAndStroke(cr_, s * 0.28, s * 0.96, lighter(c, 0.45), darker(c, 0.2), darker(c, 0.55), 1.5);
        // A "-" puts a star on the medal in place of a rank or other text.
        if (arg(0) == "-") {
            starPath(cr_, w_ / 2, s * 0.63, s * 0.18, s * 0.08, 5);
            setRgb(cr_, lighter(c, 0.6));
            cairo_fill(cr_);
        } else {
            plainText(cr_, arg(0), w_ / 2 - s * 0.2, s * 0.44, s * 0.4, s * 0.36, {1, 1, 1}, darker(c, 0.6));
        }
        return true;
    }

    bool screen() {
        if (!arg(0).empty() && arg(0) != "streak") return fail("screen takes nothing or 'streak'");
        const double r = std::min(h_ * 0.25, 8.0);
        // The gold shape covers the whole canvas and the dark window is laid over it with an inset
        // of 3, which leaves the gold showing as a frame.
        roundRect(cr_, 0.5, 0.5, w_ - 1, h_ - 1, r);
        vertical(cr_, 0, h_, {1, 0.87, 0.45}, {0.62, 0.38, 0.08});
        cairo_fill(cr_);
        // The streak form gives its upper half to the lamp sockets and starts the number window at
        // 52 percent of the height; the plain form starts it right under the frame.
        const double windowTop = arg(0) == "streak" ? h_ * 0.52 : 3;
        if (arg(0) == "streak") {  // sockets of the five streak lamps above the number window
            roundRect(cr_, 3, 3, w_ - 6, windowTop - 5, r * 0.7);
            vertical(cr_, 3, windowTop, {0.20, 0.22, 0.45}, {0.08, 0.08, 0.22});
            cairo_fill(cr_);
            for (int k = 0; k < 5; ++k) {
                // The sockets are 29 apart on a width of 180 and scale with the canvas, centred by
                // k - 2: at 180 wide they lie -58, -29, 0, 29 and 58 from the middle.
                circle(cr_, w_ / 2 + (k - 2) * 29 * w_ / 180, windowTop / 2 + 1,
                       std::min(windowTop * 0.36, 11.0));
                setRgb(cr_, {0.03, 0.03, 0.08});
                cairo_fill(cr_);
            }
        }
        roundRect(cr_, 3, windowTop, w_ - 6, h_ - windowTop - 3, r * 0.7);
        vertical(cr_, windowTop, h_, {0.04, 0.01, 0.02}, {0.13, 0.02, 0.05});
        cairo_fill(cr_);
        return true;
    }

    bool gloss() {
        // The same radius rule as in screen(), so a gloss of equal size lies over a screen with
        // matching corners.
        const double r = std::min(h_ * 0.25, 8.0);
        roundRect(cr_, 3, 3, w_ - 6, h_ * 0.45, r * 0.7);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 3, 0, h_ * 0.5);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.45);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.02);
        cairo_set_source(cr_, g);
        cairo_pattern_destroy(g);
        cairo_fill(cr_);
        roundRect(cr_, 1.5, 1.5, w_ - 3, h_ - 3, r);
        cairo_set_source_rgba(cr_, 1, 1, 1, 0.3);
        cairo_set_line_width(cr_, 1);
        cairo_stroke(cr_);
        return true;
    }

    bool topbar() {
        vertical(cr_, 0, h_, {0.38, 0.12, 0.48}, {0.16, 0.04, 0.24});
        cairo_paint(cr_);
        cairo_rectangle(cr_, 0, h_ - 3, w_, 3);
        vertical(cr_, h_ - 3, h_, {1, 0.85, 0.35}, {0.7, 0.45, 0.1});
        cairo_fill(cr_);
        return true;
    }

    bool bottombar() {
        cairo_move_to(cr_, 0, h_ * 0.18);
        // The top edge bulges upwards: it starts and ends at 0.18 h, and with both control points
        // at 0 it rises to 0.045 h in the middle.
        cairo_curve_to(cr_, w_ * 0.3, 0, w_ * 0.7, 0, w_, h_ * 0.18);
        cairo_line_to(cr_, w_, h_);
        cairo_line_to(cr_, 0, h_);
        cairo_close_path(cr_);
        vertical(cr_, 0, h_, {0.34, 0.12, 0.46}, {0.14, 0.04, 0.2});
        cairo_fill_preserve(cr_);
        setRgb(cr_, {1, 0.8, 0.3});
        cairo_set_line_width(cr_, 3);
        cairo_stroke(cr_);
        return true;
    }

    bool bar() {
        Rgb c;
        if (!needArgs(1) || !colour(0, "", c)) return false;
        roundRect(cr_, 0.5, 0.5, w_ - 1, h_ - 1, h_ / 2);
        vertical(cr_, 0, h_, lighter(c, 0.4), darker(c, 0.2));
        cairo_fill(cr_);
        roundRect(cr_, 2, 1.5, w_ - 4, h_ * 0.4, h_ * 0.2);
        cairo_set_source_rgba(cr_, 1, 1, 1, 0.35);
        cairo_fill(cr_);
        return true;
    }

    bool track() {
        roundRect(cr_, 0.75, 0.75, w_ - 1.5, h_ - 1.5, h_ / 2);
        vertical(cr_, 0, h_, {0.05, 0.03, 0.06}, {0.2, 0.15, 0.2});
        cairo_fill_preserve(cr_);
        setRgb(cr_, {0.75, 0.58, 0.25});
        cairo_set_line_width(cr_, 1.5);
        cairo_stroke(cr_);
        return true;
    }

    bool line() {
        Rgb c;
        if (!needArgs(1) || !colour(0, "", c)) return false;
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w_, 0);
        // The line fades in over the first 15 percent of the width and out over the last 15. The
        // same colour with alpha 0 at the ends avoids a dark tint in the fade.
        cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0);
        cairo_pattern_add_color_stop_rgba(g, 0.15, c.r, c.g, c.b, 1);
        cairo_pattern_add_color_stop_rgba(g, 0.85, c.r, c.g, c.b, 1);
        cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
        cairo_set_source(cr_, g);
        cairo_pattern_destroy(g);
        cairo_paint(cr_);
        return true;
    }

    bool slot() {
        Rgb c;
        if (!needArgs(1) || !colour(0, "", c)) return false;
        roundRect(cr_, 1.5, 1.5, w_ - 3, h_ - 3, std::min(w_, h_) * 0.18);
        // Dark at the top and light at the bottom, the reverse of the buttons, makes the slot look
        // sunk in.
        vertical(cr_, 0, h_, darker(c, 0.5), lighter(c, 0.15), 0.9);
        cairo_fill_preserve(cr_);
        setRgb(cr_, {0.75, 0.55, 0.2});
        cairo_set_line_width(cr_, 2);
        cairo_stroke(cr_);
        return true;
    }

    bool ring() {
        Rgb c;
        if (!needArgs(1) || !colour(0, "", c)) return false;
        const double s = std::min(w_, h_), lw = std::max(3.0, s * 0.08);
        // The radius is reduced by half the line width and a further 0.5, so the stroke stays on
        // the canvas. For s = 100 the line is 8 wide, the radius 45.5 and the outer edge at 49.5;
        // the thin line below then runs along the inner edge at 41.5.
        circle(cr_, w_ / 2, h_ / 2, s / 2 - lw / 2 - 0.5);
        vertical(cr_, 0, h_, lighter(c, 0.55), darker(c, 0.3));
        cairo_set_line_width(cr_, lw);
        cairo_stroke(cr_);
        circle(cr_, w_ / 2, h_ / 2, s / 2 - lw - 0.5);
        setRgb(cr_, darker(c, 0.6), 0.8);
        cairo_set_line_width(cr_, 1);
        cairo_stroke(cr_);
        return true;
    }

    bool frame() {
        Rgb c;
        if (!needArgs(1) || !colour(0, "", c)) return false;
        const double lw = std::max(3.0, std::min(w_, h_) * 0.07), r = std::min({w_, h_}) * 0.16;
        // The path is inset by lw and first stroked 2 * lw wide, so the soft band reaches exactly
        // to the canvas edge; a brighter, narrower stroke goes over its middle. Nothing is filled,
        // so the inside stays transparent.
        roundRect(cr_, lw, lw, w_ - 2 * lw, h_ - 2 * lw, r);
        setRgb(cr_, c, 0.35);
        cairo_set_line_width(cr_, lw * 2);
        cairo_stroke_preserve(cr_);
        setRgb(cr_, lighter(c, 0.4));
        cairo_set_line_width(cr_, lw * 0.8);
        cairo_stroke(cr_);
        return true;
    }

    bool glow() {
        Rgb c;
        if (!needArgs(1) || !colour(0, "", c)) return false;
        const double r = std::min(w_, h_) * 0.16;
        roundRect(cr_, 2, 2, w_ - 4, h_ - 4, r);
        // Unlike frame(), this fills the inside too: brighter in the middle, thinning out towards
        // the corners, but still at 0.3 opacity where the gradient ends.
        radial(cr_, w_ / 2, h_ / 2, 0, std::max(w_, h_) * 0.6, lighter(c, 0.6), 0.75, c, 0.3);
        cairo_fill_preserve(cr_);
        setRgb(cr_, lighter(c, 0.5), 0.95);
        cairo_set_line_width(cr_, 3);
        cairo_stroke(cr_);
        return true;
    }

    bool mask() {
        if (arg(0) != "window") return fail("mask takes 'window'");
        // Opaque ends fading into a clear window where the ticker runs.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w_, 0);
        // Pairs of position and opacity across the width. On a canvas 500 wide the ends are solid
        // up to 40 and from 460, and the middle is fully clear from 65 to 435.
        const double stops[][2] = {{0, 1}, {0.08, 1}, {0.13, 0}, {0.87, 0}, {0.92, 1}, {1, 1}};
        for (const auto& s : stops) cairo_pattern_add_color_stop_rgba(g, s[0], 0.14, 0.05, 0.18, s[1]);
        roundRect(cr_, 0, 0, w_, h_, h_ * 0.3);
        cairo_set_source(cr_, g);
        cairo_pattern_destroy(g);
        cairo_fill(cr_);
        return true;
    }

    bool input() {
        roundRect(cr_, 1, 1, w_ - 2, h_ - 2, std::min(h_ * 0.25, 8.0));
        vertical(cr_, 0, h_, {0.85, 0.85, 0.85}, {1, 1, 1});
        cairo_fill_preserve(cr_);
        setRgb(cr_, {0.55, 0.42, 0.3});
        cairo_set_line_width(cr_, 2);
        cairo_stroke(cr_);
        return true;
    }

    bool bubble() {
        const double tail = std::min(10.0, h_ * 0.3);
        // The body leaves room on the left for the tail, whose base reaches 2 units into it so
        // that no gap opens. Both outlines run the same way round, so the overlap stays filled
        // under the winding rule.
        roundRect(cr_, tail, 1, w_ - tail - 1, h_ - 2, h_ * 0.35);
        cairo_move_to(cr_, 0.5, h_ / 2);
        cairo_line_to(cr_, tail + 2, h_ * 0.3);
        cairo_line_to(cr_, tail + 2, h_ * 0.7);
        cairo_close_path(cr_);
        setRgb(cr_, {1, 0.98, 0.9});
        cairo_fill_preserve(cr_);
        setRgb(cr_, {0.75, 0.55, 0.3});
        cairo_set_line_width(cr_, 1.5);
        cairo_stroke(cr_);
        return true;
    }

    bool spinner() {
        const double s = std::min(w_, h_);
        for (int i = 0; i < 12; ++i) {
            double a = i * kPi / 6;
            circle(cr_, w_ / 2 + s * 0.38 * std::cos(a), h_ / 2 + s * 0.38 * std::sin(a), s * 0.07);
            // Twelve dots, 30 degrees apart, grow from 0.15 to full opacity around the circle,
            // which looks like a turning trail.
            cairo_set_source_rgba(cr_, 1, 0.85, 0.3, 0.15 + 0.85 * i / 11.0);
            cairo_fill(cr_);
        }
        return true;
    }

    bool avatar() {
        if (!needArgs(2)) return false;
        const bool female = arg(0) == "female";
        if (!female && arg(0) != "male") return fail("avatar is female or male");
        // Keeps the lowest two bits, so any number picks one of the four colour sets: 5 gives set
        // 1. The result also stays within the three arrays below.
        const int n = std::atoi(arg(1).c_str()) & 3;
        const Rgb backs[] = {{0.55, 0.75, 0.95}, {0.98, 0.78, 0.55}, {0.70, 0.90, 0.60}, {0.85, 0.72, 0.95}};
        const Rgb hairs[] = {{0.40, 0.22, 0.08}, {0.10, 0.08, 0.08}, {0.95, 0.78, 0.30}, {0.75, 0.25, 0.10}};
        const Rgb shirts[] = {{0.9, 0.3, 0.5}, {0.6, 0.3, 0.8}, {0.2, 0.6, 0.9}, {0.3, 0.7, 0.4}};
        const double s = std::min(w_, h_), cx = w_ / 2, cy = h_ / 2;
        circle(cr_, cx, cy, s / 2 - 0.5);
        // From here on everything is cut to the round portrait, so the shoulders and hair may be
        // drawn past its rim. The clip is not undone, since the picture ends with this function.
        cairo_clip(cr_);
        vertical(cr_, 0, h_, lighter(backs[n], 0.3), backs[n]);
        cairo_paint(cr_);
        const double headY = cy - s * 0.06, r = s * 0.22;
        if (female) {  // long hair behind the head
            ellipse(cr_, cx, headY + r * 0.6, r * 1.35, r * 1.55);
            setRgb(cr_, hairs[n]);
            cairo_fill(cr_);
        }
        ellipse(cr_, cx, cy + s * 0.52, s * 0.38, s * 0.3);
        // The male shirts are shifted by two places, so the same number gives the two sexes
        // different shirts: with n = 1 female takes shirts[1] and male shirts[3].
        setRgb(cr_, shirts[(n + (female ? 0 : 2)) & 3]);
        cairo_fill(cr_);
        circle(cr_, cx, headY, r);
        setRgb(cr_, {1, 0.86, 0.72});
        cairo_fill(cr_);
        cairo_new_sub_path(cr_);  // fringe or short hair over the top of the head
        // The arc passes over the top of the head, from a little above the left side to the right,
        // and the curve comes back across the forehead, so the face stays free below it.
        cairo_arc(cr_, cx, headY, r * 1.04, kPi * 1.02, kPi * 1.98);
        cairo_curve_to(cr_, cx + r * 0.5, headY - r * 0.45, cx - r * 0.5, headY - r * 0.45, cx - r * 1.03,
                       headY - r * 0.04);
        setRgb(cr_, hairs[n]);
        cairo_fill(cr_);
        if (female) {
            circle(cr_, cx + r * 0.8, headY - r * 0.75, r * 0.22);
            setRgb(cr_, {1, 0.4, 0.6});
            cairo_fill(cr_);
        }
        setRgb(cr_, {0.15, 0.1, 0.1});
        circle(cr_, cx - r * 0.38, headY + r * 0.1, r * 0.1);
        circle(cr_, cx + r * 0.38, headY + r * 0.1, r * 0.1);
        cairo_fill(cr_);
        cairo_set_line_width(cr_, std::max(1.0, r * 0.09));
        cairo_arc(cr_, cx, headY + r * 0.3, r * 0.35, 0.4, kPi - 0.4);
        cairo_stroke(cr_);
        return true;
    }

    bool radio() {
        const bool male = arg(0) == "male";
        if (!male && arg(0) != "female") return fail("radio is male or female");
        // The sex icon is cut at (29, 6) or (25, 6), 30 x 30; the radio circle sits left of it.
        const double iconX = male ? 29 : 25, cy = 21;
        // All positions here are pixels and do not follow the canvas size, because the icon part
        // is cut out at a set place: its middle is 15 right of iconX and 15 below 6, which is
        // where cy = 21 comes from.
        circle(cr_, iconX / 2, cy, 8);
        setRgb(cr_, {1, 1, 1});
        cairo_fill_preserve(cr_);
        setRgb(cr_, {0.45, 0.3, 0.15});
        cairo_set_line_width(cr_, 2);
        cairo_stroke(cr_);
        const double ix = iconX + 15, r = 14;
        const Rgb c = male ? Rgb{0.2, 0.5, 0.95} : Rgb{0.95, 0.4, 0.65};
        circle(cr_, ix, cy, r);
        fillAndStroke(cr_, cy - r, cy + r, lighter(c, 0.3), darker(c, 0.15), {1, 1, 1}, 1.5);
        setRgb(cr_, {1, 1, 1});
        cairo_set_line_width(cr_, 2.2);
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
        if (male) {
            // The circle with an arrow or a cross is collected as one path; each cairo_move_to
            // starts a new piece, and the single stroke after the branches paints them all.
            circle(cr_, ix - 2.5, cy + 2.5, 5.5);
            cairo_move_to(cr_, ix + 1.5, cy - 1.5);
            cairo_line_to(cr_, ix + 7, cy - 7);
            cairo_move_to(cr_, ix + 2.5, cy - 7);
            cairo_line_to(cr_, ix + 7, cy - 7);
            cairo_line_to(cr_, ix + 7, cy - 2.5);
        } else {
            circle(cr_, ix, cy - 3, 5.5);
            cairo_move_to(cr_, ix, cy + 2.5);
            cairo_line_to(cr_, ix, cy + 10);
            cairo_move_to(cr_, ix - 3.5, cy + 6.5);
            cairo_line_to(cr_, ix + 3.5, cy + 6.5);
        }
        cairo_stroke(cr_);
        return true;
    }

    bool coinface() {
        const std::string face = arg(0);
        if (face != "heads" && face != "tails" && face != "edge")
            return fail("coinface is heads, tails or edge");
        // The inset of 3 makes room for the dark copy drawn 3 lower, which shows as the coin's
        // thickness and ends exactly at the bottom edge of the canvas.
        const double cx = w_ / 2, cy = h_ / 2, rx = w_ / 2 - 3, ry = h_ / 2 - 3;
        const Rgb metal = face == "tails" ? Rgb{0.92, 0.62, 0.35} : Rgb{1, 0.8, 0.25};
        ellipse(cr_, cx, cy + 3, rx, ry);
        setRgb(cr_, darker(metal, 0.45));
        cairo_fill(cr_);
        ellipse(cr_, cx, cy, rx, ry);
        radial(cr_, cx - rx * 0.3, cy - ry * 0.3, 2, std::max(rx, ry) * 1.3, lighter(metal, 0.55), 1,
               darker(metal, 0.2), 1);
        cairo_fill_preserve(cr_);
        setRgb(cr_, darker(metal, 0.55));
        cairo_set_line_width(cr_, 2.5);
        cairo_stroke(cr_);
        // The inner rim has no colour call of its own: it uses the dark metal tone still set from
        // the outer edge.
        ellipse(cr_, cx, cy, rx * 0.8, ry * 0.8);
        cairo_set_line_width(cr_, 1.5);
        cairo_stroke(cr_);
        if (face == "heads") {
            drawSymbol(cr_, "star", cx, cy - ry * 0.22, rx * 0.8);
            plainText(cr_, "HEADS", cx - rx * 0.6, cy + ry * 0.22, rx * 1.2, ry * 0.3, {1, 1, 1},
                      darker(metal, 0.6));
        } else if (face == "tails") {
            drawSymbol(cr_, "bell", cx, cy - ry * 0.22, rx * 0.75);
            plainText(cr_, "TAILS", cx - rx * 0.6, cy + ry * 0.22, rx * 1.2, ry * 0.3, {1, 1, 1},
                      darker(metal, 0.6));
        } else {
            plainText(cr_, "?", cx - rx * 0.5, cy - ry * 0.5, rx, ry, {1, 1, 1}, darker(metal, 0.6));
        }
        return true;
    }

    bool coins() {
        if (!needArgs(1)) return false;
        int n = std::atoi(arg(0).c_str());
        if (n < 1 || n > 60) return fail("coins needs a count from 1 to 60");
        coinPile(cr_, w_, h_, n);
        return true;
    }

    bool treePic() {
        const std::string form = arg(0);
        if (!form.empty() && form != "coins" && form != "up")
            return fail("tree takes nothing, 'coins' or 'up'");
        // 'up' includes the coins as well: any non-empty form draws them, and 'up' adds the arrow.
        tree(cr_, w_, h_, !form.empty(), form == "up");
        return true;
    }

    bool effect() {
        Rgb c;
        if (!needArgs(2) || !colour(1, "", c)) return false;
        cairo_save(cr_);
        // The burst is cut to an ellipse filling the canvas. The save and restore around it
        // matter, since the text drawn afterwards must not be clipped.
        ellipse(cr_, w_ / 2, h_ / 2, w_ / 2, h_ / 2);
        cairo_clip(cr_);
        for (int i = 0; i < 24; ++i) {
            // The wedges are as long as the longer side, which reaches past the ellipse in every
            // direction, so the clip alone decides the outline.
            double a0 = i * kPi / 12, a1 = a0 + kPi / 12, r = std::max(w_, h_);
            cairo_move_to(cr_, w_ / 2, h_ / 2);
            cairo_line_to(cr_, w_ / 2 + r * std::cos(a0), h_ / 2 + r * std::sin(a0));
            cairo_line_to(cr_, w_ / 2 + r * std::cos(a1), h_ / 2 + r * std::sin(a1));
            cairo_close_path(cr_);
            radial(cr_, w_ / 2, h_ / 2, 0, w_ / 2, i % 2 ? lighter(c, 0.6) : c, 0.9, c, 0.0);
            cairo_fill(cr_);
        }
        cairo_restore(cr_);
        text(cr_, arg(0), w_ * 0.06, h_ * 0.22, w_ * 0.88, h_ * 0.56, textStyles().at("glow"));
        return true;
    }

    // A glow with rays, to stand behind a picture.
    bool rays() {
        Rgb c;
        if (!needArgs(1) || !colour(0, "", c)) return false;
        const double r = std::min(w_, h_) / 2;
        // Every second wedge of 24 is added, which leaves 12 rays with equal gaps. They share one
        // path and one gradient; the round glow on top softens the gaps between them.
        for (int i = 0; i < 24; i += 2) {
            double a0 = i * kPi / 12, a1 = a0 + kPi / 12;
            cairo_move_to(cr_, w_ / 2, h_ / 2);
            cairo_arc(cr_, w_ / 2, h_ / 2, r, a0, a1);
            cairo_close_path(cr_);
        }
        radial(cr_, w_ / 2, h_ / 2, 0, r, lighter(c, 0.5), 0.55, c, 0);
        cairo_fill(cr_);
        circle(cr_, w_ / 2, h_ / 2, r);
        radial(cr_, w_ / 2, h_ / 2, 0, r, lighter(c, 0.6), 0.5, c, 0);
        cairo_fill(cr_);
        return true;
    }

    // Scattered glints, to lie over a picture; placed by a fixed sequence so the file never changes.
    bool sparkles() {
        if (!needArgs(1)) return false;
        const int n = std::atoi(arg(0).c_str());
        if (n < 1 || n > 100) return fail("sparkles needs a count from 1 to 100");
        uint32_t seed = 2024;
        // The product wraps at 32 bits, as unsigned arithmetic does. Dropping the low 8 bits
        // leaves 24, and dividing by 2 to the 24th gives a value from 0 up to but not including 1.
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return (seed >> 8) / 16777216.0;
        };
        const double s = std::min(w_, h_);
        for (int i = 0; i < n; ++i) {
            // Each glint uses three values in the order x, y, size. Another draw in between, or
            // another order, would move all the glints that follow. The places stay within 10 to
            // 90 percent of the canvas.
            double x = w_ * (0.1 + 0.8 * next()), y = h_ * (0.1 + 0.8 * next()),
                   r = s * (0.03 + 0.04 * next());
            circle(cr_, x, y, r * 2);
            radial(cr_, x, y, 0, r * 2, {1, 0.95, 0.6}, 0.6, {1, 0.8, 0.2}, 0);
            cairo_fill(cr_);
            starPath(cr_, x, y, r * 1.6, r * 0.3, 4);
            setRgb(cr_, {1, 1, 0.85});
            cairo_fill(cr_);
        }
        return true;
    }

    bool days() {
        if (!needArgs(1)) return false;
        const std::vector<std::string> amounts = split(arg(0), ',');
        // The day frames lie 103 apart in the design frame; the strip is centred on them.
        const double pitch = 103 * w_ / 500, cell = pitch * 0.88;
        for (size_t k = 0; k < amounts.size(); ++k) {
            // Centres the strip for any number of amounts: at 500 wide, five amounts give centres
            // at 44, 147, 250, 353 and 456, and four sit half a pitch to either side of the
            // middle.
            double cx = w_ / 2 + (k - (amounts.size() - 1) / 2.0) * pitch;
            plainText(cr_, "DAY " + std::to_string(k + 1), cx - cell / 2, h_ * 0.04, cell, h_ * 0.2,
                      {1, 1, 1}, {0.35, 0.1, 0.0});
            coin(cr_, cx, h_ * 0.5, std::min(cell, h_) * 0.2);
            plainText(cr_, amounts[k], cx - cell / 2, h_ * 0.72, cell, h_ * 0.24, {1, 0.9, 0.3},
                      {0.35, 0.1, 0.0});
        }
        return true;
    }

    bool dots() {
        if (!needArgs(1)) return false;
        int lit = std::atoi(arg(0).c_str());
        if (lit < 0 || lit > 3) return fail("dots needs 0 to 3");
        for (int i = 0; i < 4; ++i) {
            circle(cr_, (i + 0.5) * w_ / 4, h_ / 2, std::min(h_ / 2, w_ / 8) - 0.2);
            // The argument is the index of the last lit dot, not a count: 0 lights one dot and 3
            // lights all four.
            setRgb(cr_, i <= lit ? Rgb{1, 0.85, 0.2} : Rgb{0.35, 0.3, 0.3});
            cairo_fill(cr_);
        }
        return true;
    }

    bool lamplet() {
        Rgb c;
        if (!needArgs(2) || !colour(0, "", c)) return false;
        const bool on = arg(1) == "on";
        if (!on && arg(1) != "off") return fail("lamplet is on or off");
        const double s = std::min(w_, h_);
        if (on) {
            circle(cr_, w_ / 2, h_ / 2, s / 2);
            radial(cr_, w_ / 2, h_ / 2, s * 0.2, s / 2, c, 0.7, c, 0);
            cairo_fill(cr_);
        }
        // An unlit lamp keeps half of its darkened colour and takes the rest from grey, so its hue
        // can still be told; it also has no glow around it.
        const Rgb body = on ? lighter(c, 0.2) : mix(darker(c, 0.6), {0.3, 0.3, 0.3}, 0.5);
        // The shape follows the colour word: cyan lamps are diamonds, the others round.
        if (arg(0) == "cyan") {
            diamond(cr_, w_ / 2, h_ / 2, s * 0.8, s * 0.75, body);
        } else {
            circle(cr_, w_ / 2, h_ / 2, s * 0.34);
            fillAndStroke(cr_, h_ / 2 - s * 0.34, h_ / 2 + s * 0.34, lighter(body, on ? 0.6 : 0.2), body,
                          darker(c, 0.6), 1.2);
        }
        return true;
    }

    bool bulbs() {
        if (!needArgs(2)) return false;
        // Keeps the lowest bit, so pictures with phases 0 and 1 light opposite bulbs and blink
        // when shown in turn.
        const int phase = std::atoi(arg(1).c_str()) & 1;
        std::vector<std::pair<double, double>> spots;
        if (arg(0) == "row") {
            // One bulb for about every 20 units, at least two, spread evenly: 210 wide gives 10
            // bulbs, 21 apart, the first at 10.5.
            int n = std::max(2, static_cast<int>(w_ / 20));
            for (int i = 0; i < n; ++i) spots.push_back({(i + 0.5) * w_ / n, h_ / 2});
        } else if (arg(0) == "frame") {
            const double m = 6, step = 16;
            roundRect(cr_, m, m, w_ - 2 * m, h_ - 2 * m, 8);
            setRgb(cr_, {0.9, 0.65, 0.2});
            cairo_set_line_width(cr_, 2);
            cairo_stroke(cr_);
            // Counts whole steps of 16 along each side; the bulbs are then spread to fit the side
            // exactly. 200 wide leaves 188, so 11 steps of about 17.1. The width must be at least
            // 28 for nx to reach 1.
            int nx = static_cast<int>((w_ - 2 * m) / step), ny = static_cast<int>((h_ - 2 * m) / step);
            for (int i = 0; i <= nx; ++i) {
                double x = m + i * (w_ - 2 * m) / nx;
                spots.push_back({x, m});
                spots.push_back({x, h_ - m});
            }
            // The side columns skip the first and last place, since the top and bottom rows
            // already hold the corner bulbs.
            for (int j = 1; j < ny; ++j) {
                double y = m + j * (h_ - 2 * m) / ny;
                spots.push_back({m, y});
                spots.push_back({w_ - m, y});
            }
        } else {
            return fail("bulbs is row or frame");
        }
        const double r = std::min(5.0, h_ * 0.3);
        for (size_t i = 0; i < spots.size(); ++i) {
            // The frame stores its spots as pairs on opposite sides, so its index is halved: both
            // bulbs of a pair light together and neighbours alternate. In a row each bulb counts
            // by itself.
            bool lit = (i / (arg(0) == "row" ? 1 : 2) + phase) % 2 == 0;
            auto [x, y] = spots[i];
            if (lit) {
                circle(cr_, x, y, r * 2);
                radial(cr_, x, y, r * 0.5, r * 2, {1, 0.9, 0.4}, 0.7, {1, 0.7, 0.1}, 0);
                cairo_fill(cr_);
            }
            circle(cr_, x, y, r);
            setRgb(cr_, lit ? Rgb{1, 0.97, 0.7} : Rgb{0.45, 0.3, 0.15});
            cairo_fill(cr_);
        }
        return true;
    }

    bool pic();
};

bool Painter::background() {
    cairo_save(cr_);
    // The themes are drawn in 800 x 480 units and stretched to the canvas, separately in width and
    // height.
    cairo_scale(cr_, w_ / 800, h_ / 480);
    const std::string theme = arg(0);
    bool known = true;
    if (theme == "board") {
        board();
    } else if (theme == "main") {
        mainMenu();
    } else if (theme == "hall") {
        hall();
    } else if (theme == "brown") {
        wood();
    } else {
        known = false;
    }
    // The state is restored before the result is judged, so an unknown theme also leaves the
    // context as it was.
    cairo_restore(cr_);
    return known ? true : fail("unknown background '" + theme + "' (board, main, hall or brown)");
}

void Painter::board() {
    vertical(cr_, 0, 480, {0.13, 0.05, 0.26}, {0.03, 0.02, 0.10});
    cairo_paint(cr_);
    roundRect(cr_, 4, 4, 214, 372, 16);  // the player's side panel
    setRgb(cr_, {0, 0, 0}, 0.25);
    cairo_fill(cr_);
    // This panel is painted before the lamps, whose tiles then sit around it.
    roundRect(cr_, 300, 88, 412, 204, 14);  // inside the ring
    vertical(cr_, 88, 292, {0.05, 0.06, 0.18}, {0.10, 0.03, 0.16}, 0.95);
    cairo_fill_preserve(cr_);
    setRgb(cr_, {0.85, 0.65, 0.25});
    cairo_set_line_width(cr_, 2);
    cairo_stroke(cr_);
    // The ring in lamp order, clockwise from the top-left corner, pitch 69.
    struct Lamp {
        const char* sym;
        const char* tag;
    };
    // The position in this list fixes the lamp's place on the screen, through the loop below, so
    // entries must keep their order and stay 22 in number.
    static const Lamp kRing[22] = {
        {"orange", ""},  {"bell", ""},   {"mango", ""},      {"bar", "50"},        {"bar", "100"},
        {"mango", "x2"}, {"apple", ""},  {"watermelon", ""}, {"watermelon", "x2"}, {"chance", ""},
        {"apple", ""},   {"orange", ""}, {"bell", ""},       {"777", "x2"},        {"luck", ""},
        {"777", ""},     {"mango", ""},  {"star", "x2"},     {"star", ""},         {"apple", ""},
        {"chance2", ""}, {"bell", "x2"},
    };
    for (int i = 0; i < 22; ++i) {
        double x, d;
        // The index runs round the rectangle: 0 to 7 along the top from x = 264 to 747, 8 to 11
        // down the right side to 328, 12 to 18 back along the bottom, and 19 to 21 up the left
        // side, ending at 121, one pitch below lamp 0. Tiles of 64 at a pitch of 69 leave gaps of
        // 5.
        if (i <= 7) {
            x = 264 + 69 * i, d = 52;
        } else if (i <= 11) {
            x = 747, d = 52 + 69 * (i - 7);
        } else if (i <= 18) {
            x = 747 - 69 * (i - 11), d = 328;
        } else {
            x = 264, d = 328 - 69 * (i - 18);
        }
        lampTile(cr_, kRing[i].sym, kRing[i].tag, x, d, 64);
    }
    cairo_rectangle(cr_, 0, 380, 800, 100);  // bet panel
    vertical(cr_, 380, 480, {0.28, 0.10, 0.38}, {0.10, 0.03, 0.15});
    cairo_fill(cr_);
    cairo_rectangle(cr_, 0, 379, 800, 2);
    setRgb(cr_, {1, 0.8, 0.3});
    cairo_fill(cr_);
    setRgb(cr_, {1, 0.8, 0.3}, 0.35);
    cairo_set_line_width(cr_, 1);
    // Seven dividers at x = 86, 166 and so on to 566 mark off eight columns, each 80 wide,
    // starting at x = 6.
    for (int k = 1; k < 8; ++k) {
        cairo_move_to(cr_, 6 + 80 * k, 386);
        cairo_line_to(cr_, 6 + 80 * k, 474);
    }
    cairo_stroke(cr_);
}

void Painter::mainMenu() {
    radial(cr_, 400, 260, 20, 520, {0.50, 0.18, 0.66}, 1, {0.07, 0.02, 0.18}, 1);
    cairo_paint(cr_);
    // Eight rays of 22.5 degrees share the centre of the background glow. At 900 units they reach
    // beyond the farthest corner, and they are filled once at 6 percent white.
    for (int i = 0; i < 16; i += 2) {  // light rays from behind the carousel
        double a0 = i * kPi / 8, a1 = a0 + kPi / 8;
        cairo_move_to(cr_, 400, 260);
        cairo_line_to(cr_, 400 + 900 * std::cos(a0), 260 + 900 * std::sin(a0));
        cairo_line_to(cr_, 400 + 900 * std::cos(a1), 260 + 900 * std::sin(a1));
        cairo_close_path(cr_);
    }
    cairo_set_source_rgba(cr_, 1, 1, 1, 0.06);
    cairo_fill(cr_);
    uint32_t seed = 12345;
    for (int i = 0; i < 60; ++i) {  // fixed sparkles
        // Two draws per sparkle give x and y. Other bits of the second draw pick the radius, 1 to
        // 3, and the opacity, 0.25 to 0.74, so the same picture comes out on each run.
        seed = seed * 1664525u + 1013904223u;
        double x = (seed >> 8) % 800;
        seed = seed * 1664525u + 1013904223u;
        double y = (seed >> 8) % 480;
        circle(cr_, x, y, 1 + (seed >> 4) % 3);
        cairo_set_source_rgba(cr_, 1, 0.95, 0.7, 0.25 + ((seed >> 12) % 50) / 100.0);
        cairo_fill(cr_);
    }
}

void Painter::hall() {
    vertical(cr_, 0, 480, {0.48, 0.06, 0.09}, {0.16, 0.02, 0.04});
    cairo_paint(cr_);
    cairo_set_source_rgba(cr_, 0, 0, 0, 0.12);
    for (int x = 0; x < 800; x += 40) cairo_rectangle(cr_, x, 0, 20, 480);  // curtain folds
    cairo_fill(cr_);
    // The arches are 264 apart with a radius of 128, which leaves 8 between neighbours. Their
    // outline is open at the foot, at 372, where the floor painted afterwards begins.
    for (double x : {136.0, 400.0, 664.0}) {  // arches behind the three rooms
        cairo_move_to(cr_, x - 128, 372);
        cairo_line_to(cr_, x - 128, 250);
        cairo_arc(cr_, x, 250, 128, kPi, 2 * kPi);
        cairo_line_to(cr_, x + 128, 372);
        setRgb(cr_, {0.1, 0.02, 0.03}, 0.45);
        cairo_fill_preserve(cr_);
        setRgb(cr_, {0.95, 0.72, 0.25});
        cairo_set_line_width(cr_, 4);
        cairo_stroke(cr_);
    }
    cairo_rectangle(cr_, 0, 372, 800, 108);  // floor
    vertical(cr_, 372, 480, {0.30, 0.10, 0.05}, {0.12, 0.04, 0.02});
    cairo_fill(cr_);
}

void Painter::wood() {
    for (int row = 0; row < 8; ++row) {
        double y = row * 60;
        // (row * 7) % 3 cycles through 0, 1 and 2, so the planks repeat the shades 0.9, 0.95 and
        // 1.0 and neighbours differ.
        double shade = 0.9 + 0.1 * ((row * 7) % 3) / 2.0;
        cairo_rectangle(cr_, 0, y, 800, 60);
        vertical(cr_, y, y + 60, lighter({0.46 * shade, 0.28 * shade, 0.13 * shade}, 0.05),
                 {0.36 * shade, 0.21 * shade, 0.10 * shade});
        cairo_fill(cr_);
        cairo_set_source_rgba(cr_, 0.15, 0.07, 0.02, 0.6);
        cairo_rectangle(cr_, 0, y + 58.5, 800, 1.5);
        cairo_fill(cr_);
        cairo_set_source_rgba(cr_, 0.2, 0.1, 0.03, 0.12);
        cairo_set_line_width(cr_, 1.2);
        for (int k = 0; k < 3; ++k) {  // grain
            double gy = y + 14 + k * 15;
            cairo_move_to(cr_, 0, gy);
            // Each grain line is a gentle wave 3 units high, and adding row + k shifts it so that
            // the lines do not run in step.
            for (int x = 0; x <= 800; x += 20) cairo_line_to(cr_, x, gy + 3 * std::sin(x * 0.02 + row + k));
            cairo_stroke(cr_);
        }
    }
}

bool Painter::pic() {
    const std::string name = arg(0);
    const double s = std::min(w_, h_), cx = w_ / 2, cy = h_ / 2;
    // The gradient runs over the whole canvas height, not the shape's own, so the parts of one
    // picture are shaded as if under a common light.
    auto fill = [&](Rgb top, Rgb bottom, Rgb edge) {
        fillAndStroke(cr_, 0, h_, top, bottom, edge, std::max(1.0, s * 0.04));
    };
    if (name == "coin") {
        coin(cr_, cx, cy, s / 2 - 1.5);
    } else if (name == "diamond") {
        Rgb c;
        // The one picture that reads a second argument: a colour, cyan when left out.
        if (!colour(1, "cyan", c)) return false;
        diamond(cr_, cx, cy, w_ - 2, h_ - 2, c);
    } else if (name == "sparkle") {
        circle(cr_, cx, cy, s / 2);
        radial(cr_, cx, cy, 0, s / 2, {1, 1, 1}, 0.8, {1, 1, 1}, 0);
        cairo_fill(cr_);
        starPath(cr_, cx, cy, s * 0.48, s * 0.1, 4);
        setRgb(cr_, {1, 1, 1});
        cairo_fill(cr_);
    } else if (name == "star") {
        drawSymbol(cr_, "star", cx, cy, s);
    } else if (name == "balloon") {
        ellipse(cr_, cx, h_ * 0.36, w_ * 0.45, h_ * 0.34);
        radial(cr_, cx - w_ * 0.15, h_ * 0.22, 2, h_ * 0.45, {1, 1, 1}, 1, {0.78, 0.78, 0.8}, 1);
        cairo_fill(cr_);
        cairo_move_to(cr_, cx, h_ * 0.69);
        cairo_line_to(cr_, cx - 6, h_ * 0.74);
        cairo_line_to(cr_, cx + 6, h_ * 0.74);
        cairo_close_path(cr_);
        setRgb(cr_, {0.8, 0.8, 0.82});
        cairo_fill(cr_);
        cairo_move_to(cr_, cx, h_ * 0.74);
        cairo_curve_to(cr_, cx - 12, h_ * 0.82, cx + 12, h_ * 0.9, cx, h_ - 1);
        cairo_set_line_width(cr_, 1.5);
        setRgb(cr_, {0.85, 0.85, 0.85});
        cairo_stroke(cr_);
    } else if (name == "crown") {
        cairo_move_to(cr_, w_ * 0.08, h_ * 0.9);
        cairo_line_to(cr_, w_ * 0.04, h_ * 0.2);
        cairo_line_to(cr_, w_ * 0.3, h_ * 0.52);
        cairo_line_to(cr_, w_ * 0.5, h_ * 0.06);
        cairo_line_to(cr_, w_ * 0.7, h_ * 0.52);
        cairo_line_to(cr_, w_ * 0.96, h_ * 0.2);
        cairo_line_to(cr_, w_ * 0.92, h_ * 0.9);
        cairo_close_path(cr_);
        fill({1, 0.92, 0.4}, {0.85, 0.5, 0.05}, {0.45, 0.25, 0.0});
        for (double x : {0.3, 0.5, 0.7}) {
            circle(cr_, w_ * x, h_ * 0.72, s * 0.08);
            // The comparison with 0.5 is exact here because x comes straight from the same literal
            // in the list.
            setRgb(cr_, x == 0.5 ? Rgb{0.9, 0.1, 0.2} : Rgb{0.2, 0.5, 0.95});
            cairo_fill(cr_);
        }
    } else if (name == "seal") {
        circle(cr_, cx, cy, s * 0.46);
        setRgb(cr_, {0.85, 0.12, 0.1});
        cairo_set_line_width(cr_, s * 0.06);
        cairo_stroke(cr_);
        circle(cr_, cx, cy, s * 0.36);
        cairo_set_line_width(cr_, s * 0.03);
        cairo_stroke(cr_);
        plainText(cr_, "BANK", cx - s * 0.3, cy - s * 0.16, s * 0.6, s * 0.32, {0.85, 0.12, 0.1}, {1, 1, 1},
                  0);
    } else if (name == "chest") {
        // Painted from back to front: the box, the glow, the coins lying in it, the metal bands
        // over both, and the lid last.
        roundRect(cr_, w_ * 0.1, h_ * 0.45, w_ * 0.8, h_ * 0.5, 6);  // box
        fill({0.7, 0.42, 0.18}, {0.42, 0.22, 0.08}, {0.25, 0.12, 0.04});
        circle(cr_, cx, h_ * 0.42, w_ * 0.3);  // treasure glowing over the open lid
        radial(cr_, cx, h_ * 0.42, 0, w_ * 0.3, {1, 1, 0.7}, 0.9, {1, 0.8, 0.2}, 0);
        cairo_fill(cr_);
        for (int i = 0; i < 5; ++i) coin(cr_, w_ * (0.28 + 0.11 * i), h_ * (0.45 - 0.04 * (i % 2)), s * 0.08);
        cairo_rectangle(cr_, w_ * 0.1, h_ * 0.6, w_ * 0.8, h_ * 0.07);
        cairo_rectangle(cr_, cx - w_ * 0.05, h_ * 0.45, w_ * 0.1, h_ * 0.5);
        fill({1, 0.85, 0.3}, {0.8, 0.55, 0.1}, {0.45, 0.25, 0.0});
        roundRect(cr_, w_ * 0.08, h_ * 0.12, w_ * 0.84, h_ * 0.2, 6);  // lid, thrown open
        fill({0.75, 0.45, 0.2}, {0.45, 0.24, 0.1}, {0.25, 0.12, 0.04});
    } else if (name == "goldbars") {
        const double bw = w_ * 0.3, bh = h_ * 0.22;
        // Each entry is a number of bars and the level they lie on: three at the bottom, then two,
        // then one. Centring by (count - 1) / 2 puts the two bars of the second level over the
        // joints of the first.
        const double rows[][2] = {{3, 0}, {2, 1}, {1, 2}};
        for (const auto& row : rows) {
            for (int i = 0; i < row[0]; ++i) {
                double x = cx + (i - (row[0] - 1) / 2) * bw, y = h_ - bh * (row[1] + 1) - 2;
                cairo_move_to(cr_, x - bw * 0.46, y + bh);
                cairo_line_to(cr_, x - bw * 0.32, y + bh * 0.1);
                cairo_line_to(cr_, x + bw * 0.32, y + bh * 0.1);
                cairo_line_to(cr_, x + bw * 0.46, y + bh);
                cairo_close_path(cr_);
                fillAndStroke(cr_, y, y + bh, {1, 0.94, 0.5}, {0.88, 0.55, 0.05}, {0.5, 0.3, 0.0}, 1.5);
            }
        }
    } else if (name == "ingot") {
        cairo_move_to(cr_, w_ * 0.04, h_ * 0.42);
        cairo_curve_to(cr_, w_ * 0.2, h_ * 0.52, w_ * 0.8, h_ * 0.52, w_ * 0.96, h_ * 0.42);
        cairo_curve_to(cr_, w_ * 0.9, h_ * 0.9, w_ * 0.1, h_ * 0.9, w_ * 0.04, h_ * 0.42);
        cairo_close_path(cr_);
        fill({1, 0.9, 0.4}, {0.85, 0.5, 0.05}, {0.45, 0.25, 0.0});
        ellipse(cr_, cx, h_ * 0.42, w_ * 0.24, h_ * 0.2);
        fill({1, 0.97, 0.6}, {0.95, 0.65, 0.1}, {0.45, 0.25, 0.0});
    } else if (name == "house") {
        circle(cr_, cx, cy, s / 2 - 1);
        fill({0.35, 0.55, 0.95}, {0.12, 0.22, 0.55}, {1, 0.8, 0.3});
        cairo_move_to(cr_, cx - s * 0.32, cy - s * 0.08);
        cairo_line_to(cr_, cx, cy - s * 0.3);
        cairo_line_to(cr_, cx + s * 0.32, cy - s * 0.08);
        cairo_close_path(cr_);
        // Four columns start 0.15 s apart from -0.26 s, and the last one ends at 0.26 s, so they
        // stand evenly under the gable.
        for (int i = 0; i < 4; ++i)
            cairo_rectangle(cr_, cx - s * 0.26 + i * s * 0.15, cy - s * 0.04, s * 0.07, s * 0.26);
        cairo_rectangle(cr_, cx - s * 0.32, cy + s * 0.22, s * 0.64, s * 0.06);
        setRgb(cr_, {1, 0.85, 0.35});
        cairo_fill(cr_);
    } else if (name == "speaker") {
        drawIcon(cr_, "speaker", cx, cy, s * 0.95);
    } else if (name == "purse") {
        cairo_move_to(cr_, cx - s * 0.12, s * 0.22);
        cairo_curve_to(cr_, cx - s * 0.5, s * 0.5, cx - s * 0.5, s * 0.96, cx, s * 0.96);
        cairo_curve_to(cr_, cx + s * 0.5, s * 0.96, cx + s * 0.5, s * 0.5, cx + s * 0.12, s * 0.22);
        cairo_close_path(cr_);
        fill({0.95, 0.8, 0.45}, {0.7, 0.45, 0.15}, {0.35, 0.2, 0.05});
        ellipse(cr_, cx, s * 0.16, s * 0.2, s * 0.1);
        fill({0.95, 0.8, 0.45}, {0.7, 0.45, 0.15}, {0.35, 0.2, 0.05});
        plainText(cr_, "$", cx - s * 0.2, s * 0.45, s * 0.4, s * 0.4, {0.5, 0.3, 0.05}, {1, 1, 1}, 0);
    } else if (name == "chat") {
        roundRect(cr_, 1, 2, w_ - 2, h_ * 0.7, s * 0.25);
        cairo_move_to(cr_, w_ * 0.25, h_ * 0.7);
        cairo_line_to(cr_, w_ * 0.2, h_ - 1);
        cairo_line_to(cr_, w_ * 0.5, h_ * 0.7);
        fill({1, 1, 1}, {0.85, 0.88, 0.95}, {0.3, 0.3, 0.4});
        for (int i = 0; i < 3; ++i) circle(cr_, w_ * (0.3 + 0.2 * i), h_ * 0.37, s * 0.06);
        setRgb(cr_, {0.3, 0.3, 0.45});
        cairo_fill(cr_);
    } else if (name == "arrow") {
        cairo_move_to(cr_, 0, 0);
        cairo_line_to(cr_, w_, h_ / 2);
        cairo_line_to(cr_, 0, h_);
        cairo_close_path(cr_);
        setRgb(cr_, {0.8, 0.45, 0.1});
        cairo_fill(cr_);
    } else if (name == "pencil") {
        cairo_save(cr_);
        cairo_translate(cr_, cx, cy);
        // A quarter turn halved, to the left: the pencil is drawn lying along the x axis, and its
        // tip then points up and to the right, with the eraser at the lower left.
        cairo_rotate(cr_, -kPi / 4);
        cairo_rectangle(cr_, -s * 0.32, -s * 0.1, s * 0.52, s * 0.2);
        setRgb(cr_, {1, 0.8, 0.2});
        cairo_fill(cr_);
        cairo_move_to(cr_, s * 0.2, -s * 0.1);
        cairo_line_to(cr_, s * 0.42, 0);
        cairo_line_to(cr_, s * 0.2, s * 0.1);
        setRgb(cr_, {0.95, 0.8, 0.6});
        cairo_fill(cr_);
        cairo_rectangle(cr_, -s * 0.42, -s * 0.1, s * 0.1, s * 0.2);
        setRgb(cr_, {0.95, 0.45, 0.55});
        cairo_fill(cr_);
        cairo_restore(cr_);
    } else if (name == "phone" || name == "tablet") {
        // The two devices share one drawing and differ in the width of the body alone.
        const double pw = name == "phone" ? s * 0.5 : s * 0.8, ph = s * 0.9;
        roundRect(cr_, cx - pw / 2, cy - ph / 2, pw, ph, s * 0.08);
        fill({0.3, 0.3, 0.35}, {0.08, 0.08, 0.1}, {0.6, 0.6, 0.65});
        cairo_rectangle(cr_, cx - pw / 2 + s * 0.05, cy - ph / 2 + s * 0.09, pw - s * 0.1, ph - s * 0.2);
        vertical(cr_, cy - ph / 2, cy + ph / 2, {0.4, 0.75, 1}, {0.1, 0.35, 0.8});
        cairo_fill(cr_);
        circle(cr_, cx, cy + ph / 2 - s * 0.05, s * 0.03);
        setRgb(cr_, {0.7, 0.7, 0.75});
        cairo_fill(cr_);
    } else if (name == "goddess") {
        goddess(cr_, w_, h_);
    } else if (name == "gift") {
        vertical(cr_, 0, h_, {0.55, 0.3, 0.75}, {0.25, 0.1, 0.4});
        roundRect(cr_, 1, 1, w_ - 2, h_ - 2, s * 0.1);
        cairo_fill(cr_);
        drawIcon(cr_, "gift", cx, cy - s * 0.06, s * 0.7);
        plainText(cr_, "EVENT", w_ * 0.15, h_ * 0.78, w_ * 0.7, h_ * 0.16, {1, 0.9, 0.4}, {0.3, 0.1, 0.3});
    } else {
        return fail("unknown picture '" + name + "'");
    }
    return true;
}

std::string Painter::run() {
    struct Entry {
        bool (Painter::*paint)();
        size_t maxArgs;  // a ':' inside a text shows up as a surplus argument
    };
    // The recipe words and the functions that draw them, with the most arguments each takes. A new
    // recipe needs a member function without parameters that gives bool and an entry here.
    static const std::map<std::string, Entry> kPainters = {
        {"clear", {&Painter::clear, 0}},
        {"dim", {&Painter::dim, 1}},
        {"bg", {&Painter::background, 1}},
        {"guide", {&Painter::guide, 1}},
        {"lamp", {&Painter::lamp, 2}},
        {"icon", {&Painter::icon, 1}},
        {"digits", {&Painter::digits, 2}},
        {"segments", {&Painter::segments, 1}},
        {"word", {&Painter::word, 3}},
        {"button", {&Painter::button, 3}},
        {"ibutton", {&Painter::ibutton, 4}},
        {"panel", {&Painter::panel, 2}},
        {"card", {&Painter::card, 1}},
        {"room", {&Painter::room, 3}},
        {"plate", {&Painter::plate, 2}},
        {"badge", {&Painter::badge, 2}},
        {"corner", {&Painter::corner, 2}},
        {"ribbon", {&Painter::ribbon, 2}},
        {"tab", {&Painter::tab, 1}},
        {"dot", {&Painter::dot, 2}},
        {"medal", {&Painter::medal, 2}},
        {"screen", {&Painter::screen, 1}},
        {"gloss", {&Painter::gloss, 0}},
        {"topbar", {&Painter::topbar, 0}},
        {"bottombar", {&Painter::bottombar, 0}},
        {"bar", {&Painter::bar, 1}},
        {"track", {&Painter::track, 0}},
        {"line", {&Painter::line, 1}},
        {"slot", {&Painter::slot, 1}},
        {"ring", {&Painter::ring, 1}},
        {"frame", {&Painter::frame, 1}},
        {"glow", {&Painter::glow, 1}},
        {"mask", {&Painter::mask, 1}},
        {"input", {&Painter::input, 0}},
        {"bubble", {&Painter::bubble, 0}},
        {"spinner", {&Painter::spinner, 0}},
        {"avatar", {&Painter::avatar, 2}},
        {"radio", {&Painter::radio, 1}},
        {"coinface", {&Painter::coinface, 1}},
        {"coins", {&Painter::coins, 1}},
        {"tree", {&Painter::treePic, 1}},
        {"effect", {&Painter::effect, 2}},
        {"days", {&Painter::days, 1}},
        {"rays", {&Painter::rays, 1}},
        {"sparkles", {&Painter::sparkles, 1}},
        {"dots", {&Painter::dots, 1}},
        {"lamplet", {&Painter::lamplet, 2}},
        {"bulbs", {&Painter::bulbs, 2}},
        {"pic", {&Painter::pic, 2}},
    };
    auto it = kPainters.find(r_.name);
    if (it == kPainters.end()) return "unknown picture recipe '" + r_.name + "'";
    // Checked before anything is drawn, because a surplus argument would otherwise be ignored and
    // a text holding a ':' would come out cut short.
    if (r_.args.size() > it->second.maxArgs)
        return r_.name + " takes at most " + std::to_string(it->second.maxArgs) + " arguments, got " +
               std::to_string(r_.args.size()) + " (no ':' inside texts)";
    // Calls the member function on this object. Where one gives false it has gone through fail(),
    // so error_ then holds a message and an empty return means success.
    return (this->*it->second.paint)() ? std::string() : error_;
}

}  // namespace

// Paints the recipe at the given size and returns an empty string, or a message on failure. rgba
// is written at the very end, so after an error it still holds what the caller had in it.
std::string paintPicture(const Recipe& recipe, int width, int height, std::vector<uint8_t>& rgba) {
    // The surface is declared before the context, so on every way out the context is destroyed
    // first and the surface it draws on after it.
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return "cannot create a picture surface";
    std::unique_ptr<cairo_t, void (*)(cairo_t*)> cr(cairo_create(surface.get()), cairo_destroy);
    // Fixed font rendering, so the pack does not depend on the machine's font settings.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr.get(), options);
    cairo_font_options_destroy(options);

    std::string error = Painter(cr.get(), width, height, recipe).run();
    // A cairo context remembers its first error and ignores later drawing calls, so one check
    // after painting covers them all. A message from the painter takes precedence.
    if (error.empty() && cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
        error = std::string("drawing failed: ") + cairo_status_to_string(cairo_status(cr.get()));
    if (!error.empty()) return error;

    // cairo may hold back drawing, so the surface must be flushed before its memory is read
    // directly.
    cairo_surface_flush(surface.get());
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    // Rows are found by the stride, which is counted in bytes and chosen by cairo, instead of
    // assuming width * 4.
    const int stride = cairo_image_surface_get_stride(surface.get());
    // Everything starts as zero, so the loop can skip fully transparent pixels, which also keeps
    // the division by their alpha from happening.
    rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            // Cairo keeps premultiplied ARGB in native words; files want straight RGBA.
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            uint8_t* out = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            if (a == 0) continue;
            for (int c = 0; c < 3; ++c) {
                // The shift is 16, 8 and 0 for c = 0, 1 and 2, which picks red, green and blue in
                // the order the output wants.
                uint32_t v = (p >> (16 - 8 * c)) & 0xff;
                // Undoes the premultiplication, and adding a / 2 rounds to the nearest value. With
                // alpha 128 a stored 64 becomes (64 * 255 + 64) / 128 = 128. The limit of 255
                // covers a channel stored larger than its alpha.
                out[c] = static_cast<uint8_t>(std::min<uint32_t>(255, (v * 255 + a / 2) / a));
            }
            out[3] = static_cast<uint8_t>(a);
        }
    }
    return {};
}

}  // namespace assetgen
