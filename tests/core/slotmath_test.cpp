// Runs the built slotmath and compares its lines with direct calls of the engine.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/game_logic.h"

namespace {

namespace fs = std::filesystem;

// Test executables live in <build>/tests/, the tool in <build>/.
fs::path slotmathPath() {
    // On Linux /proc/self/exe links to the running executable, so the tool is found whatever
    // directory the tests start in. The first parent_path drops the file name and the second drops
    // tests/, so /b/tests/core_tests gives /b/slotmath.
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "slotmath";
}

struct Outcome {
    // Stays -1 when the pipe cannot be opened or the command does not exit normally, so such a run
    // cannot match the 0, 1 or 2 that the tests expect.
    int status = -1;
    std::string out;
};

// Runs slotmath with args; redirect picks what of stdout and stderr is captured.
Outcome slotmath(const std::string& args, const std::string& redirect = "2>/dev/null",
                 const std::string& environment = "") {
    // A shell reads this line, so quotes within args work: --bet "" reaches the tool as an empty
    // argument. The environment text is joined straight onto the path and must therefore end in a
    // space. The order within redirect matters: "2>&1 >/dev/null" first points stderr at the pipe
    // and then drops stdout, which captures stderr alone.
    const std::string command = environment + slotmathPath().string() + " " + args + " " + redirect;
    Outcome run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    // The output is read to its end before pclose. A child with more output than the pipe holds
    // would otherwise wait for a reader while this process waited for the child.
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, got);
    const int status = pclose(pipe);
    // pclose gives a wait status, not an exit code, and WEXITSTATUS has a meaning only after
    // WIFEXITED holds.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Builds the line the tool should print by drawing count times from the engine within this
// process. Draws of 4, 0 and 7 give "4 0 7" and a newline. The tool runs as its own process, so
// the two generators share no state and agree only if seed, order and number of draws agree.
std::string expectedLine(long seed, int count, const std::function<int()>& draw) {
    // The generator is global to the process, so it is seeded anew for each line; otherwise a case
    // would depend on the draws of the cases before it.
    srand48(seed);
    std::string line;
    for (int k = 0; k < count; ++k) line += (k == 0 ? "" : " ") + std::to_string(draw());
    return line + "\n";
}

// Fixture for the tests that start the tool. It keeps no state of its own and only makes sure
// there is something to run.
class SlotmathTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so a tool that was not built
        // shows as this one message and not as a long list of wrong outputs.
        ASSERT_TRUE(fs::exists(slotmathPath())) << "build the slotmath target first: " << slotmathPath();
    }
};

// The selection draws nothing at random, so the printed number is compared with a direct call and
// no seed is needed.
TEST_F(SlotmathTest, SelectPrintsTheSelector) {
    // Each case writes its four figures twice, once as the command line and once as the numbers
    // for the direct call; the two must be kept equal.
    struct Case {
        const char* args;
        int d, p, g, n;
    };
    // The negative figures also check that a word such as -3 is taken as a number and not as an
    // option.
    const Case cases[] = {
        {"0 0 0 0", 0, 0, 0, 0},
        {"150 60000 600 10", 150, 60000, 600, 10},
        {"25 1000 9999 60", 25, 1000, 9999, 60},
        {"-3 -1 -500 -2", -3, -1, -500, -2},
        {"99 50001 5000 0", 99, 50001, 5000, 0},
    };
    for (const auto& c : cases) {
        const Outcome run = slotmath(std::string("select ") + c.args);
        EXPECT_EQ(run.status, 0) << c.args;
        EXPECT_EQ(run.out, std::to_string(CGameLogic::Pselcondition(c.d, c.p, c.g, c.n)) + "\n") << c.args;
    }
}

