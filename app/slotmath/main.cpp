// slotmath: replays the outcome engine's draws from a seed, exactly as the game
// would draw them, so a reported result can be reproduced and checked.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/slotmath/par_report.h"
#include "app/slotmath/par_simulation.h"
#include "app/slotmath/session_exact.h"
#include "app/slotmath/session_report.h"
#include "app/slotmath/session_simulation.h"
#include "app/slotmath/table_file.h"
#include "core/game_logic.h"
#include "core/par_sheet.h"

namespace {

// --help prints this to stdout, and fail prints it to stderr after its message. The ranges and
// defaults named here are written again in the code that parses the options, so a change to one
// needs the same change in the other.
constexpr const char* kUsage = R"(usage:
  slotmath select D P G N
  slotmath draw --seed S --figures D,P,G,N [--bonus] [--prop] [--count K]
  slotmath bonus --seed S [--first-prop] [--prop-on] [--count K]
  slotmath coin --seed S --face F --streak N --figures D,P,G,N [--count K]
  slotmath par [--format text|json|csv] [--bet LAYOUT] [--figures D,P,G,N | --selector K]
               [--stake S] [--tables FILE.json] [--plot FILE.png] [--simulate N [--seed S] [--threads T]]
  slotmath session --coins N [--stake S] [--bet LAYOUT] [--stop-at M] [--max-starts L]
                   [--double-up take|best|K] [--selector K] [--tables FILE.json] [--sessions K]
                   [--seed S] [--threads T] [--format text|json|csv] [--plot FILE.png]
  slotmath --help

select, draw, bonus and coin print one line of K results (default 1), separated by blanks.

--seed S       srand48(S) once; every draw then follows in the game's order
--figures      the player's figures, integers, negative allowed:
                 D  diamond balance (Game::diamond_number)
                 P  coins ever bought (profile "PayMoneyTotal")
                 G  coin balance (Game::mygoldnumber)
                 N  runs since the last purchase (wallet "PlayTimes")
select         CGameLogic::Pselcondition(D, P, G, N): the table selector 0-10
draw           CGameLogic::MonteCarloPsel(D, P, G, N, bonus, prop): stop lamps 0-21
  --bonus        bonus = true: the bonus-run table
  --prop         prop = true: the Lucky Goddess table (the prop's first use)
bonus          CGameLogic::ShootMonteCarlo(firstProp, propOn): -1 or 1-5 bonus runs
  --first-prop   firstProp = true: the prop's first use
  --prop-on      propOn = true: the prop is in use ("isGameToolUseing")
coin           CGameLogic::PirateCoin(F, D, P, G, streak, N): coin faces 0 or 1
  --face F       the face the player picked, 0 or 1
  --streak N     the number of this flip in the streak, 1 for the first
par            the PAR sheet: exact chances and returns of the 13 tables and of a paid start
  --format F     text tables (default), json (one object) or csv (one row a table)
  --bet LAYOUT   units per symbol, e.g. apple=3,bar=1 (symbols: bar, 777, stars,
                 watermelon, bell, mango, orange, apple); default one unit on each
  --figures      the player's figures at the start (default 0,0,0,0, a new player):
                 every draw's table follows them and the diamonds the start adds
  --selector K   a named table 0-10 for every draw instead of figures
  --stake S      1 (stand-alone, default), 10 or 100: diamonds of the luck lamp and the double-up
  --tables FILE  the sheet of a machine with other tables: a JSON file as --format json
                 writes it, of which each table's "selector" and 22 "weights" are read
  --plot FILE    also draw the payout distribution and the lamp probabilities as a PNG
  --simulate N   also play N paid starts through the machine model and print the
                 simulated figures beside the exact ones, with their 95 % interval
  --seed S       the simulation's seed (default 1): the same seed and N give the
                 same figures on any number of threads
  --threads T    threads of the simulation, 1 to 256 (default: the machine's cores)
session        players with N coins play paid starts through the machine model until
               they cannot pay the bet again (bust), reach M coins, or have played L starts;
               prints the chance to reach M, to bust within 50, 100 and 500 starts, the
               session length and the end balance, each with its 95 % interval, and beside
               them the exact Markov chain's figures where it is small (a named table, a stop)
  --coins N      the bankroll, at least one start of the bet
  --stake S      1 (default), 10 or 100 coins a unit; the stand-alone machine, no room pool
  --bet LAYOUT   as for par, at most 999 units a symbol; default one unit on each
  --stop-at M    the player stops on reaching M coins (above N)
  --max-starts L the start limit, 1 to 10^7 (default 10000)
  --double-up R  a held big win: take (default) at once; best, the sheet's best rule for
                 the table at the offer; or K, flip until K right guesses (1-5), then take
  --selector K   a named table 0-10 for every draw and flip, instead of the figures the
                 machine passes (a new player's, as they change)
  --tables FILE  the machine draws from a tables file, as for par
  --sessions K   players, 1 to 10^7 (default 10000)
  --seed S       the seed (default 1): session k draws from stream k, so the figures are
                 the same on any number of threads
  --threads T    threads, 1 to 256 (default: the machine's cores)
  --format F     text (default), json (one object) or csv (figures, then the survival curve)
  --plot FILE    also draw the survival curve and the end balances as a PNG
See docs/par.md for what each figure means.
)";

// Status 2 stands for bad input, while the commands return 1 when the work itself fails. As this
// never returns, callers can use a checked value right after the test, and functions with a result
// may end in a call to it.
[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "slotmath: %s\n%s", message.c_str(), kUsage);
    std::exit(2);
}

// An option may be given once.
void takeOnce(std::vector<std::string_view>& seen, std::string_view name) {
    for (const auto s : seen) {
        if (s == name) fail(std::string(name) + " given twice");
    }
    // The views point into argv, which lives as long as the program, so no copies are needed.
    seen.push_back(name);
}

// Takes the whole text or nothing. from_chars stops at the first character that does not fit, so
// "12x" leaves end short of the text's end and is refused; "+5" and " 5" are refused too, since it
// skips neither a plus sign nor blanks. A number too large for T sets ec instead of wrapping, so
// the type the caller picks is the first range check.
template <typename T>
T parseNumber(std::string_view text, const char* what) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) {
        fail(std::string(what) + " must be an integer in range, got \"" + std::string(text) + "\"");
    }
    return value;
}

// The fields stand in the order D,P,G,N of the command line. parseFigures fills them by position,
// and as all four are int, a changed order would compile and swap them silently.
struct Figures {
    int diamonds = 0;
    int bought = 0;
    int coins = 0;
    int runs = 0;
};

Figures parseFigures(std::string_view text) {
    std::vector<int> values;
    for (;;) {
        // At the last number comma is npos, and substr(0, npos) takes all that is left. An empty
        // piece, as in "1,,2,3" or after a trailing comma, is refused by parseNumber.
        const auto comma = text.find(',');
        values.push_back(parseNumber<int>(text.substr(0, comma), "each figure"));
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    // The count is checked only once all pieces have been read, so "1,2,x" complains about the x
    // and "1,2,3" about the count.
    if (values.size() != 4) fail("--figures takes four numbers D,P,G,N");
    return {values[0], values[1], values[2], values[3]};
}

// The optionals keep "not given" apart from a given 0, which is a valid seed, face or figure. The
// flags need no such difference, so they are plain bools.
struct Options {
    std::optional<long> seed;
    std::optional<Figures> figures;
    std::optional<int> face;
    std::optional<int> streak;
    std::optional<long> count;
    bool bonus = false;
    bool prop = false;
    bool firstProp = false;
    bool propOn = false;
};

// Parses the options after the command; allowed lists the ones it takes.
Options parseOptions(int argc, char** argv, const std::vector<std::string_view>& allowed) {
    Options o;
    std::vector<std::string_view> seen;
    // argv[0] is the program and argv[1] the command, so options begin at 2.
    for (int i = 2; i < argc; ++i) {
        const std::string_view name = argv[i];
        bool known = false;
        for (const auto a : allowed) known = known || a == name;
        if (!known) fail("unexpected argument \"" + std::string(name) + "\" for " + argv[1]);
        takeOnce(seen, name);

        // Moves i on to the value, so that the loop's own ++i then lands on the next option name.
        // Only options with a value may call it, and only once, or they would swallow the next
        // option. The value is taken whatever it looks like, so a negative number is not mistaken
        // for an option.
        auto value = [&]() -> std::string_view {
            if (i + 1 >= argc) fail(std::string(name) + " needs a value");
            return argv[++i];
        };
        if (name == "--seed") {
            o.seed = parseNumber<long>(value(), "--seed");
        } else if (name == "--figures") {
            o.figures = parseFigures(value());
        } else if (name == "--face") {
            o.face = parseNumber<int>(value(), "--face");
            if (*o.face != 0 && *o.face != 1) fail("--face must be 0 or 1");
        } else if (name == "--streak") {
            o.streak = parseNumber<int>(value(), "--streak");
            if (*o.streak < 1) fail("--streak must be 1 or more");
        } else if (name == "--count") {
            o.count = parseNumber<long>(value(), "--count");
            if (*o.count < 1) fail("--count must be 1 or more");
        } else if (name == "--bonus") {
            o.bonus = true;
        } else if (name == "--prop") {
            o.prop = true;
        } else if (name == "--first-prop") {
            o.firstProp = true;
        } else if (name == "--prop-on") {
            o.propOn = true;
        }
    }
    // Each command that comes through here replays draws, and a replay means nothing without its
    // seed, so there is no default.
    if (!o.seed) fail(std::string(argv[1]) + " needs --seed S");
    return o;
}

template <typename T>
const T& required(const std::optional<T>& value, const char* option, const char* command) {
    // The reference returned points into the caller's optional, so it must not outlive the Options
    // it came from.
    if (!value) fail(std::string(command) + " needs " + option);
    return *value;
}

// Seeds once, then prints count results of draw() on one line.
template <typename Draw>
int printDraws(const Options& o, Draw draw) {
    // Seeding stays outside the loop: the K results are successive draws of one sequence, and
    // seeding again before each would start that sequence over.
    srand48(*o.seed);
    const long count = o.count.value_or(1);
    // Only the first format lacks the leading blank, so the results are separated by single blanks
    // with none at either end of the line. draw() must return an int to match %d.
    for (long k = 0; k < count; ++k) std::printf(k == 0 ? "%d" : " %d", draw());
    std::printf("\n");
    return 0;
}

int runSelect(int argc, char** argv) {
    // The program and the command count as well, so four numbers make argc 6. They are read by
    // position and not as options, so negative ones need no special care.
    if (argc != 6) fail("select takes four numbers D P G N");
    const int d = parseNumber<int>(argv[2], "D");
    const int p = parseNumber<int>(argv[3], "P");
    const int g = parseNumber<int>(argv[4], "G");
    const int n = parseNumber<int>(argv[5], "N");
    std::printf("%d\n", CGameLogic::Pselcondition(d, p, g, n));
    return 0;
}

int runDraw(int argc, char** argv) {
    const Options o = parseOptions(argc, argv, {"--seed", "--figures", "--bonus", "--prop", "--count"});
    const Figures f = required(o.figures, "--figures D,P,G,N", "draw");
    // The figures stay fixed for all K draws: a lamp drawn here changes no balance, so a series in
    // which the player's figures move needs a separate call for each step.
    return printDraws(o, [&] {
        return CGameLogic::MonteCarloPsel(f.diamonds, f.bought, f.coins, f.runs, o.bonus, o.prop);
    });
}

int runBonus(int argc, char** argv) {
    const Options o = parseOptions(argc, argv, {"--seed", "--first-prop", "--prop-on", "--count"});
    // No figures are asked for here, because the number of bonus runs is drawn from the two prop
    // flags alone.
    return printDraws(o, [&] { return CGameLogic::ShootMonteCarlo(o.firstProp, o.propOn); });
}

int runCoin(int argc, char** argv) {
    const Options o = parseOptions(argc, argv, {"--seed", "--face", "--streak", "--figures", "--count"});
    const int face = required(o.face, "--face F", "coin");
    const int streak = required(o.streak, "--streak N", "coin");
    const Figures f = required(o.figures, "--figures D,P,G,N", "coin");
    // The same flip is drawn K times with the same streak number; it is not a streak that goes on.
    // PirateCoin takes the streak between the coins and the runs, and as all its arguments here
    // are ints, a swapped pair would still compile.
    return printDraws(
        o, [&] { return CGameLogic::PirateCoin(face, f.diamonds, f.bought, f.coins, streak, f.runs); });
}

// The tables of a file, or exit 2 with the one line that says why not.
par::Tables tablesOrExit(const std::string& file) {
    std::string error;
    auto tables = slotmath::readTables(file, error);
    if (!tables) {
        // One line that names the file's line and member; the usage would only bury it.
        std::fprintf(stderr, "slotmath: %s\n", error.c_str());
        // A bad tables file ends with the same status as a bad argument.
        std::exit(2);
    }
    return *tables;
}

// Reads all options first, then checks how they combine, and only then builds the bet, the player,
// the odds and the exact sheet. The plot and the simulation follow, and the report is printed
// last, so a failure in either of them returns before the report is begun.
int runPar(int argc, char** argv) {
    std::string format = "text", bet, plot, tablesFile;
    std::optional<Figures> figures;
    std::optional<int> selector;
    int stake = 1;
    std::optional<std::int64_t> simulate;
    // Left empty instead of set to the default 1, so that a --seed given without --simulate can be
    // noticed after the loop.
    std::optional<long> seed;
    std::optional<int> threads;
    std::vector<std::string_view> seen;
    for (int i = 2; i < argc; ++i) {
        const std::string_view name = argv[i];
        takeOnce(seen, name);
        // The chain below treats whatever name remains as --plot. A new option therefore has to be
        // added both to this test and to the chain; with this test alone, its value would be taken
        // as the plot's file name.
        if (name != "--format" && name != "--bet" && name != "--figures" && name != "--selector" &&
            name != "--stake" && name != "--plot" && name != "--simulate" && name != "--seed" &&
            name != "--threads" && name != "--tables") {
            fail("unexpected argument \"" + std::string(name) + "\" for par");
        }
        // Each option of par takes a value, so it can be fetched here, before the name is told
        // apart. The name was tested first, so an unknown last argument is reported as unexpected
        // and not as lacking a value.
        if (i + 1 >= argc) fail(std::string(name) + " needs a value");
        const std::string_view value = argv[++i];
        if (name == "--format") {
            format = value;
            if (format != "text" && format != "json" && format != "csv")
                fail("--format is text, json or csv");
        } else if (name == "--bet") {
            bet = value;
            if (bet.empty()) fail("--bet needs a layout such as apple=3,bar=1");
        } else if (name == "--figures") {
            figures = parseFigures(value);
        } else if (name == "--selector") {
            selector = parseNumber<int>(value, "--selector");
            // kBonusSelector is the first table that is not a player's, so 10 passes and 11 is
            // refused.
            if (*selector < 0 || *selector >= CGameLogic::kBonusSelector)
                fail("--selector is a player's table, 0 to 10 (11 and 12 are the bonus and prop tables)");
        } else if (name == "--stake") {
            stake = parseNumber<int>(value, "--stake");
            if (stake != 1 && stake != 10 && stake != 100) fail("--stake is 1, 10 or 100");
        } else if (name == "--simulate") {
            simulate = parseNumber<std::int64_t>(value, "--simulate");
            if (*simulate < 1 || *simulate > 1000000000000) fail("--simulate is 1 to 10^12 starts");
        } else if (name == "--seed") {
            seed = parseNumber<long>(value, "--seed");
        } else if (name == "--threads") {
            threads = parseNumber<int>(value, "--threads");
            if (*threads < 1 || *threads > 256) fail("--threads is 1 to 256");
        } else if (name == "--tables") {
            tablesFile = value;
            if (tablesFile.empty()) fail("--tables needs a file name");
        } else {
            plot = value;
            if (plot.empty()) fail("--plot needs a file name");
        }
    }
    // Both decide which table the player's draws use, so giving the two together would leave it
    // open which one counts.
    if (figures && selector) fail("par takes --figures or --selector, not both");
    // Without a simulation these two would change nothing, so they are refused instead of being
    // silently ignored.
    if ((seed || threads) && !simulate) fail("--seed and --threads go with --simulate N");
    std::string error;
    // A --bet without text was refused in the loop, so an empty layout here means that the option
    // was not given, and parseBet supplies the default.
    const auto units = par::parseBet(bet, error);
    if (!units) fail("--bet: " + error);
    // The simulation sets limits on the bet that the exact sheet does not, so they are tested only
    // when one is asked for, and before any tables are read or computed.
    if (simulate) {
        if (const auto why = parsim::unsupported(*units)) fail("--simulate: " + *why);
    }

    par::Player player;
    player.stake = stake;
    // A named table leaves the player's figures unset. With neither option, the figures are four
    // zeros, a new player.
    if (selector) {
        player.selector = *selector;
    } else {
        const Figures f = figures.value_or(Figures{});
        player.figures = par::Figures{f.diamonds, f.bought, f.coins, f.runs};
    }
    // The tables file is opened only after the arguments have passed their checks, so a mistake on
    // the command line is reported first.
    const par::Odds odds = tablesFile.empty() ? par::builtOdds() : par::oddsOf(tablesOrExit(tablesFile));
    const par::Sheet sheet = par::parSheet(player, *units, odds);
    // The plot needs only the exact sheet, so it is written before the simulation, and a file that
    // cannot be written is noticed before a long run. The arguments were fine by now, so the
    // message comes without the usage.
    if (!plot.empty() && !slotmath::writePlot(sheet, plot, error)) {
        std::fprintf(stderr, "slotmath: %s\n", error.c_str());
        return 1;
    }
    std::optional<parsim::Simulation> simulation;
    if (simulate) {
        // hardware_concurrency may return 0 when the number of cores is unknown; the simulation
        // then gets one thread.
        const int cores = static_cast<int>(std::thread::hardware_concurrency());
        // An exception from the simulation becomes a one-line message and status 1 instead of
        // ending the program uncaught.
        try {
            simulation =
                parsim::simulate(sheet, *simulate, seed.value_or(1), threads.value_or(cores > 0 ? cores : 1));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "slotmath: %s\n", e.what());
            return 1;
        }
    }
    // A null pointer tells the printers that no simulation was run. Otherwise it points into
    // simulation, which lives until the function returns.
    const parsim::Simulation* simulated = simulation ? &*simulation : nullptr;
    if (format == "json") {
        slotmath::printJson(sheet, simulated, stdout);
    } else if (format == "csv") {
        slotmath::printCsv(sheet, simulated, stdout);
    } else {
        slotmath::printText(sheet, simulated, stdout);
    }
    return 0;
}

session::DoubleUpRule parseDoubleUp(std::string_view text) {
    using Kind = session::DoubleUpRule::Kind;
    if (text == "take") return {Kind::Take, 0};
    if (text == "best") return {Kind::Best, 0};
    // The length test comes first, so text[0] exists, and "12" or "05" is refused. The digit's
    // distance from '0' is the number of right guesses: '3' gives 3. Take and Best carry a 0
    // there.
    if (text.size() == 1 && text[0] >= '1' && text[0] <= '5') return {Kind::Flips, text[0] - '0'};
    fail("--double-up is take, best or a number of right guesses 1 to 5");
}

// Works in the order of runPar, but always plays: the options fill one Settings, the sessions are
// played and summed up, the exact figures are added where they can be had, and one report goes to
// the plot and the printer. Options not given leave the defaults of Settings in place.
int runSession(int argc, char** argv) {
    session::Settings settings;
    std::string format = "text", bet, plot, tablesFile;
    // The bankroll has no default, and the empty optional shows after the loop that it was not
    // given.
    std::optional<std::int64_t> coins;
    std::optional<int> threads;
    std::vector<std::string_view> seen;
    for (int i = 2; i < argc; ++i) {
        const std::string_view name = argv[i];
        takeOnce(seen, name);
        // As in runPar, the last branch of the chain takes what is left as --plot, so a new name
        // belongs both in this list and in the chain.
        static constexpr std::string_view kNames[] = {
            "--coins",  "--stake",    "--bet",  "--stop-at", "--max-starts", "--double-up", "--selector",
            "--tables", "--sessions", "--seed", "--threads", "--format",     "--plot"};
        if (std::find(std::begin(kNames), std::end(kNames), name) == std::end(kNames))
            fail("unexpected argument \"" + std::string(name) + "\" for session");
        if (i + 1 >= argc) fail(std::string(name) + " needs a value");
        const std::string_view value = argv[++i];
        if (name == "--coins") {
            coins = parseNumber<std::int64_t>(value, "--coins");
            // This limit and the 2 x 10^9 of --stop-at both lie below 2^31 - 1 = 2147483647, so
            // either amount fits a 32-bit int.
            if (*coins < 1 || *coins > 1000000000) fail("--coins is 1 to 10^9");
        } else if (name == "--stake") {
            settings.stake = parseNumber<int>(value, "--stake");
            if (settings.stake != 1 && settings.stake != 10 && settings.stake != 100)
                fail("--stake is 1, 10 or 100");
        } else if (name == "--bet") {
            bet = value;
            if (bet.empty()) fail("--bet needs a layout such as apple=3,bar=1");
        } else if (name == "--stop-at") {
            settings.stopAt = parseNumber<std::int64_t>(value, "--stop-at");
            // Only the range is tested here. Whether the goal suits the bankroll cannot be judged
            // yet, since --coins may come later in the arguments.
            if (*settings.stopAt < 1 || *settings.stopAt > 2000000000) fail("--stop-at is 1 to 2 x 10^9");
        } else if (name == "--max-starts") {
            settings.startLimit = parseNumber<std::int64_t>(value, "--max-starts");
            if (settings.startLimit < 1 || settings.startLimit > 10000000) fail("--max-starts is 1 to 10^7");
        } else if (name == "--double-up") {
            settings.doubleUp = parseDoubleUp(value);
        } else if (name == "--selector") {
            settings.selector = parseNumber<int>(value, "--selector");
            if (*settings.selector < 0 || *settings.selector >= CGameLogic::kBonusSelector)
                fail("--selector is a player's table, 0 to 10 (11 and 12 are the bonus and prop tables)");
        } else if (name == "--tables") {
            tablesFile = value;
            if (tablesFile.empty()) fail("--tables needs a file name");
        } else if (name == "--sessions") {
            settings.sessions = parseNumber<std::int64_t>(value, "--sessions");
            if (settings.sessions < 1 || settings.sessions > 10000000) fail("--sessions is 1 to 10^7");
        } else if (name == "--seed") {
            settings.seed = parseNumber<long>(value, "--seed");
        } else if (name == "--threads") {
            threads = parseNumber<int>(value, "--threads");
            if (*threads < 1 || *threads > 256) fail("--threads is 1 to 256");
        } else if (name == "--format") {
            format = value;
            if (format != "text" && format != "json" && format != "csv")
                fail("--format is text, json or csv");
        } else {
            plot = value;
            if (plot.empty()) fail("--plot needs a file name");
        }
    }
    if (!coins) fail("session needs --coins N");
    settings.coins = *coins;
    std::string error;
    const auto units = par::parseBet(bet, error);
    if (!units) fail("--bet: " + error);
    // A session is always played through the machine, so the simulation's limits on a bet hold
    // without condition here, unlike in runPar.
    if (const auto why = parsim::unsupported(*units)) fail("--bet: " + *why);
    settings.bet = *units;
    // This is given the settings as a whole, so it must come after the coins and the bet have been
    // filled in. The tables file is opened only afterwards, so a bad combination of options is
    // reported before a bad file.
    if (const auto why = session::unplayable(settings)) fail(*why);
    if (!tablesFile.empty()) settings.odds = par::oddsOf(tablesOrExit(tablesFile));

    // As in runPar, an unknown number of cores means one thread.
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    std::vector<session::Played> played;
    // When play throws, nothing has been printed yet, and the command ends with the message and
    // status 1.
    try {
        played = session::play(settings, threads.value_or(cores > 0 ? cores : 1));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "slotmath: %s\n", e.what());
        return 1;
    }
    const session::Summary summary = session::summarize(settings, played);
    std::string whyNot;
    // An empty result is no failure: the report carries the reason in whyNot, and the simulated
    // figures are printed all the same.
    const std::optional<session::Exact> exact = session::exactSession(settings, whyNot);
    // The plot and each printer get this same report, so they all show the figures of one run.
    const slotmath::SessionReport report{settings, summary, exact, whyNot};
    // The plot draws the played results, so unlike in runPar it has to wait for them. If it cannot
    // be written, the report is not printed either.
    if (!plot.empty() && !slotmath::writeSessionPlot(report, plot, error)) {
        std::fprintf(stderr, "slotmath: %s\n", error.c_str());
        return 1;
    }
    if (format == "json") {
        slotmath::printSessionJson(report, stdout);
    } else if (format == "csv") {
        slotmath::printSessionCsv(report, stdout);
    } else {
        slotmath::printSessionText(report, stdout);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Comes before argv[1] is read, which would be a null pointer when no command is given.
    if (argc < 2) fail("no command given");
    const std::string_view command = argv[1];
    // Help that was asked for is a normal result, so it goes to stdout with status 0. It is
    // recognised only in the command's place: after a command, --help is an unexpected argument.
    if (command == "--help" || command == "-h" || command == "help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // Each command gets the whole argument list and reads its own part from argv[2] on, so argv[1]
    // remains at hand for its messages.
    if (command == "select") return runSelect(argc, argv);
    if (command == "draw") return runDraw(argc, argv);
    if (command == "bonus") return runBonus(argc, argv);
    if (command == "coin") return runCoin(argc, argv);
    if (command == "par") return runPar(argc, argv);
    if (command == "session") return runSession(argc, argv);
    // fail ends the program with status 2, so main needs no return after it.
    fail("unknown command \"" + std::string(command) + "\"");
}
