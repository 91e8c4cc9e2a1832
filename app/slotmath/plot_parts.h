#pragma once
// The pieces both of slotmath's pictures draw with.
#include <cairo.h>

#include <string>

namespace slotmath {

// Dark text with its baseline at (x, y).
void label(cairo_t* cr, double x, double y, const std::string& text, double size = 12);
// A panel's thin border.
void frame(cairo_t* cr, double x, double y, double w, double h);
// Writes the surface as a PNG; false with the reason in error.
bool writePng(cairo_surface_t* surface, const std::string& path, std::string& error);

}  // namespace slotmath
