// The process ends (the host closes the game, or exitApp) while host threads
// go on delivering in-calls: the exit handlers run under them, and nothing
// they reach may be gone.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "bridge/incalls.h"
#include "engine/log.h"
#include "engine/main_queue.h"
#include "tests/support/child.h"

namespace {

using bridge::deliverInCall;
using bridge::InArgs;

TEST(InCallExitTest, HostThreadsDeliveringWhileTheProcessExits) {
    // A crash here is a matter of timing: several runs, each a real exit.
    for (int run = 0; run < 8; ++run) {
        SCOPED_TRACE(run);
        const test::ChildResult child = test::inChild([] {
            std::atomic<int> started{0};
            for (int t = 0; t < 4; ++t) {
                std::thread([&started, t] {
                    started.fetch_add(1);
                    // As the JNI entries deliver: a call not taken is logged.
                    const auto deliver = [](const char* method, InArgs args) {
                        if (!deliverInCall(method, std::move(args)))
                            eng::log("in-call %s not delivered", method);
                    };
                    for (long n = 0;; ++n) {
                        deliver("getBuyCoin", InArgs{std::to_string(n)});
                        deliver("sendActivitysPic",
                                InArgs{std::vector<std::string>{"p" + std::to_string(t)}});
                        if (n % 64 == 0) deliver("NoSuchMethod", InArgs{});
                    }
                }).detach();
            }
            while (started.load() < 4) std::this_thread::yield();
            for (int frame = 0; frame < 50; ++frame) eng::MainThreadQueue::instance().drain();
            std::exit(0);  // static objects are destroyed while the threads post
            return std::string();
        });
        ASSERT_TRUE(child.exitedWith(0)) << "status " << child.status;
    }
}

}  // namespace
