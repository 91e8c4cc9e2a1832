#pragma once
// The outcome engine's 13 tables read back from a sheet in JSON, as
// `slotmath par --format json` writes it: of each entry of "tables" only its
// "selector" and its 22 "weights" are read, everything else is left alone.
#include <optional>
#include <string>
#include <string_view>

#include "core/par_sheet.h"

namespace slotmath {

// The tables of a file's text; on bad text nothing, and one line in error
// naming the file's line and the member: "NAME:LINE: tables[3].weights[5]: ...".
std::optional<par::Tables> tablesFromJson(std::string_view text, const std::string& name, std::string& error);
// The same from a file; a file that cannot be read is an error too.
std::optional<par::Tables> readTables(const std::string& path, std::string& error);

}  // namespace slotmath
