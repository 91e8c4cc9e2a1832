#pragma once
// What in-calls leave in jnihost when they carry the values that the
// in-process and JNI in-call tests and the substitute host send; only the
// names differ, so each test passes its own.
#include <gtest/gtest.h>

#include <string>

#include "bridge/jnihost.h"

namespace bridge_test {

// "goOnActivityUser" with 1500, 12, name, 30, 3, 5, 200, an ignored text, 1, 2 and 6.
inline void expectAccount(const std::string& name) {
    EXPECT_EQ(jnihost::Usermoney, 1500);
    EXPECT_EQ(jnihost::Usernumber, 12);
    EXPECT_EQ(jnihost::UserNameOnly, name);
    EXPECT_EQ(jnihost::UserDiamonds, 30);
    EXPECT_EQ(jnihost::MyUserVip, "3");
    EXPECT_EQ(jnihost::JBstatue, "5");
    EXPECT_EQ(jnihost::JBmoney, "200");
    EXPECT_EQ(jnihost::MyUserSex, "1");
    EXPECT_EQ(jnihost::MyUserYaoDengJi, "2");
    EXPECT_EQ(jnihost::UserTou, "6");
}

// "SendZhuangResult" with false, true and -350.
inline void expectBankerResult() {
    EXPECT_FALSE(jnihost::BaoZhuangSta);
    EXPECT_TRUE(jnihost::ZhuangEverOwn);
    EXPECT_EQ(jnihost::ZhuangSta, "-350");
}

// "SendZhuangInfor" with 5, 0, true, 1, name and 9000 first.
inline void expectBankerInfo(const std::string& name) {
    EXPECT_EQ(jnihost::ZhuangDengji, "5");
    EXPECT_EQ(jnihost::ZhuangSex, "0");
    EXPECT_TRUE(jnihost::FirstTimesOwn);
    EXPECT_EQ(jnihost::ZhuangOwn, "1");
    EXPECT_EQ(jnihost::ZhuangName, name);
    EXPECT_EQ(jnihost::ZhuangCoin, "9000");
}

}  // namespace bridge_test
