/*
 * Checks the queue that carries ad callbacks from other threads to the thread that drains it. A
 * handler wrapped by on_main_thread posts its call instead of running it on the calling thread.
 * Draining then runs the work that was waiting when it began, in post order, and returns how many
 * entries it took.
 */
#include "services/ads/main_thread_queue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/platform/log.h"

namespace services::ads {

TEST(MainThreadQueue, WorkFromOtherThreadsRunsOnTheDrainingThreadInPostOrder) {
    MainThreadQueue queue;
    std::vector<int> order;
    std::vector<bool> on_main;
    auto handler = on_main_thread<int>(queue, [&](const int& n) {
        order.push_back(n);
        on_main.push_back(queue.on_main_thread());
    });
    // Joining each thread before starting the next fixes the post order at 0, 1, 2.
    for (int n = 0; n < 3; ++n) std::thread([&, n] { handler(n); }).join();
    EXPECT_TRUE(order.empty()) << "nothing runs on the provider thread";

    EXPECT_EQ(queue.drain(), 3u);
    EXPECT_EQ(order, (std::vector{0, 1, 2}));
    EXPECT_EQ(on_main, (std::vector{true, true, true}));
}

TEST(MainThreadQueue, WorkPostedWhileDrainingWaitsAndAFailingHandlerStopsNothing) {
    MainThreadQueue queue;
    int ran = 0;
    queue.post([&] {
        ++ran;
        queue.post([&] { ++ran; });
    });
    queue.post([] { throw std::runtime_error("boom"); });
    queue.post([&] { ++ran; });

    // The throwing entry counts among the three, but ran reaches only 2; the nested post is left
    // for the second drain.
    EXPECT_EQ(queue.drain(), 3u);
    EXPECT_EQ(ran, 2);
    EXPECT_TRUE(engine::log::contains("Ad event handler failed: boom"));
    EXPECT_EQ(queue.drain(), 1u);
    EXPECT_EQ(ran, 3);
}

}  // namespace services::ads