// The whole printed line is compared, so one draw too many or too few, or a draw from another
// function, fails even where single values happen to agree.
TEST_F(SlotmathTest, DrawsMatchTheEngineForTheSameSeed) {
    // seed, count and draw repeat by hand what args asks for. A case whose args have no --count
    // expects one draw, as the one with seed -9 does.
    struct Case {
        std::string args;
        long seed;
        int count;
        std::function<int()> draw;
    };
    // The options come in varying order on purpose, since their order must not matter. In the draw
    // cases --bonus sets the fifth argument of MonteCarloPsel and --prop the sixth; in the bonus
    // cases --first-prop sets the first argument of ShootMonteCarlo and --prop-on the second. The
    // coin cases pass the face first, then three figures, then the streak.
    const Case cases[] = {
        {"draw --seed 42 --figures 25,1000,600,60 --count 300", 42, 300,
         [] { return CGameLogic::MonteCarloPsel(25, 1000, 600, 60, false, false); }},
        {"draw --count 40 --bonus --figures 0,0,0,0 --seed 7", 7, 40,
         [] { return CGameLogic::MonteCarloPsel(0, 0, 0, 0, true, false); }},
        {"draw --seed 7 --figures 150,60000,600,10 --prop --bonus --count 40", 7, 40,
         [] { return CGameLogic::MonteCarloPsel(150, 60000, 600, 10, true, true); }},
        {"draw --seed -9 --figures -5,0,-1,0", -9, 1,
         [] { return CGameLogic::MonteCarloPsel(-5, 0, -1, 0, false, false); }},
        {"bonus --seed 1 --count 200", 1, 200, [] { return CGameLogic::ShootMonteCarlo(false, false); }},
        {"bonus --seed 1 --prop-on --count 50", 1, 50,
         [] { return CGameLogic::ShootMonteCarlo(false, true); }},
        {"bonus --seed 1 --first-prop --prop-on --count 5", 1, 5,
         [] { return CGameLogic::ShootMonteCarlo(true, true); }},
        {"coin --seed 3 --face 1 --streak 1 --figures 5,0,0,0 --count 100", 3, 100,
         [] { return CGameLogic::PirateCoin(1, 5, 0, 0, 1, 0); }},
        {"coin --figures 40,7200,5000,0 --streak 5 --face 0 --seed 11 --count 100", 11, 100,
         [] { return CGameLogic::PirateCoin(0, 40, 7200, 5000, 5, 0); }},
        {"coin --seed 2 --face 0 --streak 2 --figures 80,0,0,0 --count 20", 2, 20,
         [] { return CGameLogic::PirateCoin(0, 80, 0, 0, 2, 0); }},
    };
    for (const auto& c : cases) {
        const Outcome run = slotmath(c.args);
        EXPECT_EQ(run.status, 0) << c.args;
        EXPECT_EQ(run.out, expectedLine(c.seed, c.count, c.draw)) << c.args;
    }
}

// Covers missing, extra, repeated and unreadable arguments, values just past their range, and
// options that belong to another command or need a companion: --threads without --simulate is
// refused, and so is --figures together with --selector.
TEST_F(SlotmathTest, MalformedArgumentsGiveUsageOnStderrAndExitTwo) {
    // The last entry is a readable bet that the sheet alone could use; it is refused because the
    // simulation takes at most 999 units on a symbol.
    const char* cases[] = {
        "",
        "spin --seed 1",
        "select 1 2 3",
        "select 1 2 3 4 5",
        "select 1 2 x 4",
        "select 1 2 3 99999999999",
        "draw --figures 1,2,3,4",
        "draw --seed 1",
        "draw --seed 1x --figures 1,2,3,4",
        "draw --seed 1 --figures 1,2,3",
        "draw --seed 1 --figures 1,2,3,4,5",
        "draw --seed 1 --figures 1,,3,4",
        "draw --seed 1 --figures 1,2,3,4 --count 0",
        "draw --seed 1 --figures 1,2,3,4 --count",
        "draw --seed 1 --figures 1,2,3,4 --seed 2",
        "draw --seed 1 --figures 1,2,3,4 --face 0",
        "bonus --seed 1 --bonus",
        "bonus --seed 1 extra",
        "coin --seed 1 --face 2 --streak 1 --figures 1,2,3,4",
        "coin --seed 1 --face 0 --streak 0 --figures 1,2,3,4",
        "coin --seed 1 --streak 1 --figures 1,2,3,4",
        "coin --seed 1 --face 0 --figures 1,2,3,4",
        "coin --seed 1 --face 0 --streak 1",
        "par extra",
        "par --format xml",
        "par --format",
        "par --format json --format csv",
        "par --bet",
        "par --bet \"\"",
        "par --selector 11",
        "par --selector -1",
        "par --figures 1,2,3",
        "par --figures 0,0,0,0 --selector 3",
        "par --stake 5",
        "par --plot \"\"",
        "par --seed 1",
        "par --threads 2",
        "par --simulate 0",
        "par --simulate many",
        "par --simulate 10 --threads 0",
        "par --simulate 10 --bet apple=1000",
    };
    for (const char* args : cases) {
        // The tool runs twice for each entry because one run captures one stream. Stdout must stay
        // empty, so that a script reading it never takes an error for a result.
        const Outcome out = slotmath(args, "2>/dev/null");
        EXPECT_EQ(out.status, 2) << "'" << args << "'";
        EXPECT_EQ(out.out, "") << "'" << args << "'";
        const Outcome err = slotmath(args, "2>&1 >/dev/null");
        EXPECT_NE(err.out.find("slotmath: "), std::string::npos) << "'" << args << "'";
        EXPECT_NE(err.out.find("usage:"), std::string::npos) << "'" << args << "'";
    }
}

// Just enough JSON to read the PAR sheet back: objects, arrays, numbers
// (kept as written, so integers stay exact), texts without escapes, and null.
struct Json {
    // kNull is also what a member that is not there looks like, so a test that needs a figure to
    // exist compares its kind or the size of its items.
    enum Kind { kNull, kBool, kNumber, kText, kArray, kObject } kind = kNull;
    // Holds a number's digits, a text's content or the word true or false, depending on kind; it
    // is empty for null, arrays and objects.
    std::string text;
    std::vector<Json> items;
    std::map<std::string, Json> members;
    // A missing key gives a null value instead of an exception, so a chain such as
    // doc["machine"]["start"]["sd"] can be written without checks and ends in an empty text when a
    // link is absent.
    const Json& operator[](const std::string& key) const {
        // Static, because the caller gets a reference that must outlive the call.
        static const Json missing;
        const auto it = members.find(key);
        return it == members.end() ? missing : it->second;
    }
    // An empty text converts to 0, so null and missing members read as 0 here.
    double number() const { return std::strtod(text.c_str(), nullptr); }
};

