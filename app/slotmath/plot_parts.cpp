/*
 * Small cairo helpers for panels: label leaves the colour to its caller, while frame sets the
 * colour and line width on the context and leaves them set.
 */
#include "app/slotmath/plot_parts.h"

namespace slotmath {

void label(cairo_t* cr, double x, double y, const std::string& text, double size) {
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

void frame(cairo_t* cr, double x, double y, double w, double h) {
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_set_line_width(cr, 1);
    // Half a pixel in, a one-pixel stroke covers whole pixels and stays sharp.
    cairo_rectangle(cr, x + 0.5, y + 0.5, w, h);
    cairo_stroke(cr);
}

bool writePng(cairo_surface_t* surface, const std::string& path, std::string& error) {
    if (cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS) return true;
    error = "cannot write the picture to \"" + path + "\"";
    return false;
}

}  // namespace slotmath
