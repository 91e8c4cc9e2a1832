/*
 * Turns the text of a JSON sheet into the engine's 13 tables, or into one line of error. The text
 * is parsed into a tree first; the tree is then walked from the top object through the entries of
 * "tables" down to their weights, and the first problem met ends the walk. Problems travel up as
 * values with a line and a place, and the file's name is added only at the outermost step. The
 * tables are handed out after the whole walk has succeeded, so a caller does not get a half-filled
 * set.
 */
#include "app/slotmath/table_file.h"

#include <array>
#include <charconv>
#include <fstream>
#include <sstream>

#include "app/slotmath/json_value.h"

namespace slotmath {
namespace {

using Kind = JsonValue::Kind;

struct Problem {
    int line;
    std::string where, what;
};

// The one member of that name; a second one is a problem too.
const JsonValue* member(const JsonValue& object, std::string_view key, const std::string& where,
                        std::optional<Problem>& problem) {
    // nullptr stands for an absent member and for a repeated one, so the caller must look at
    // problem before it takes nullptr as absent. The scan goes on after a match to find a second
    // one, whose line is then reported.
    const JsonValue* found = nullptr;
    for (std::size_t k = 0; k < object.keys.size(); ++k) {
        if (object.keys[k] != key) continue;
        const JsonValue& value = object.items[k];
        if (found != nullptr) {
            problem = Problem{value.line, where, "\"" + std::string(key) + "\" is given twice"};
            return nullptr;
        }
        found = &value;
    }
    return found;
}

// The number must use up the whole text: of 3.0 the parse takes the 3 and stops at the point, so
// it is refused, as are -1, 13 and the string "3".
std::optional<int> selectorOf(const JsonValue& v) {
    int selector = -1;
    const auto [end, ec] = std::from_chars(v.text.data(), v.text.data() + v.text.size(), selector);
    if (v.kind != Kind::Number || ec != std::errc{} || end != v.text.data() + v.text.size() || selector < 0 ||
        selector >= CGameLogic::kTableCount)
        return std::nullopt;
    return selector;
}

// One table's weights; a problem names the weight.
std::optional<Problem> readWeights(const JsonValue& weights, const std::string& where,
                                   CGameLogic::Table& out) {
    if (weights.kind != Kind::Array) return Problem{weights.line, where, "is not an array of 22 numbers"};
    // Must come before the loop, which indexes the items by lamp up to out.size().
    if (weights.items.size() != out.size())
        return Problem{weights.line, where,
                       "has " + std::to_string(weights.items.size()) + " weights, not " +
                           std::to_string(out.size()) + " (one for each lamp)"};
    for (std::size_t lamp = 0; lamp < out.size(); ++lamp) {
        const JsonValue& w = weights.items[lamp];
        const std::string at = where + "[" + std::to_string(lamp) + "]";
        if (w.kind != Kind::Number) return Problem{w.line, at, "is not a number"};
        // Read straight to a float, as the table holds it: one rounding, not two.
        float value = 0;
        const auto [end, ec] = std::from_chars(w.text.data(), w.text.data() + w.text.size(), value);
        // 1e50 is a valid JSON number but too large for a float: from_chars reports that in ec and
        // leaves value at 0, which must not pass for a weight.
        if (ec != std::errc{} || end != w.text.data() + w.text.size())
            return Problem{w.line, at, w.text + " is outside the range of a float weight"};
        if (value < 0) return Problem{w.line, at, "is negative (" + w.text + ")"};
        out[lamp] = value;
    }
    // A single weight may be 0; a total of 0 means that no lamp could be drawn.
    if (CGameLogic::runningSums(out).total() == 0)
        return Problem{weights.line, where, "sum to 0: the draw would have nothing to weigh"};
    return std::nullopt;
}

std::optional<Problem> readTablesOf(const JsonValue& doc, par::Tables& out) {
    if (doc.kind != Kind::Object) return Problem{doc.line, "the file", "is not one JSON object"};
    std::optional<Problem> problem;
    const JsonValue* tables = member(doc, "tables", "the top object", problem);
    if (problem) return problem;
    if (tables == nullptr) return Problem{doc.line, "the top object", "has no member \"tables\""};
    if (tables->kind != Kind::Array) return Problem{tables->line, "tables", "is not an array"};

    std::array<int, CGameLogic::kTableCount> lineOf{};  // where each selector came, 0: not yet
    for (std::size_t k = 0; k < tables->items.size(); ++k) {
        const JsonValue& t = tables->items[k];
        const std::string where = "tables[" + std::to_string(k) + "]";
        if (t.kind != Kind::Object) return Problem{t.line, where, "is not an object"};
        const JsonValue* selector = member(t, "selector", where, problem);
        if (problem) return problem;
        if (selector == nullptr) return Problem{t.line, where, "has no \"selector\""};
        const auto s = selectorOf(*selector);
        if (!s)
            return Problem{selector->line, where + ".selector",
                           "must be a whole number from 0 to 12" +
                               (selector->kind == Kind::Number ? ", got " + selector->text : std::string())};
        // Caught before the weights are read, so a repeat cannot overwrite the table that came
        // first.
        if (lineOf[*s] != 0)
            return Problem{
                selector->line, where + ".selector",
                std::to_string(*s) + " is given twice (first on line " + std::to_string(lineOf[*s]) + ")"};
        lineOf[*s] = selector->line;
        const JsonValue* weights = member(t, "weights", where, problem);
        if (problem) return problem;
        if (weights == nullptr) return Problem{t.line, where, "has no \"weights\""};
        // The selector, not the position, picks the table, so entries may come in any order. An
        // entry at index 3 with selector 7 fills out[7], while a problem in it is still reported
        // under tables[3].
        if (auto bad = readWeights(*weights, where + ".weights", out[*s])) return bad;
    }
    for (int s = 0; s < CGameLogic::kTableCount; ++s) {
        // Repeats have ended the walk above, so passing here means exactly one entry for each
        // selector. A missing one has no line of its own, so the line of "tables" is given.
        if (lineOf[s] == 0)
            return Problem{tables->line, "tables", "has no table of selector " + std::to_string(s)};
    }
    return std::nullopt;
}

}  // namespace

std::optional<par::Tables> tablesFromJson(std::string_view text, const std::string& name,
                                          std::string& error) {
    JsonError why;
    const auto doc = parseJson(text, why);
    if (!doc) {
        error = name + ":" + std::to_string(why.line) + ": not JSON: " + why.what;
        return std::nullopt;
    }
    par::Tables tables{};
    if (const auto problem = readTablesOf(*doc, tables)) {
        error = name + ":" + std::to_string(problem->line) + ": " + problem->where + " " + problem->what;
        return std::nullopt;
    }
    return tables;
}

std::optional<par::Tables> readTables(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    // An empty file sets the fail bit of text, not of file, so it goes on to the parser as empty
    // text.
    if (file) text << file.rdbuf();
    if (!file || file.bad()) {
        error = "cannot read the tables file \"" + path + "\"";
        return std::nullopt;
    }
    return tablesFromJson(text.str(), path, error);
}

}  // namespace slotmath
