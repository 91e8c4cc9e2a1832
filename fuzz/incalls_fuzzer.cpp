// The host's in-calls with whatever arguments it may send: every registered
// call, an unknown name, arguments of the wrong kind or count; the queue
// drained between them and at the end, then every host field dumped.
//
// Input: records until the bytes run out (a missing byte reads as 0).
//   op     byte: op % (calls + 2) picks a call by index; == calls: an unknown
//          method (a text follows with its name); == calls + 1: drain now
//   shape  byte: bit 0 drops the last argument, bit 1 adds a text argument,
//          bit 2 turns one argument (index: next byte) into another kind
//   values one per argument: text = length byte + bytes; flag = byte & 1;
//          int array = count byte % 33 + 4 bytes each; text array = count byte % 33 + texts
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "bridge/incalls.h"
#include "bridge/jnihost.h"
#include "engine/main_queue.h"
#include "fuzz/fuzz_support.h"

namespace {

using bridge::InArgs;
using bridge::InValue;
using bridge::ParamKind;

class Reader {
  public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool done() const { return pos_ >= size_; }
    std::uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    int integer() {
        std::uint32_t v = 0;
        for (int k = 0; k < 4; ++k) v |= static_cast<std::uint32_t>(byte()) << (8 * k);
        int out;
        std::memcpy(&out, &v, sizeof out);
        return out;
    }
    std::string text() {
        const std::size_t wanted = byte();  // before the size check, which needs the moved position
        const std::size_t n = std::min(wanted, size_ - std::min(pos_, size_));
        std::string out(reinterpret_cast<const char*>(data_ + pos_), n);
        pos_ += n;
        return out;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

InValue readValue(Reader& in, ParamKind kind) {
    switch (kind) {
        case ParamKind::Text:
            return in.text();
        case ParamKind::Flag:
            return (in.byte() & 1) != 0;
        case ParamKind::IntArray: {
            std::vector<int> values(in.byte() % 33);
            for (int& v : values) v = in.integer();
            return values;
        }
        case ParamKind::TextArray: {
            std::vector<std::string> values(in.byte() % 33);
            for (std::string& v : values) v = in.text();
            return values;
        }
    }
    return std::string();
}

#define SLOT_FUZZ_FIELD_NAME(type, name, initial) #name,
const char* const kFields[] = {SLOT_JNIHOST_FIELDS(SLOT_FUZZ_FIELD_NAME)};
#undef SLOT_FUZZ_FIELD_NAME

void drainAndCheck() {
    eng::MainThreadQueue::instance().drain();
    FUZZ_CHECK(eng::MainThreadQueue::instance().empty());
    // The scenes index these lists together, up to ActLength.
    FUZZ_CHECK(jnihost::ActTitle.size() == jnihost::ActContent.size());
    FUZZ_CHECK(jnihost::ActTitle.size() == jnihost::ActStyle.size());
    FUZZ_CHECK(jnihost::ActLength >= 0 &&
               static_cast<size_t>(jnihost::ActLength) <= jnihost::ActTitle.size());
    FUZZ_CHECK(jnihost::ActDetailNum.size() == jnihost::ActDetailContent.size());
    FUZZ_CHECK(jnihost::ActDetailNum.size() == jnihost::ActDetailStyle.size());
    FUZZ_CHECK(jnihost::ActDetailNum.size() == jnihost::ActDetailBianHao.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (fuzz::quietLog(), true);
    (void)quiet;
    const std::vector<bridge::InCall>& calls = bridge::inCalls();
    jnihost::reset();
    Reader in(data, size);
    while (!in.done()) {
        const std::size_t op = in.byte() % (calls.size() + 2);
        if (op == calls.size() + 1) {
            drainAndCheck();
            continue;
        }
        const bool known = op < calls.size();
        const std::string method = known ? calls[op].method : in.text();
        std::vector<ParamKind> kinds = known ? calls[op].params : std::vector<ParamKind>{};
        const std::uint8_t shape = in.byte();
        if ((shape & 1) && !kinds.empty()) kinds.pop_back();
        if (shape & 2) kinds.push_back(ParamKind::Text);
        if ((shape & 4) && !kinds.empty()) {
            ParamKind& k = kinds[in.byte() % kinds.size()];
            k = static_cast<ParamKind>((static_cast<int>(k) + 1 + in.byte() % 3) % 4);
        }
        // Dropping the last text and adding one back gives the call's own parameters again.
        const bool altered = known && kinds != calls[op].params;
        InArgs args;
        for (ParamKind kind : kinds) args.push_back(readValue(in, kind));
        const bool delivered = bridge::deliverInCall(method, std::move(args));
        if (known) {
            FUZZ_CHECK(delivered == !altered);
        } else if (!bridge::findInCall(method)) {
            FUZZ_CHECK(!delivered);
        }
    }
    drainAndCheck();
    for (const char* field : kFields) FUZZ_CHECK(bridge::dumpHostField(field).has_value());
    FUZZ_CHECK(!bridge::dumpHostField("").has_value());
    jnihost::reset();
    return 0;
}
