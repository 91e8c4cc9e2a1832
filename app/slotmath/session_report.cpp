/*
 * Prints one session report in three formats. rows builds the list of figures once, with keys,
 * labels, intervals and exact values, and the three printers walk that list, so a figure added
 * there shows up in text, JSON and CSV alike. The printers add what is particular to them: the
 * settings in text and JSON, the survival curve in JSON and CSV. The report holds references to
 * settings, summary and exact result, so those must outlive it.
 */
#include "app/slotmath/session_report.h"

#include <cmath>
#include <vector>

#include "app/slotmath/json_writer.h"

namespace slotmath {
namespace {

using session::Estimate;

// One printed figure: simulated with its interval, and exact where the chain gives it.
struct Row {
    // The key names the figure in JSON and CSV, the label in the text table.
    std::string key, label;
    Estimate simulated;
    std::optional<double> exact;
};

// Gives a quantile the shape of the other figures, so that one Row type holds both.
Estimate of(const Quantile& q) {
    return {q.value, q.interval};
}

std::string percent(double p) {
    // Rounded, not cut off: 0.29 * 100 is slightly below 29 in floating point, and a plain cast
    // would print 28.
    return std::to_string(std::lround(p * 100));
}

std::vector<Row> rows(const SessionReport& r) {
    const auto& s = r.summary;
    const auto* e = r.exact ? &*r.exact : nullptr;
    // Arguments are evaluated before the call, so callers must test e themselves before reading
    // through it. The 0 they pass without a chain is dropped here and the row's exact value stays
    // empty.
    auto exact = [&](double v) { return e ? std::optional<double>(v) : std::nullopt; };
    std::vector<Row> out;
    // Without a stop no session can reach one, so the row is left out entirely and readers of the
    // JSON or CSV must not count on its key.
    if (r.settings.stopAt) {
        out.push_back({"reach", "reach " + std::to_string(*r.settings.stopAt) + " coins", s.reached,
                       exact(e ? e->reached : 0)});
    }
    out.push_back({"start_limit", "play to the limit of " + std::to_string(r.settings.startLimit) + " starts",
                   s.limit, exact(e ? e->limit : 0)});
    // The number of starts goes into both names: a limit of 100 would give bust_within_100.
    for (std::size_t b = 0; b < session::kBustWithin.size(); ++b) {
        const std::string n = std::to_string(session::kBustWithin[b]);
        out.push_back({"bust_within_" + n, "bust within " + n + " starts", s.bustWithin[b],
                       exact(e ? e->bustWithin[b] : 0)});
    }
    out.push_back({"mean_starts", "session length, mean starts", s.meanStarts, exact(e ? e->meanStarts : 0)});
    for (std::size_t q = 0; q < session::kLengthQuantiles.size(); ++q) {
        const double p = session::kLengthQuantiles[q];
        // Comparing with 0.5 is exact, since a double holds 0.5 without rounding. Other quantiles
        // are named by their percentage, so 0.25 becomes starts_q25; two that round to the same
        // percentage would share a key.
        out.push_back({p == 0.5 ? "starts_median" : "starts_q" + percent(p),
                       "session length, " + (p == 0.5 ? std::string("median") : percent(p) + " % quantile"),
                       of(s.length[q]), exact(e ? e->length[q] : 0)});
    }
    for (std::size_t q = 0; q < session::kBalanceQuantiles.size(); ++q) {
        const double p = session::kBalanceQuantiles[q];
        out.push_back({p == 0.5 ? "end_balance_median" : "end_balance_q" + percent(p),
                       "end balance, " + (p == 0.5 ? std::string("median") : percent(p) + " % quantile"),
                       of(s.endBalance[q]), exact(e ? e->endBalance[q] : 0)});
    }
    out.push_back({"change_per_start", "change of balance per start, coins", s.changePerStart,
                   exact(e ? e->changePerStart : 0)});
    return out;
}

std::string betText(const board::Units& bet) {
    std::string text;
    for (int k = 0; k < board::kSlotCount; ++k) {
        // Symbols without a bet are skipped, so a bet on two of them reads like A=2,B=1 and an
        // empty bet gives an empty text.
        if (bet[k] == 0) continue;
        text += (text.empty() ? "" : ",") + std::string(board::kBetSymbols[k].symbol) + "=" +
                std::to_string(bet[k]);
    }
    return text;
}

std::string tablesText(const session::Settings& s) {
    return s.selector ? "table " + std::to_string(*s.selector) + " named for every draw and flip"
                      : "the player's figures select them as they change (a new player: no diamonds, "
                        "nothing bought)";
}

}  // namespace

void printSessionText(const SessionReport& r, std::FILE* out) {
    const auto& s = r.settings;
    // The strings built in the arguments live until the call returns, so their c_str pointers stay
    // valid while it prints.
    std::fprintf(out,
                 "Sessions: %lld players with %lld coins, bet %s (%lld coins a start), stake %d, seed %ld\n"
                 "  each plays until the bet cannot be paid again (bust)%s, at most %lld starts\n"
                 "  double-up: %s; purchase offers declined, prop never switched on\n"
                 "  tables: %s\n\n",
                 static_cast<long long>(r.summary.sessions), static_cast<long long>(s.coins),
                 betText(s.bet).c_str(), static_cast<long long>(s.cost()), s.stake, s.seed,
                 s.stopAt ? (", or reaches " + std::to_string(*s.stopAt) + " coins").c_str() : "",
                 static_cast<long long>(s.startLimit), s.doubleUp.text().c_str(), tablesText(s).c_str());
    // The widths repeat those of the rows below and must change together with them.
    std::fprintf(out, "  %-40s %14s %14s %14s %14s\n", "", "simulated", "95 % low", "95 % high", "exact");
    for (const Row& row : rows(r)) {
        std::fprintf(out, "  %-40s %14.6g %14.6g %14.6g", row.label.c_str(), row.simulated.value,
                     row.simulated.interval.low, row.simulated.interval.high);
        // Without an exact value the last column stays blank, which sets it apart from an exact 0.
        if (row.exact) std::fprintf(out, " %14.6g", *row.exact);
        std::fprintf(out, "\n");
    }
    if (r.exact) {
        std::fprintf(out, "\nExact: a Markov chain on %lld balances between bust and the stop\n",
                     static_cast<long long>(r.exact->states));
    } else {
        std::fprintf(out, "\nExact: not worked out: %s\n", r.whyNotExact.c_str());
    }
}

void printSessionJson(const SessionReport& r, std::FILE* out) {
    const auto& s = r.settings;
    // The calls to open and close have to pair up with matching brackets, down to the outermost
    // object.
    Json j(out);
    j.open(nullptr, '{');
    j.open("settings", '{');
    j.value("coins", s.coins);
    j.value("stake", s.stake);
    j.open("bet", '{');
    // Unlike the text form, this lists symbols with a bet of 0 as well, so the object has the same
    // keys for any bet.
    for (int k = 0; k < board::kSlotCount; ++k) j.value(board::kBetSymbols[k].symbol, s.bet[k]);
    j.close('}');
    j.value("units_bet", par::unitsBet(s.bet));
    // An unset stop is left out and not written as null or 0; the selector below is treated
    // likewise.
    if (s.stopAt) j.value("stop_at", *s.stopAt);
    j.value("start_limit", s.startLimit);
    j.value("sessions", r.summary.sessions);
    j.value("seed", static_cast<std::int64_t>(s.seed));
    if (s.selector) j.value("selector", *s.selector);
    j.text("double_up", s.doubleUp.text());
    j.close('}');
    j.open("figures", '{');
    for (const Row& row : rows(r)) {
        j.open(row.key.c_str(), '{');
        j.value("simulated", row.simulated.value);
        j.array("interval", std::array<double, 2>{row.simulated.interval.low, row.simulated.interval.high});
        if (row.exact) j.value("exact", *row.exact);
        j.close('}');
    }
    j.close('}');
    j.open("exact", '{');
    // Tells a reader which of the two fields follows: the chain's size or the reason there is
    // none.
    j.boolean("computed", r.exact.has_value());
    if (r.exact) {
        j.value("states", r.exact->states);
    } else {
        j.text("why_not", r.whyNotExact);
    }
    j.close('}');
    j.open("survival", '{');
    // The arrays are indexed by start, from 0. They can differ in length, because the simulated
    // one ends with the longest session and the exact one runs to the start limit.
    j.array("simulated", r.summary.survival);
    if (r.exact) j.array("exact", r.exact->survival);
    j.close('}');
    j.close('}');
    std::fputc('\n', out);
}

void printSessionCsv(const SessionReport& r, std::FILE* out) {
    std::fprintf(out, "figure,simulated,low_95,high_95,exact\n");
    for (const Row& row : rows(r)) {
        // Without an exact value the last field is empty, but its comma stays and the row keeps
        // five fields.
        std::fprintf(out, "%s,%s,%s,%s,%s\n", row.key.c_str(), number(row.simulated.value).c_str(),
                     number(row.simulated.interval.low).c_str(), number(row.simulated.interval.high).c_str(),
                     row.exact ? number(*row.exact).c_str() : "");
    }
    // A second table after a blank line: the share not bust after each start.
    std::fprintf(out, "\nstarts,survival,survival_exact\n");
    const auto& simulated = r.summary.survival;
    // The simulated curve sets the number of rows; exact values beyond the longest simulated
    // session are not printed.
    for (std::size_t t = 0; t < simulated.size(); ++t) {
        // Tested on each row, as the exact curve may be absent or shorter.
        const bool exact = r.exact && t < r.exact->survival.size();
        std::fprintf(out, "%zu,%s,%s\n", t, number(simulated[t]).c_str(),
                     exact ? number(r.exact->survival[t]).c_str() : "");
    }
}

}  // namespace slotmath
