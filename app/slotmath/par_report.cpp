/*
 * Writes a computed sheet, and a simulation's figures when there are any, to the caller's stream
 * as nested JSON, CSV rows or aligned text. The three printers are independent of each other and
 * take their numbers from the sheet, except the bonus-run distribution, which the JSON and text
 * printers ask par::bonusRuns for. Small helpers write the groups of figures that recur. JSON is
 * streamed in call order, so each open needs its close with the matching bracket, in nesting
 * order.
 */
#include "app/slotmath/par_report.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "app/slotmath/json_writer.h"

namespace slotmath {

namespace {

using par::Sheet;

// Pairs of key and explanation, printed by both printJson and printText. The keys become member
// names of one JSON object, so they must differ, and the text pads them to 17 columns, so a longer
// one pushes its line out of alignment.
constexpr const char* kMethods[][2] = {
    {"lamp_probability",
     "exact: lrand48 values counted between the lamp ends of the draw's float arithmetic"},
    {"table_figures", "closed form over the 22 lamps"},
    {"bonus_runs", "exact: values counted through the bonus-run draw's arithmetic"},
    {"start", "exact enumeration of the start's runs: bonus runs convolved, redraws as a geometric sum"},
    {"double_up", "backward induction over the streak states 1-5"},
    {"jackpot", "closed form from the start's probabilities"},
    {"independence", "successive lrand48 values are taken as independent uniform draws"},
};

// Slots without a bet are listed too, as symbol=0, so the text has the same number of entries for
// each bet.
std::string betText(const Sheet& sheet) {
    std::string text;
    for (int k = 0; k < board::kSlotCount; ++k) {
        // The std::string around the symbol makes this a string concatenation; two plain char
        // pointers could not be added.
        text +=
            (k ? "," : "") + std::string(board::kBetSymbols[k].symbol) + "=" + std::to_string(sheet.bet[k]);
    }
    return text;
}

// Adds its members to whichever object is open, so the caller opens and closes it. Two calls
// inside one object would repeat the keys.
void jsonSpread(Json& j, const par::Spread& s) {
    j.value("return", s.mean);
    j.value("hit_frequency", s.hitFrequency);
    j.value("variance", s.variance);
    j.value("sd", s.sd);
    j.value("volatility_index", s.volatilityIndex);
}

// Opens and closes an object of its own, unlike jsonSpread. Inside an array the key is null, as
// for the entries of double_up_by_selector.
void jsonDoubleUp(Json& j, const char* key, const par::DoubleUp& d) {
    j.open(key, '{');
    j.array("selector_by_flip", d.selector);
    j.array("win_chance", d.winChance);
    j.array("flip_value", d.flipValue);
    j.value("all_five_value", d.allFiveValue);
    j.value("reach_five", d.reachFive);
    j.value("best_value", d.bestValue);
    j.value("best_flips", d.bestFlips);
    j.close('}');
}

// The order of the tests matters: the last line calls everything that is not kSmall "big", so
// chance and luck lamps have to be caught before it.
const char* lampKind(int lamp) {
    if (board::isChanceLamp(lamp)) return "chance";
    if (lamp == board::kLuckLamp) return "luck";
    return board::kLamps[lamp].kind == board::LampKind::kSmall ? "small" : "big";
}

// Figures, when present, take precedence over the named selector; printJson makes the same choice.
std::string playerText(const par::Player& p) {
    if (!p.figures) return "named selector " + std::to_string(p.selector);
    const auto& f = *p.figures;
    return "figures D=" + std::to_string(f.diamonds) + " P=" + std::to_string(f.bought) +
           " G=" + std::to_string(f.coins) + " N=" + std::to_string(f.runs);
}

}  // namespace

void printJson(const Sheet& sheet, const parsim::Simulation* simulation, std::FILE* out) {
    Json j(out);
    // A null key marks a value without a name: the outermost object here, and array elements
    // further down.
    j.open(nullptr, '{');
    j.open("bet", '{');
    for (int k = 0; k < board::kSlotCount; ++k) j.value(board::kBetSymbols[k].symbol, sheet.bet[k]);
    j.close('}');
    j.value("units_bet", par::unitsBet(sheet.bet));

    j.open("tables", '[');
    for (const auto& t : sheet.tables) {
        j.open(nullptr, '{');
        j.value("selector", t.selector);
        j.text("name", par::kTableNames[t.selector]);
        // The weights are looked up by the table's own selector, not by its position in the loop,
        // so name, weights and counts stay together whatever the order of sheet.tables.
        j.array("weights", sheet.odds.weights[t.selector]);
        j.array("lamp_count", t.lampCount);
        // The raw counts go out beside the shares, so a reader can work from whole numbers. With
        // 2^31 values in all, a count of 2^27 gives 2^27 / 2^31 = 0.0625.
        std::array<double, board::kLampCount> p{};
        for (int lamp = 0; lamp < board::kLampCount; ++lamp)
            p[lamp] = static_cast<double>(t.lampCount[lamp]) / static_cast<double>(par::kValues);
        j.array("lamp_probability", p);
        jsonSpread(j, t.payout);
        j.close('}');
    }
    j.close(']');

    const auto& s = sheet.start;
    j.open("machine", '{');
    j.open("player", '{');
    // The player object holds either "figures" or "selector", not both, so a reader has to check
    // which one is there.
    if (sheet.player.figures) {
        const auto& f = *sheet.player.figures;
        j.array("figures", std::array<int, 4>{f.diamonds, f.bought, f.coins, f.runs});
    } else {
        j.value("selector", sheet.player.selector);
    }
    j.value("stake", sheet.player.stake);
    j.close('}');

    j.open("start", '{');
    j.value("selector", s.selector);
    j.value("jackpot_selector", s.jackpotSelector);
    j.open("stop_share", '{');
    j.value("plain", s.plainShare);
    j.value("chance", s.chanceShare);
    j.value("luck", s.luckShare);
    j.close('}');
    jsonSpread(j, s.payout);
    j.open("return_parts", '{');
    j.value("own_stop", s.plainReturn);
    j.value("bonus_runs", s.bonusReturn);
    j.value("jackpot_run", s.jackpotRunReturn);
    j.close('}');
    j.value("big_win", s.bigWin);
    j.value("return_with_double_up", s.returnWithDoubleUp);
    j.value("diamonds", s.diamonds);
    j.value("jackpot_prize", s.jackpotPrize);
    j.value("jackpot_run_on_chance", s.jackpotRunOnChance);
    j.value("bonus_run_on_special", s.bonusRunOnSpecial);
    jsonDoubleUp(j, "double_up", s.doubleUpAtStart);
    jsonDoubleUp(j, "double_up_after_luck", s.doubleUpAfterLuck);
    j.open("payout_distribution", '[');
    // Each point is a two-element array of payout and probability rather than a member keyed by
    // payout, which keeps the payout a number and the points in the distribution's order.
    for (const auto& [x, p] : s.distribution) {
        j.open(nullptr, '[');
        j.value(nullptr, x);
        j.value(nullptr, p);
        j.close(']');
    }
    j.close(']');
    j.close('}');

    // printText makes the same call with the same arguments; change both together, or the two
    // formats will show different distributions.
    const par::BonusRuns runs = par::bonusRuns(false, false);
    j.open("bonus_runs", '{');
    // Element 0 is left out, so positions shift by one: the first number in the JSON array belongs
    // to one bonus run, the second to two.
    j.array("count", std::vector<double>(runs.count.begin() + 1, runs.count.end()));
    j.value("mean", runs.mean);
    j.close('}');

    j.open("prop", '{');
    // The pairs point into the sheet instead of copying each Spread, which is fine because the
    // sheet outlives the loop.
    const std::pair<const char*, const par::Spread*> props[] = {
        {"first_use", &sheet.prop.firstUse},
        {"charged", &sheet.prop.charged},
        {"last_charge", &sheet.prop.lastCharge},
    };
    for (const auto& [key, spread] : props) {
        j.open(key, '{');
        jsonSpread(j, *spread);
        j.close('}');
    }
    j.value("full_charge_return", sheet.prop.fullChargeReturn);
    j.close('}');

    j.open("double_up_by_selector", '[');
    for (const auto& d : sheet.doubleUpBySelector) jsonDoubleUp(j, nullptr, d);
    j.close(']');

    j.open("jackpot", '{');
    j.value("drain_luck", s.drainLuck);
    j.value("drain_all_five", s.drainAllFive);
    j.value("growth", s.jackpotGrowth);
    j.close('}');

    j.open("methods", '{');
    for (const auto& [key, how] : kMethods) j.text(key, how);
    j.close('}');
    // Closes "machine", opened before the player, so "simulation" becomes its sibling in the
    // outermost object and not a part of it.
    j.close('}');
    if (simulation != nullptr) {
        j.open("simulation", '{');
        j.value("starts", simulation->starts);
        // The cast gives the seed one width, whatever size long has on the platform.
        j.value("seed", static_cast<std::int64_t>(simulation->seed));
        // Seed and chunk number together select a random stream, so a run can be repeated only
        // with the same chunk size as well as the same seed and number of starts.
        j.value("chunk_starts", parsim::kChunkStarts);
        j.text("confidence", "95 %");
        // Each figure becomes a member next to starts, seed, chunk_starts and confidence, so no
        // figure may use one of those as its key.
        for (const auto& f : simulation->figures) {
            j.open(f.key, '{');
            j.value("exact", f.exact);
            j.value("simulated", f.simulated);
            j.array("interval", std::array<double, 2>{f.low, f.high});
            j.value("z", f.z);
            j.boolean("agrees", f.agrees());
            j.close('}');
        }
        j.close('}');
    }
    j.close('}');
    std::fputc('\n', out);
}

// The header and the rows are written separately and must keep the same column order: seven table
// columns, then one for each lamp.
void printCsv(const Sheet& sheet, const parsim::Simulation* simulation, std::FILE* out) {
    std::fprintf(out, "selector,name,return,hit_frequency,variance,sd,volatility_index");
    for (int lamp = 0; lamp < board::kLampCount; ++lamp) std::fprintf(out, ",lamp_%d", lamp);
    std::fprintf(out, "\n");
    for (const auto& t : sheet.tables) {
        // Fields are written without quotes, so a table name must not contain a comma. The strings
        // from number last until the whole fprintf call is done, which keeps their c_str pointers
        // valid.
        std::fprintf(out, "%d,%s,%s,%s,%s,%s,%s", t.selector, par::kTableNames[t.selector],
                     number(t.payout.mean).c_str(), number(t.payout.hitFrequency).c_str(),
                     number(t.payout.variance).c_str(), number(t.payout.sd).c_str(),
                     number(t.payout.volatilityIndex).c_str());
        for (const auto count : t.lampCount)
            std::fprintf(out, ",%s",
                         number(static_cast<double>(count) / static_cast<double>(par::kValues)).c_str());
        std::fprintf(out, "\n");
    }
    // Without a simulation the output stays a single table that any CSV reader can take whole.
    if (simulation == nullptr) return;
    // A second table after a blank line: the simulated figures.
    std::fprintf(out, "\nfigure,exact,simulated,low_95,high_95,agrees\n");
    for (const auto& f : simulation->figures) {
        std::fprintf(out, "%s,%s,%s,%s,%s,%d\n", f.key, number(f.exact).c_str(), number(f.simulated).c_str(),
                     number(f.low).c_str(), number(f.high).c_str(), f.agrees() ? 1 : 0);
    }
}

void printText(const Sheet& sheet, const parsim::Simulation* simulation, std::FILE* out) {
    const auto& s = sheet.start;
    std::fprintf(out, "PAR sheet, bet %s (%lld units); %s, stake %d\n\n", betText(sheet).c_str(),
                 static_cast<long long>(par::unitsBet(sheet.bet)), playerText(sheet.player).c_str(),
                 sheet.player.stake);

    std::fprintf(out, "Tables: one run, plain lamps only (chance and luck lamps pay 0), per unit bet\n");
    std::fprintf(out, "%3s  %-16s %10s %10s %10s %10s %10s\n", "sel", "table", "return", "hit freq",
                 "variance", "sd", "vol index");
    for (const auto& t : sheet.tables) {
        std::fprintf(out, "%3d  %-16s %10.6f %10.6f %10.4f %10.4f %10.4f\n", t.selector,
                     par::kTableNames[t.selector], t.payout.mean, t.payout.hitFrequency, t.payout.variance,
                     t.payout.sd, t.payout.volatilityIndex);
    }

    // The widths here match the rows below: the selector headings take 9 columns, as does a share
    // such as 0.0625000 printed with %9.7f.
    std::fprintf(out, "\nLamp probabilities: share of the 2^31 lrand48 values, by selector\n%4s %-6s", "lamp",
                 "kind");
    for (const auto& t : sheet.tables) std::fprintf(out, " %9d", t.selector);
    std::fprintf(out, "\n");
    for (int lamp = 0; lamp < board::kLampCount; ++lamp) {
        std::fprintf(out, "%4d %-6s", lamp, lampKind(lamp));
        for (const auto& t : sheet.tables)
            std::fprintf(out, " %9.7f",
                         static_cast<double>(t.lampCount[lamp]) / static_cast<double>(par::kValues));
        std::fprintf(out, "\n");
    }

    std::fprintf(out, "\nOne paid start (selector %d; the jackpot run's %d), per unit bet\n", s.selector,
                 s.jackpotSelector);
    // Nine significant digits suit shares and prizes alike: a tiny value keeps its digits by
    // changing to an exponent, so 0.000012345 prints as 1.2345e-05. The jackpot section below uses
    // the same lambda.
    auto row = [&](const char* label, double v) { std::fprintf(out, "  %-52s %14.9g\n", label, v); };
    row("stop on a plain lamp", s.plainShare);
    row("stop on a chance lamp", s.chanceShare);
    row("stop on the luck lamp", s.luckShare);
    row("return", s.payout.mean);
    row("  from the start's own stop", s.plainReturn);
    row("  from the bonus runs of a chance lamp", s.bonusReturn);
    row("  from the luck lamp's jackpot run", s.jackpotRunReturn);
    row("hit frequency", s.payout.hitFrequency);
    row("variance", s.payout.variance);
    row("sd", s.payout.sd);
    row("volatility index (1.645 sd)", s.payout.volatilityIndex);
    row("big win: double-up offered", s.bigWin);
    row("return with the double-up's best rule", s.returnWithDoubleUp);
    row("diamonds of the luck lamp", s.diamonds);
    row("jackpot prize (luck lamp twice)", s.jackpotPrize);
    row("jackpot run on a chance lamp after 6 redraws", s.jackpotRunOnChance);
    row("bonus run on a special lamp after 6 redraws", s.bonusRunOnSpecial);

    const par::BonusRuns runs = par::bonusRuns(false, false);
    std::fprintf(out, "\nBonus runs of a chance lamp:");
    // Starts at 1, like the JSON array, and needs count to reach index 5.
    for (int k = 1; k <= 5; ++k) std::fprintf(out, "  %d: %.9f", k, runs.count[k]);
    std::fprintf(out, "  mean %.9f\n", runs.mean);

    std::fprintf(out, "\nProp runs, per unit bet     return   hit freq         sd\n");
    const std::pair<const char*, const par::Spread*> props[] = {
        {"free first use (5 runs)", &sheet.prop.firstUse},
        {"a charge left (4-5 runs)", &sheet.prop.charged},
        {"the last charge", &sheet.prop.lastCharge},
    };
    for (const auto& [label, p] : props)
        std::fprintf(out, "  %-24s %9.6f %10.6f %10.4f\n", label, p->mean, p->hitFrequency, p->sd);
    std::fprintf(out, "  %-24s %9.6f\n", "a full charge, per run", sheet.prop.fullChargeReturn);

    std::fprintf(
        out,
        "\nDouble-up: chance of a right guess by flip; values are expected multiples of the held win\n"
        "%3s %8s %8s %8s %8s %8s %10s %10s %8s %5s\n",
        "sel", "flip 1", "flip 2", "flip 3", "flip 4", "flip 5", "all five", "reach 5", "best", "flips");
    // A row is named by the selector of its first flip. The heading has five flip columns, so
    // winChance must hold five values for the later columns to line up.
    for (const auto& d : sheet.doubleUpBySelector) {
        std::fprintf(out, "%3d", d.selector[0]);
        for (const double p : d.winChance) std::fprintf(out, " %8.6f", p);
        std::fprintf(out, " %10.6f %10.6f %8.6f %5d\n", d.allFiveValue, d.reachFive, d.bestValue,
                     d.bestFlips);
    }

    std::fprintf(out, "\nRoom jackpot, per start\n");
    row("drain by the luck lamp, share of the pool", s.drainLuck);
    row("drain with every big win gambled to five", s.drainAllFive);
    row("growth, coins per coin bet", s.jackpotGrowth);

    std::fprintf(out, "\nMethods\n");
    for (const auto& [key, how] : kMethods) std::fprintf(out, "  %-17s %s\n", key, how);

    if (simulation == nullptr) return;
    // The empty strings fill the heading cells above the labels and the verdicts, and the doubled
    // percent sign prints as one.
    std::fprintf(out,
                 "\nSimulation: %lld paid starts through the machine model, seed %ld; per unit bet, 95 %% "
                 "interval\n  %-40s %12s %12s %12s %12s %s\n",
                 static_cast<long long>(simulation->starts), simulation->seed, "", "exact", "simulated",
                 "low", "high", "");
    for (const auto& f : simulation->figures) {
        // The upper-case OUT makes a figure that fails agrees() stand out in the column.
        std::fprintf(out, "  %-40s %12.7f %12.7f %12.7f %12.7f %s\n", f.label, f.exact, f.simulated, f.low,
                     f.high, f.agrees() ? "in" : "OUT");
    }
}

}  // namespace slotmath
