#pragma once
// The persistent key-value store (the player's profile). Sets change memory
// only; flush() writes the whole store to "UserDefault.xml" in the store's
// directory by writing a temp file under a fresh name (never through a link or
// into a file already there), syncing it and renaming it over the old one
// (inside a frame, once at the frame's end: see flush()).
//
// Reading a key stored with another type converts:
//   bool   <- int/float/double: non-zero; string: "true"/"1" or "false"/"0", else the default
//   int    <- bool: 0/1; float/double: truncated toward zero (clamped to int);
//             string: its leading decimal integer (sign, digits), the default if it has none
//   float/double <- bool: 0/1; int: its value; string: its leading number, else the default
//   string <- bool: "true"/"false"; numbers: their text as entries() shows it
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLElement;
}

namespace eng {

class UserDefault {
  public:
    enum class Type { Bool, Int, Float, Double, String };
    struct Entry {
        std::string key;
        Type type;
        std::string value;  // numbers in their shortest exact form, bools as true/false
    };

    // The store of the writable directory, loaded on first use.
    static UserDefault& instance();
    static const char* typeName(Type type);  // bool, int, float, double, string

    // The store of dir, loaded from its file once: a driver that picks the
    // writable directory itself opens it here instead of instance() + load(),
    // which would read (and recover) the file twice.
    static UserDefault& open(const std::string& dir);

    // Drops what is in memory and loads dir/UserDefault.xml (an empty store
    // when it is absent). A damaged file is kept aside as
    // UserDefault.xml.damaged-N, every complete entry in it is kept, and a
    // clean file replaces it (when that flush fails, the damaged file stays).
    // A file that cannot be read (no permission, not a file) is left as it
    // is: one log line, an empty store, and every flush of it fails. So is a
    // profile another running process has loaded (it holds a lock on
    // UserDefault.xml.lock): its values are read, this run's are not saved.
    void load(const std::string& dir);
    const std::string& filePath() const { return file_; }

    bool getBoolForKey(const std::string& key, bool def = false) const;
    int getIntegerForKey(const std::string& key, int def = 0) const;
    float getFloatForKey(const std::string& key, float def = 0.0f) const;
    double getDoubleForKey(const std::string& key, double def = 0.0) const;
    std::string getStringForKey(const std::string& key, const std::string& def = "") const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key) const;
    std::vector<Entry> entries() const;  // sorted by key

    // False (and a log line) when the file could not be replaced; the old
    // file is then untouched and the changes stay in memory for the next flush.
    // The file already holding what it would write (values set again as they
    // were), it is left as it is.
    // Inside a frame (beginFrame .. endFrame) it only asks for the write and
    // returns true: the frame's writes go to the file together at its end,
    // before the next frame, in one replacement. Outside a frame (tests,
    // tools) it writes at once.
    bool flush();

    // The director brackets each frame with these. endFrame does the flush the
    // frame asked for, if any; false when that flush failed. They may nest:
    // only the outermost end flushes.
    static void beginFrame();
    static bool endFrame();
    // Writes at once what the running frame has asked for so far; the frame
    // goes on, and a later flush in it asks again. The host bridge calls it
    // before every out-call, so the host never hears of a value (a credited
    // payment, a reported balance) that the disk does not hold yet.
    static bool writeAskedFor();

  private:
    struct Value {
        explicit Value(Type t) : type(t) {}
        // The text getStringForKey gives.
        std::string text() const;

        Type type;
        bool b = false;
        std::int32_t i = 0;
        double d = 0;  // float values are kept as the float they were set to
        std::string s;
        // The value's line of the file, made at the first write after it was set:
        // a flush then only joins the lines of the values that did not change.
        mutable std::string line;
    };

    UserDefault() = default;
    static UserDefault& object();  // not loaded yet on first use
    // A fresh value of that type under the key, for the setter to fill.
    Value& set(const std::string& key, Type type);
    const Value* find(const std::string& key) const;
    static std::string entryLine(const std::string& key, const Value& v);
    std::string serialize() const;
    bool takeEntry(const tinyxml2::XMLElement& e);
    void recover(const std::string& text, const std::string& why);
    std::string keepAside(const std::string& text) const;
    bool lockFolder();

    std::string dir_;
    std::string file_;
    std::map<std::string, Value> values_;
    bool loaded_ = false;
    bool dirty_ = false;
    int frameDepth_ = 0;           // inside a frame: flushes wait for its end
    bool flushRequested_ = false;  // a flush was asked for in this frame
    std::string written_;          // the file as the last flush wrote it, empty when in doubt
    bool refused_ = false;         // this run must not write the file (said at the load)
    int lockFd_ = -1;              // the lock on lockedDir_'s profile, held while loaded
    std::string lockedDir_;
};

}  // namespace eng
