#pragma once
// The PAR sheet as slotmath prints it: text tables, one JSON object, or CSV
// rows of the table figures; and its picture.
#include <cstdio>
#include <string>

#include "app/slotmath/par_simulation.h"
#include "core/par_sheet.h"

namespace slotmath {

// With a simulation, its figures follow the sheet's (json: the member "simulation").
void printText(const par::Sheet& sheet, const parsim::Simulation* simulation, std::FILE* out);
void printJson(const par::Sheet& sheet, const parsim::Simulation* simulation, std::FILE* out);
void printCsv(const par::Sheet& sheet, const parsim::Simulation* simulation, std::FILE* out);

// The start's payout distribution and each table's lamp probabilities as a
// PNG; false with the reason in error when the file cannot be written.
bool writePlot(const par::Sheet& sheet, const std::string& path, std::string& error);

}  // namespace slotmath
