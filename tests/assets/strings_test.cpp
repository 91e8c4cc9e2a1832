// The text asset: a property-list dictionary with a non-empty text for every key the scenes use.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <map>
#include <set>

#include "tests/assets/pack_files.h"

namespace {

// Every key the scenes look up.
const std::set<std::string> kKeys = {
    "Bettitle",
    "Bettitle0",
    "Bettitle1",
    "PressGold",
    "NoGold",
    "TotalGold",
    "YaSpeaker",
    "YazhongSpeaker1",
    "YazhongSpeaker2",
    "YazhongSpeaker3",
    "GameText1",
    "GameText2",
    "GameText3",
    "GameText4",
    "LuckyGoddess",
    "GameTools1",
    "GameTools2",
    "GameTools3",
    "GameTools4",
    "GameTools5",
    "NoNetLog",
    "Loadingtitle",
    "loginFail",
    "NoQuit",
    "FightOutService",
    "FightShangZhuang",
    "FightBaoZhuang",
    "zuangrank",
    "Qiangzhuangts",
    "OnZhuangYa",
    "FighYaLimit",
    "TotalGoldFight",
    "FightNoGolgOne",
    "FightNoGolgTwo",
    "FightNoGolgThree",
    "YaZhuDan",
    "Jinbijia",
    "Jinbijian",
    "Chattext",
    "Zhuangjia",
    "Onlinepeople",
    "Playertext",
    "QuitInfor",
    "QuitInforAdd1",
    "QuitInforAdd2",
    "Announcement",
    "Updatetitle",
    "UpdateLoad",
    "Speaker",
    "Novicegold",
    "Novicecast",
    "Intermediategold",
    "Intermediatecast",
    "Regalgold",
    "Regalcast",
    "Level",
    "RankTotalGold",
    "Content11",
    "Content12",
    "Leveltree",
    "Outputlimit",
    "Outputefficiency",
    "Minite",
    "Treetitle",
    "Outputcutdown",
    "TreeYaoFull",
    "Text1",
    "Text2",
    "Text3",
    "Text4",
    "Text5",
    "Text6",
    "Text7",
    "Text8",
    "Text9",
    "Text11",
    "Jinbi",
    "ToTalDengji",
    "Playid",
    "Jinbibi",
    "Jinbi2",
    "Choosehead",
    "Name",
    "Myrank",
    "Rank",
    "Paiming",
    "Nicheng",
    "Renminbi",
    "Songjinbi",
    "My",
    "Mydiamonds",
    "Duanxinbuy",
    "Alipay",
    "Yuan2",
    "IPadmini",
    "IPad4",
    "Iphone5s",
    "LuckyGoddesswork",
    "Phonenum",
    "Exchangetitle",
    "Tishititle",
    "NoGoldDui",
    "EditPhoneNumber",
    "WrongEditPhoneNumber",
    "Chargesuccess",
    "ChargeFail",
    "Rules",
    "Question",
    "ActLingQu",
    "ActUseVip",
    "Days7title",
    "Jianglitishi",
    // Feedback a press lacked: the lost coin flip, a second payment while one
    // waits, RECHARGE while a round runs.
    "YaFenLost",
    "PayWaiting",
    "NoBuyInRun",
};

// What the reader hands back. A fault can end the reading early and leave texts incomplete, so
// both tests assert that faults is empty before they look up a key.
struct Dictionary {
    std::map<std::string, std::string> texts;
    std::vector<std::string> faults;
};

// Reads the dictionary the way a plist reader must: key, then its string, in order.
Dictionary readDictionary(const std::string& file) {
    Dictionary d;
    tinyxml2::XMLDocument doc;
    // A file that cannot be opened ends here too; ErrorStr() tells that apart from bad syntax.
    if (doc.LoadFile(file.c_str()) != tinyxml2::XML_SUCCESS) {
        d.faults.push_back(std::string("not well-formed XML: ") + doc.ErrorStr());
        return d;
    }
    const tinyxml2::XMLElement* plist = doc.RootElement();
    // A document holding only a comment loads without error but has no root, hence the null check
    // here and the test of plist before its Name() is read.
    const tinyxml2::XMLElement* dict = plist ? plist->FirstChildElement("dict") : nullptr;
    if (!plist || std::string(plist->Name()) != "plist" || !dict) {
        d.faults.push_back("the root is not <plist><dict>");
        return d;
    }
    // Each pass uses up two siblings: the body ends by moving key onto its string, and the loop
    // step goes on from there. Given A, its text, B, its text, the passes start at A and B.
    for (const tinyxml2::XMLElement* key = dict->FirstChildElement(); key; key = key->NextSiblingElement()) {
        const tinyxml2::XMLElement* value = key->NextSiblingElement();
        // The null test covers a last key with no string after it and must come before
        // value->Name(). A misplaced element would shift the pairs after it, so reading stops at
        // the first one.
        if (std::string(key->Name()) != "key" || !value || std::string(value->Name()) != "string") {
            d.faults.push_back(std::string("expected <key> followed by <string> at <") + key->Name() + ">");
            break;
        }
        // GetText() is null for an element without text, and a std::string must not be built from
        // null. An empty string element is stored as an empty text.
        const std::string name = key->GetText() ? key->GetText() : "";
        // emplace() keeps the first text of a repeated key; reading goes on, so later repeats are
        // listed too.
        if (!d.texts.emplace(name, value->GetText() ? value->GetText() : "").second)
            d.faults.push_back("key " + name + " appears twice");
        key = value;
    }
    return d;
}

// Checks both ways: a key of kKeys without a text fails, and so does a text whose key is not in
// kKeys. A string added to or dropped from the asset needs the same change in kKeys.
TEST(AssetStrings, EveryKeyTheScenesUseHasAText) {
    const Dictionary d = readDictionary((packtest::packRoot() / "slot/slot_strings.xml").string());
    ASSERT_TRUE(d.faults.empty()) << packtest::joinLines(d.faults);
    std::vector<std::string> faults;
    for (const std::string& key : kKeys) {
        auto it = d.texts.find(key);
        if (it == d.texts.end()) {
            faults.push_back("missing key " + key);
        } else if (it->second.find_first_not_of(" \n\t") == std::string::npos) {
            faults.push_back("empty text for " + key);
        }
    }
    for (const auto& [key, text] : d.texts)
        if (!kKeys.count(key)) faults.push_back("key " + key + " is used by no scene");
    EXPECT_TRUE(faults.empty()) << packtest::joinLines(faults);
}

// Texts reach labels and toasts unchanged, so escapes and line breaks must survive the reader.
TEST(AssetStrings, HelpTextsKeepTheirLineBreaksAndEscapedCharacters) {
    const Dictionary d = readDictionary((packtest::packRoot() / "slot/slot_strings.xml").string());
    ASSERT_TRUE(d.faults.empty()) << packtest::joinLines(d.faults);
    for (const char* key : {"Rules", "Question", "Announcement"}) {
        SCOPED_TRACE(key);
        // at() throws on a missing key, so the test must end here first; this also covers the
        // lookup of Question after the loop.
        ASSERT_TRUE(d.texts.count(key));
        EXPECT_NE(d.texts.at(key).find('\n'), std::string::npos) << "a help text without paragraphs";
        // A text escaped twice in the file, &amp;amp;, would read as &amp; and be caught here.
        EXPECT_EQ(d.texts.at(key).find("&amp;"), std::string::npos) << "an escape was left in the text";
    }
    EXPECT_NE(d.texts.at("Question").find("Q & A"), std::string::npos);
}

}  // namespace
