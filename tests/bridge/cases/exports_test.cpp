// The library as the host loads it: every entry the Java side and the phone
// application bind to by name must be exported from the built file.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "bridge/incalls.h"
#include "bridge/outcalls.h"

namespace {

std::set<std::string> exportedFunctions(const char* library) {
    const std::string command = std::string("nm -D --defined-only '") + library + "'";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::set<std::string> names;
    if (!pipe) return names;
    char line[4096];
    while (fgets(line, sizeof line, pipe.get())) {
        std::istringstream fields(line);
        std::string address, type, name;
        if (fields >> address >> type >> name && type == "T") names.insert(name);
    }
    return names;
}

TEST(Exports, EveryEntryPointAndOutCallIsExported) {
    const std::set<std::string> exported = exportedFunctions(SLOT_LIBRARY_FILE);
    ASSERT_FALSE(exported.empty()) << "nm read nothing from " << SLOT_LIBRARY_FILE;
    EXPECT_TRUE(exported.count("JNI_OnLoad"));
    for (const bridge::OutCallInfo& call : bridge::outCalls())
        EXPECT_TRUE(exported.count(call.symbol)) << call.symbol;

    // The JNI entries and the registry name the same in-calls, both ways.
    const std::string prefix = "Java_com_quorvel_vandrel_JniTestHelper_";
    std::set<std::string> expected;
    for (const bridge::InCall& call : bridge::inCalls()) expected.insert(prefix + call.method);
    std::set<std::string> entries;
    for (const std::string& name : exported) {
        if (name.rfind(prefix, 0) == 0) entries.insert(name);
    }
    EXPECT_EQ(entries, expected);
}

TEST(Exports, BankerOutCallsCarryTheHostMethodsOwnNames) {
    const std::set<std::string> exported = exportedFunctions(SLOT_LIBRARY_FILE);
    for (const char* name :
         {"GetTimes", "GetZhuang", "SendUserCoin", "SendlocalChatmsg", "sendFightYaFend", "mexitFight"}) {
        EXPECT_TRUE(exported.count(name)) << name;
    }
    for (const char* old :
         {"mGetTimes", "mGetZhuang", "mSendUserCoin", "mSendlocalChatmsg", "msendFightYaFend"})
        EXPECT_FALSE(exported.count(old)) << old;
}

}  // namespace