// A recursive descent reader with a single position, at_, that moves forward as pieces are
// recognised. A method that returns false may leave the position partway through a piece; this
// does no harm because each caller passes the failure up and document() then gives nothing.
class JsonReader {
  public:
    // Only a reference to the text is kept, so the text must live until document() returns. A
    // temporary in the same expression, as in JsonReader(slotmath(...).out).document(), lives long
    // enough.
    explicit JsonReader(const std::string& s) : s_(s) {}
    // Nothing when the text is not one JSON value.
    std::optional<Json> document() {
        Json v;
        if (!value(v)) return std::nullopt;
        space();
        // Blank space after the value is accepted, such as a final newline, but anything else left
        // over makes the whole text invalid.
        return at_ == s_.size() ? std::optional<Json>(v) : std::nullopt;
    }

  private:
    void space() {
        while (at_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[at_]))) ++at_;
    }
    // Blank space is skipped even when c is not found, so after a failed try the position is
    // already at the next visible character.
    bool eat(char c) {
        space();
        if (at_ < s_.size() && s_[at_] == c) return ++at_, true;
        return false;
    }
    bool text(std::string& out) {
        if (!eat('"')) return false;
        const auto end = s_.find('"', at_);
        // Without a backslash the inner find gives npos, which is larger than any position, and
        // the text is accepted. A backslash before the closing quote means an escape, which could
        // also make that quote the wrong end, so the reader gives up.
        if (end == std::string::npos || s_.find('\\', at_) < end) return false;
        out = s_.substr(at_, end - at_);
        at_ = end + 1;
        return true;
    }
    // Reads the rest of an array or object whose opening bracket the caller has already eaten.
    // item reads one element, or one key with its value, and reports whether it could.
    template <typename Item>
    bool list(char close, Item item) {
        // The empty list is settled first because the loop below demands at least one item. That
        // also rejects a comma before the close: in [1,] the item after the comma finds only the
        // bracket and fails.
        if (eat(close)) return true;
        do {
            if (!item()) return false;
        } while (eat(','));
        return eat(close);
    }
    // Chooses by the next visible character and fills v, which must come in fresh: null is read
    // without touching it and relies on its default kind.
    bool value(Json& v) {
        space();
        if (at_ >= s_.size()) return false;
        if (eat('{')) {
            v.kind = Json::kObject;
            return list('}', [&] {
                std::string key;
                // The && chain fixes the order of key, colon and value, and stops at the first
                // that is absent. The value is read straight into its place in the map.
                return text(key) && eat(':') && value(v.members[key]);
            });
        }
        if (eat('[')) {
            v.kind = Json::kArray;
            // emplace_back returns the new element, and the nested read fills that element's own
            // vectors, so the reference stays valid until it is done.
            return list(']', [&] { return value(v.items.emplace_back()); });
        }
        // The quote is only looked at here, since text() eats it itself.
        if (s_[at_] == '"') return v.kind = Json::kText, text(v.text);
        if (s_.compare(at_, 4, "null") == 0) return at_ += 4, true;
        for (const char* word : {"true", "false"}) {
            const std::size_t n = std::strlen(word);
            if (s_.compare(at_, n, word) == 0) return v.kind = Json::kBool, v.text = word, at_ += n, true;
        }
        const char* start = s_.c_str() + at_;
        char* end = nullptr;
        std::strtod(start, &end);
        // strtod leaves end at start when it can read no number there, which is how an unknown
        // word or a stray bracket is rejected.
        if (end == start) return false;
        v.kind = Json::kNumber;
        // The characters are kept as written rather than converted, so the tests can compare
        // counts and figures as text without rounding.
        v.text.assign(start, static_cast<std::size_t>(end - start));
        at_ += end - start;
        return true;
    }
    const std::string& s_;
    std::size_t at_ = 0;
};

