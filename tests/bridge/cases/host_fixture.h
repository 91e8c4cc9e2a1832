#pragma once
// Host data starts as at library load, nothing is queued, no host is attached,
// and log lines are kept for the test to read.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "bridge/host_link.h"
#include "bridge/jnihost.h"
#include "engine/log.h"
#include "engine/main_queue.h"

namespace bridge_test {

class HostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        drain();  // whatever an earlier test left behind lands before the reset
        jnihost::reset();
        bridge::setHostLink(nullptr);
        eng::setLogSink([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(logMutex_);
            logs_.push_back(line);
        });
    }
    void TearDown() override {
        eng::setLogSink({});
        bridge::setHostLink(nullptr);
        jnihost::exitHandler = nullptr;
    }

    static void drain() { eng::MainThreadQueue::instance().drain(); }

    std::vector<std::string> logs() {
        std::lock_guard<std::mutex> lock(logMutex_);
        return logs_;
    }

  private:
    std::mutex logMutex_;
    std::vector<std::string> logs_;
};

}  // namespace bridge_test
