// The memory guard's arithmetic over the process's real resident memory.
#include "script/MemoryGuard.h"

#include <gtest/gtest.h>

namespace {

using script::MemoryGuard;

constexpr qint64 MiB = qint64(1) << 20;

TEST(MemoryGuard, TheDefaultLimitIsHalfOfTheMachinesMemoryAndAboveWhatTheProgramUses) {
    const qint64 limit = MemoryGuard::defaultLimit();
    EXPECT_GE(limit, MemoryGuard::MinimumLimit);
    EXPECT_GT(limit, MemoryGuard::residentMemory());
}

TEST(MemoryGuard, AnnouncedAllocationsAreMeasuredAgainstTheLimit) {
    MemoryGuard guard;
    guard.setLimit(MemoryGuard::residentMemory() + 256 * MiB);
    EXPECT_FALSE(guard.checkNow());
    EXPECT_FALSE(guard.wouldExceed(16 * MiB));
    EXPECT_TRUE(guard.wouldExceed(1024 * MiB));
    EXPECT_FALSE(guard.wouldExceed(1024)); // small ones never need a reading
    guard.setLimit(MemoryGuard::residentMemory() / 2);
    EXPECT_TRUE(guard.checkNow());
    guard.setLimit(0); // off
    EXPECT_FALSE(guard.checkNow());
    EXPECT_FALSE(guard.wouldExceed(qint64(1) << 50));
}

// After a stop the next calls get room above what the stopped plugin keeps, up to half as much again as the limit.
TEST(MemoryGuard, SettlingRaisesTheThresholdWithinHalfTheLimitAgain) {
    MemoryGuard guard;
    const qint64 resident = MemoryGuard::residentMemory();
    guard.setLimit(resident * 3 / 4);
    ASSERT_TRUE(guard.checkNow());
    guard.settle();
    EXPECT_FALSE(guard.checkNow());
    EXPECT_GT(guard.threshold(), resident);
    EXPECT_LE(guard.threshold(), guard.limit() + guard.limit() / 2);

    guard.setLimit(resident / 8); // the memory in use is far past even the highest threshold
    guard.settle();
    EXPECT_EQ(guard.threshold(), guard.limit() + guard.limit() / 2);
    EXPECT_TRUE(guard.checkNow());
}

} // namespace