// Reads the JSON sheet back and checks how its figures hang together, rather than comparing it
// with stored output.
TEST_F(SlotmathTest, ParJsonHoldsEveryTableAndTheMachine) {
    const Outcome run = slotmath("par --format json --bet apple=3,bar=1 --figures 25,1000,600,60");
    ASSERT_EQ(run.status, 0);
    const auto doc = JsonReader(run.out).document();
    ASSERT_TRUE(doc) << run.out.substr(0, 200);
    const Json& tables = (*doc)["tables"];
    ASSERT_EQ(tables.items.size(), 13u);
    for (std::size_t s = 0; s < tables.items.size(); ++s) {
        const Json& t = tables.items[s];
        EXPECT_EQ(t["selector"].text, std::to_string(s));
        ASSERT_EQ(t["lamp_count"].items.size(), 22u) << s;
        ASSERT_EQ(t["lamp_probability"].items.size(), 22u) << s;
        long long values = 0;
        for (const Json& count : t["lamp_count"].items) values += std::stoll(count.text);
        // The 22 lamp counts share out 2^31 values, so their sum shows that no value is lost or
        // given to two lamps.
        EXPECT_EQ(values, 1LL << 31) << "selector " << s;
        for (std::size_t lamp = 0; lamp < 22; ++lamp) {
            // Dividing by 2^31 only changes a double's exponent, so the quotient is exact and the
            // comparison can ask for equality instead of closeness.
            EXPECT_EQ(t["lamp_probability"].items[lamp].number(),
                      std::stod(t["lamp_count"].items[lamp].text) / 2147483648.0);
        }
        for (const char* key : {"return", "hit_frequency", "sd", "volatility_index"})
            EXPECT_EQ(t[key].kind, Json::kNumber) << s << " " << key;
        EXPECT_NEAR(t["volatility_index"].number(), 1.645 * t["sd"].number(), 1e-12);
    }
    EXPECT_EQ((*doc)["bet"]["apple"].text, "3");
    // Three units on apple and one on bar.
    EXPECT_EQ((*doc)["units_bet"].text, "4");
    const Json& start = (*doc)["machine"]["start"];
    EXPECT_EQ(start["selector"].text, "8");
    // The start's return is made of three parts. Each is printed as its own decimal number, so
    // their sum is compared with a small tolerance.
    const double parts = start["return_parts"]["own_stop"].number() +
                         start["return_parts"]["bonus_runs"].number() +
                         start["return_parts"]["jackpot_run"].number();
    EXPECT_NEAR(start["return"].number(), parts, 1e-12);
    // One entry for each of the selectors 0 to 10 that --selector accepts, whereas the sheet lists
    // 13 tables in all.
    EXPECT_EQ((*doc)["machine"]["double_up_by_selector"].items.size(), 11u);
    EXPECT_EQ((*doc)["machine"]["jackpot"]["drain_luck"].kind, Json::kNumber);
}

TEST_F(SlotmathTest, ParCsvAndTextCarryTheSameTableFigures) {
    const Outcome csv = slotmath("par --format csv --selector 3");
    ASSERT_EQ(csv.status, 0);
    std::vector<std::string> lines;
    // Splits at newlines and keeps only lines that end in one, so a last line without its newline
    // would be missing from the count below.
    for (std::size_t at = 0, end; (end = csv.out.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(csv.out.substr(at, end - at));
    // A heading and 13 tables, which puts the table of selector s at lines[s + 1].
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[0].rfind("selector,name,return,hit_frequency,variance,sd,volatility_index,lamp_0,", 0),
              0u);
    // Seven columns come before the lamps and 22 lamps follow: 29 columns, hence 28 commas.
    for (const auto& line : lines) EXPECT_EQ(std::count(line.begin(), line.end(), ','), 28) << line;
    EXPECT_EQ(lines[4].rfind("3,g_cFruitP_A,", 0), 0u);

    const Outcome json = slotmath("par --format json --selector 3");
    const auto doc = JsonReader(json.out).document();
    ASSERT_TRUE(doc);
    const std::string ret = (*doc)["tables"].items[3]["return"].text;
    // "3,g_cFruitP_A," is 14 characters long, so the search from 14 finds the comma that ends the
    // return column. The return is compared as text, which requires both formats to print the same
    // digits.
    EXPECT_EQ(lines[4].substr(0, lines[4].find(',', 14) + 1), "3,g_cFruitP_A," + ret + ",");

    const Outcome text = slotmath("par");
    EXPECT_EQ(text.status, 0);
    for (const char* part : {"Tables:", "Lamp probabilities", "One paid start", "Prop runs", "Double-up",
                             "Room jackpot", "Methods"})
        EXPECT_NE(text.out.find(part), std::string::npos) << part;
}

// The simulation adds its figures after the sheet's, which stay as they were,
// and gives the same figures on any number of threads.
TEST_F(SlotmathTest, ParSimulationFollowsTheSheetInEveryFormat) {
    const std::string sheet = "par --figures 4,0,600,60 --stake 10";
    const std::string simulate = " --simulate 5000 --seed 3";
    for (const char* format : {"json", "csv", "text"}) {
        const std::string f = std::string(" --format ") + format;
        const Outcome plain = slotmath(sheet + f);
        const Outcome one = slotmath(sheet + f + simulate + " --threads 1");
        const Outcome three = slotmath(sheet + f + simulate + " --threads 3");
        ASSERT_EQ(plain.status, 0) << format;
        ASSERT_EQ(one.status, 0) << format;
        EXPECT_EQ(one.out, three.out) << format;
        // In JSON the simulation becomes one more member of the top object, so the sheet's last
        // two characters, which close that object, move behind it and are left out of the
        // comparison. The other formats must keep the whole sheet as their beginning.
        const std::size_t kept = std::string_view(format) == "json" ? plain.out.size() - 2 : plain.out.size();
        EXPECT_EQ(one.out.compare(0, kept, plain.out, 0, kept), 0) << format;
        // The comparison above would also hold if nothing had been added.
        EXPECT_GT(one.out.size(), plain.out.size()) << format;
    }
    const auto doc = JsonReader(slotmath(sheet + " --format json" + simulate).out).document();
    ASSERT_TRUE(doc);
    const Json& sim = (*doc)["simulation"];
    EXPECT_EQ(sim["starts"].text, "5000");
    EXPECT_EQ(sim["seed"].text, "3");
    // The exact figures beside the simulated ones must be the sheet's own, digit for digit, not
    // values worked out a second way.
    EXPECT_EQ(sim["return"]["exact"].text, (*doc)["machine"]["start"]["return"].text);
    EXPECT_EQ(sim["luck_share"]["exact"].text, (*doc)["machine"]["start"]["stop_share"]["luck"].text);
    for (const char* key : {"return", "hit_frequency", "sd", "chance_share", "luck_share", "big_win"}) {
        ASSERT_EQ(sim[key]["interval"].items.size(), 2u) << key;
        EXPECT_LE(sim[key]["interval"].items[0].number(), sim[key]["simulated"].number()) << key;
        EXPECT_GE(sim[key]["interval"].items[1].number(), sim[key]["simulated"].number()) << key;
    }
}

TEST_F(SlotmathTest, ParPlotWritesAPngOrSaysWhyNot) {
    // The plot's text goes through fontconfig, whose caches live to the end of the process.
    const std::string noLeakCheck = "ASAN_OPTIONS=detect_leaks=0 ";
    // The process id keeps test processes that run at the same time from writing to the same
    // picture.
    const fs::path png = fs::temp_directory_path() / ("slotmath_plot_" + std::to_string(getpid()) + ".png");
    EXPECT_EQ(slotmath("par --format csv --plot " + png.string(), "2>/dev/null", noLeakCheck).status, 0);
    std::string head(8, '\0');
    FILE* f = std::fopen(png.c_str(), "rb");
    // Fatal, because the reads below need an open file.
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(std::fread(head.data(), 1, head.size(), f), head.size());
    std::fclose(f);
    // The eight bytes that begin a PNG file. None of them is zero, so the literal compares in full
    // as a C string.
    EXPECT_EQ(head, "\x89PNG\r\n\x1a\n");
    fs::remove(png);

    const Outcome bad = slotmath("par --plot /nonexistent-dir/x.png", "2>&1 >/dev/null", noLeakCheck);
    EXPECT_NE(bad.out.find("cannot write the picture"), std::string::npos) << bad.out;
    // A picture that cannot be written is a failure while running and exits with 1, apart from the
    // 2 for wrong arguments.
    EXPECT_EQ(slotmath("par --plot /nonexistent-dir/x.png", "2>/dev/null", noLeakCheck).status, 1);
}

TEST_F(SlotmathTest, ParBetErrorsSayWhatIsWrong) {
    struct Case {
        const char* args;
        const char* says;
    };
    const Case cases[] = {
        {"par --bet plum=2", "unknown bet symbol \"plum\" (symbols: bar, 777, stars,"},
        {"par --bet apple=two", "units on apple must be a whole number"},
        {"par --bet apple=1,apple=1", "bet symbol apple given twice"},
        {"par --bet bar=0", "the bet holds no unit"},
        {"par --bet apple", "bet item \"apple\" is not SYMBOL=UNITS"},
    };
    // Both the message and the exit code are checked; the "--bet: " before the message tells the
    // user which option it is about.
    for (const auto& c : cases) {
        const Outcome err = slotmath(c.args, "2>&1 >/dev/null");
        EXPECT_NE(err.out.find(std::string("slotmath: --bet: ") + c.says), std::string::npos) << err.out;
        EXPECT_EQ(slotmath(c.args).status, 2) << c.args;
    }
}

// A tables file as a designer writes one: a selector and its weights a line each,
// so table k's selector is on line 4 + 2k and its weights on line 5 + 2k.
struct TableText {
    // Selector and weights are texts, not numbers, so that a case can put in something like 4.0,
    // null or 01 exactly as it should stand in the file.
    std::string selector;
    std::vector<std::string> weights;
};

std::vector<TableText> builtTables() {
    std::vector<TableText> tables;
    for (int s = 0; s < CGameLogic::kTableCount; ++s) {
        TableText t{std::to_string(s), {}};
        for (const float w : CGameLogic::tableFor(s)) {
            char text[32];
            // Nine significant digits are enough to bring any float back bit for bit. With fewer,
            // the tables read back could differ slightly and their sheet would no longer equal the
            // built one.
            std::snprintf(text, sizeof text, "%.9g", static_cast<double>(w));
            t.weights.emplace_back(text);
        }
        tables.push_back(t);
    }
    return tables;
}

std::string tablesText(const std::vector<TableText>& tables) {
    std::string text = "{\n \"note\": \"what if\",\n \"tables\": [\n";
    for (std::size_t k = 0; k < tables.size(); ++k) {
        text += "  {\"selector\": " + tables[k].selector + ",\n   \"weights\": [";
        for (std::size_t lamp = 0; lamp < tables[k].weights.size(); ++lamp)
            text += (lamp ? ", " : "") + tables[k].weights[lamp];
        // JSON allows no comma after the last item, so the last table goes without one.
        text += std::string("]}") + (k + 1 < tables.size() ? "," : "") + "\n";
    }
    return text + " ]\n}\n";
}

// Adds tables files to the fixture: write() makes them and remembers their paths, and TearDown
// removes them even when an assertion has ended the test early.
class TablesFile : public SlotmathTest {
  protected:
    void TearDown() override {
        for (const auto& f : files_) fs::remove(f);
    }
    // Returns the path of a new file. The number of files written so far is part of the name, so
    // several files of one test stay side by side.
    std::string write(const std::string& text) {
        const fs::path f = fs::temp_directory_path() / ("slotmath_tables_" + std::to_string(getpid()) + "_" +
                                                        std::to_string(files_.size()) + ".json");
        FILE* out = std::fopen(f.c_str(), "wb");
        // The bytes go out unchanged, so an empty text gives an empty file, which one of the cases
        // needs.
        std::fwrite(text.data(), 1, text.size(), out);
        std::fclose(out);
        files_.push_back(f);
        return f.string();
    }

  private:
    std::vector<fs::path> files_;
};

// Shows that reading tables from a file loses nothing, whether the file is the tool's own JSON
// sheet with all its other members or holds little more than weights.
TEST_F(TablesFile, TheBuiltTablesReadBackGiveTheSameSheet) {
    for (const char* args : {"--format json", "--format text --figures 25,1000,600,60 --stake 10",
                             "--format csv --selector 3 --bet apple=3,bar=1"}) {
        const Outcome built = slotmath(std::string("par ") + args);
        ASSERT_EQ(built.status, 0) << args;
        // The whole sheet fed back, and a file of nothing but selectors and weights.
        const std::string sheetFile = write(slotmath("par --format json").out);
        for (const std::string& file : {sheetFile, write(tablesText(builtTables()))}) {
            // Stderr is captured as well, so even a remark printed there would make the outputs
            // differ.
            const Outcome back = slotmath(std::string("par ") + args + " --tables " + file, "2>&1");
            EXPECT_EQ(back.status, 0) << args;
            EXPECT_EQ(back.out, built.out) << args;
        }
    }
    // The file's order of tables does not matter.
    auto reversed = builtTables();
    std::reverse(reversed.begin(), reversed.end());
    // A table is known by its selector member, not by its place in the array.
    EXPECT_EQ(slotmath("par --format json --tables " + write(tablesText(reversed))).out,
              slotmath("par --format json").out);
}

TEST_F(TablesFile, OtherTablesGiveTheirOwnSheet) {
    // The new player's table 10 made table 3: the start plays as on table 3.
    auto tables = builtTables();
    // Only the weights are replaced; the entry keeps selector 10, so the choice of table is
    // unchanged and only what it pays differs.
    tables[10].weights = tables[3].weights;
    const auto doc =
        JsonReader(slotmath("par --format json --tables " + write(tablesText(tables))).out).document();
    const auto named = JsonReader(slotmath("par --format json --selector 3").out).document();
    ASSERT_TRUE(doc && named);
    const Json& start = (*doc)["machine"]["start"];
    // The start is still reported under 10, while its figures below must be those of a player put
    // on table 3.
    EXPECT_EQ(start["selector"].text, "10");
    for (const char* key : {"return", "hit_frequency", "sd", "big_win"})
        EXPECT_EQ(start[key].text, (*named)["machine"]["start"][key].text) << key;
    for (std::size_t lamp = 0; lamp < 22; ++lamp) {
        EXPECT_EQ((*doc)["tables"].items[10]["lamp_count"].items[lamp].text,
                  (*doc)["tables"].items[3]["lamp_count"].items[lamp].text);
        EXPECT_EQ((*doc)["tables"].items[10]["weights"].items[lamp].text,
                  (*doc)["tables"].items[3]["weights"].items[lamp].text);
    }
}

// Each case spoils one thing in otherwise good tables, so the message can have only one cause.
TEST_F(TablesFile, BadTablesGiveOneLineNamingTheLineAndTheMember) {
    struct Case {
        const char* name;
        std::function<void(std::vector<TableText>&)> change;
        std::string says;  // after "slotmath: FILE:"
    };
    const Case cases[] = {
        {"too few weights", [](auto& t) { t[3].weights.pop_back(); },
         "11: tables[3].weights has 21 weights, not 22"},
        {"too many weights", [](auto& t) { t[0].weights.push_back("0"); },
         "5: tables[0].weights has 23 weights, not 22"},
        {"negative", [](auto& t) { t[5].weights[4] = "-0.01"; },
         "15: tables[5].weights[4] is negative (-0.01)"},
        {"a text", [](auto& t) { t[2].weights[7] = "\"0.05\""; }, "9: tables[2].weights[7] is not a number"},
        {"null", [](auto& t) { t[2].weights[0] = "null"; }, "9: tables[2].weights[0] is not a number"},
        {"past a float", [](auto& t) { t[1].weights[1] = "1e39"; },
         "7: tables[1].weights[1] 1e39 is outside the range of a float weight"},
        {"all zero", [](auto& t) { t[7].weights.assign(22, "0"); }, "19: tables[7].weights sum to 0"},
        {"a selector twice", [](auto& t) { t[8].selector = "7"; },
         "20: tables[8].selector 7 is given twice (first on line 18)"},
        {"a selector missing", [](auto& t) { t.pop_back(); }, "3: tables has no table of selector 12"},
        {"a selector out of range", [](auto& t) { t[4].selector = "13"; },
         "12: tables[4].selector must be a whole number from 0 to 12, got 13"},
        {"a selector not whole", [](auto& t) { t[4].selector = "4.0"; },
         "12: tables[4].selector must be a whole number from 0 to 12, got 4.0"},
        {"not JSON", [](auto& t) { t[6].weights[3] = "0.003;"; }, "17: not JSON: ',' or ']' is expected"},
        {"a bad number", [](auto& t) { t[6].weights[3] = "01"; }, "17: not JSON: a number is malformed"},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so no change carries over to the next.
        auto tables = builtTables();
        c.change(tables);
        const std::string file = write(tablesText(tables));
        const Outcome err = slotmath("par --tables " + file, "2>&1 >/dev/null");
        // rfind with position 0 matches only at the very start, so this asks whether the output
        // begins with the message.
        EXPECT_EQ(err.out.rfind("slotmath: " + file + ":" + c.says, 0), 0u) << c.name << ": " << err.out;
        // A fault in the file gives its one line and no usage text, unlike a fault in the
        // arguments, though both exit with 2.
        EXPECT_EQ(std::count(err.out.begin(), err.out.end(), '\n'), 1) << c.name << ": " << err.out;
        EXPECT_EQ(slotmath("par --tables " + file).status, 2) << c.name;
    }
    struct Whole {
        std::string text, says;
    };
    const Whole wholes[] = {
        {"", "1: not JSON: a value is missing"},
        {"[1, 2]", "1: the file is not one JSON object"},
        {"{\"tables\": 3}", "1: tables is not an array"},
        {"{\n\"sheet\": {}\n}", "1: the top object has no member \"tables\""},
        {"{\"tables\": [], \"tables\": []}", "1: the top object \"tables\" is given twice"},
        {"{\"tables\": [{\"selector\": 0}]}", "1: tables[0] has no \"weights\""},
        {"{\"tables\": [\n\"a\\u00e9\\\"\"]}", "2: tables[0] is not an object"},
        {"{\"tables\": \"open}", "1: not JSON: a text is not closed"},
        {std::string(100, '[') + std::string(100, ']'), "1: not JSON: nested more than 64 deep"},
        {"{\"tables\": []} x", "1: not JSON: more text after the value"},
    };
    for (const auto& w : wholes) {
        const std::string file = write(w.text);
        const Outcome err = slotmath("par --tables " + file, "2>&1 >/dev/null");
        EXPECT_EQ(err.out.rfind("slotmath: " + file + ":" + w.says, 0), 0u) << w.text << ": " << err.out;
    }
    const Outcome missing = slotmath("par --tables /nonexistent-dir/t.json", "2>&1 >/dev/null");
    // The message is compared in full, so no usage text may follow it.
    EXPECT_EQ(missing.out, "slotmath: cannot read the tables file \"/nonexistent-dir/t.json\"\n");
}

// The session's figures in every format, the same on any number of threads.
TEST_F(SlotmathTest, SessionPrintsItsFiguresInEveryFormat) {
    const std::string args =
        "session --coins 30 --stop-at 60 --selector 4 --double-up 2 --sessions 200 --seed 4";
    for (const char* format : {"json", "csv", "text"}) {
        const std::string f = std::string(" --format ") + format;
        const Outcome one = slotmath(args + f + " --threads 1");
        const Outcome three = slotmath(args + f + " --threads 3");
        ASSERT_EQ(one.status, 0) << format;
        EXPECT_EQ(one.out, three.out) << format;
    }
    const auto doc = JsonReader(slotmath(args + " --format json").out).document();
    ASSERT_TRUE(doc);
    EXPECT_EQ((*doc)["settings"]["sessions"].text, "200");
    EXPECT_EQ((*doc)["settings"]["double_up"].text, "flip until 2 right guesses, then take");
    // The named table and the stop are what let the exact chain be worked out; without either of
    // them this would not be true.
    EXPECT_EQ((*doc)["exact"]["computed"].text, "true");
    for (const char* key : {"reach", "bust_within_50", "bust_within_100", "bust_within_500", "mean_starts",
                            "starts_median", "starts_q25", "starts_q75", "end_balance_median",
                            "end_balance_q25", "end_balance_q75", "change_per_start"}) {
        const Json& figure = (*doc)["figures"][key];
        ASSERT_EQ(figure["interval"].items.size(), 2u) << key;
        EXPECT_LE(figure["interval"].items[0].number(), figure["simulated"].number()) << key;
        EXPECT_GE(figure["interval"].items[1].number(), figure["simulated"].number()) << key;
        EXPECT_EQ(figure["exact"].kind, Json::kNumber) << key;
    }
    // No session can have gone bust before its first start, so the survival curve begins at 1.
    EXPECT_EQ((*doc)["survival"]["simulated"].items[0].text, "1");

    // Without a named table the figures choose the tables: no exact chain, and it says why.
    const Outcome text = slotmath("session --coins 100 --sessions 50");
    EXPECT_EQ(text.status, 0);
    // The run still succeeds, and the text gives the reason in place of the exact figures.
    EXPECT_NE(text.out.find("Exact: not worked out: the table follows the player's figures"),
              std::string::npos)
        << text.out;
}

TEST_F(SlotmathTest, SessionRefusesWhatItCannotPlay) {
    struct Case {
        const char* args;
        const char* says;
    };
    // Each line is playable but for one thing. With the default bet a start costs 8 coins, so 7
    // are one short, and a stop equal to the coins is refused because it must lie above them. The
    // case of 1000 apples brings 5000 coins so that the limit on units is what refuses it, not the
    // price of a start.
    const Case cases[] = {
        {"session", "session needs --coins N"},
        {"session --coins 0", "--coins is 1 to 10^9"},
        {"session --coins 7", "--coins 7 does not pay one start of the bet (8 coins)"},
        {"session --coins 100 --stop-at 100", "--stop-at must be above --coins"},
        {"session --coins 100 --double-up 6", "--double-up is take, best or"},
        {"session --coins 100 --double-up always", "--double-up is take, best or"},
        {"session --coins 100 --selector 11", "--selector is a player's table"},
        {"session --coins 100 --max-starts 0", "--max-starts is 1 to 10^7"},
        {"session --coins 100 --sessions 0", "--sessions is 1 to 10^7"},
        {"session --coins 5000 --bet apple=1000",
         "--bet: the machine model takes at most 999 units on apple"},
        {"session --coins 100 --stake 5", "--stake is 1, 10 or 100"},
        {"session --coins 100 --format xml", "--format is text, json or csv"},
        {"session --coins 100 --figures 1,2,3,4", "unexpected argument \"--figures\" for session"},
        {"session --coins 100 --coins 200", "--coins given twice"},
    };
    for (const auto& c : cases) {
        const Outcome err = slotmath(c.args, "2>&1 >/dev/null");
        EXPECT_NE(err.out.find(std::string("slotmath: ") + c.says), std::string::npos)
            << c.args << ": " << err.out;
        EXPECT_NE(err.out.find("usage:"), std::string::npos) << c.args;
        EXPECT_EQ(slotmath(c.args).status, 2) << c.args;
    }
    const Outcome tables =
        slotmath("session --coins 100 --tables /nonexistent-dir/t.json", "2>&1 >/dev/null");
    // An unreadable file is reported without the usage text, since the arguments themselves were
    // in order.
    EXPECT_EQ(tables.out, "slotmath: cannot read the tables file \"/nonexistent-dir/t.json\"\n");
}

TEST_F(SlotmathTest, SessionPlotWritesAPng) {
    const std::string noLeakCheck = "ASAN_OPTIONS=detect_leaks=0 ";
    const fs::path png =
        fs::temp_directory_path() / ("slotmath_session_" + std::to_string(getpid()) + ".png");
    EXPECT_EQ(slotmath("session --coins 30 --stop-at 60 --selector 4 --sessions 100 --plot " + png.string(),
                       "2>/dev/null", noLeakCheck)
                  .status,
              0);
    std::string head(8, '\0');
    FILE* f = std::fopen(png.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(std::fread(head.data(), 1, head.size(), f), head.size());
    std::fclose(f);
    EXPECT_EQ(head, "\x89PNG\r\n\x1a\n");
    fs::remove(png);
    // The settings can be played, so the path of the picture is the only thing that can fail, and
    // the exit code is 1 and not 2.
    const std::string bad = "session --coins 60 --sessions 10 --plot /nonexistent-dir/x.png";
    EXPECT_NE(slotmath(bad, "2>&1 >/dev/null", noLeakCheck).out.find("cannot write the picture"),
              std::string::npos);
    EXPECT_EQ(slotmath(bad, "2>/dev/null", noLeakCheck).status, 1);
}

// Help that was asked for is a result: it goes to stdout with exit code 0, whereas the usage after
// an error goes to stderr. Stderr is dropped here, so the words must come from stdout.
TEST_F(SlotmathTest, HelpDocumentsTheFigures) {
    const Outcome run = slotmath("--help");
    EXPECT_EQ(run.status, 0);
    for (const char* word :
         {"diamond", "coins ever bought", "coin balance", "runs since the last purchase", "--first-prop",
          "--streak", "--tables FILE", "slotmath session --coins N", "--stop-at M", "--double-up"}) {
        EXPECT_NE(run.out.find(word), std::string::npos) << word;
    }
}

}  // namespace
