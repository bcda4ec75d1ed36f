// The memory guard: one limit on the program's memory for every script call of both engines.
//
// A plugin must not be able to take the machine's memory. The guard watches the process's resident memory; the
// engines ask it at their regular checks during a call, after a call, and before any allocation large enough to
// matter on its own. Past the limit the running call stops with error 7 (out of memory), which no On Error
// handler catches, and the analysis switches the plugin off for the rest of the run.
//
// The limit is half of the machine's memory (or of the memory the process is allowed, when a control group says
// less), at least MinimumLimit; setLimit() changes it (the batch tool's --memory-limit, tests).
#pragma once

#include <QtGlobal>

namespace script {

class MemoryGuard {
public:
    static constexpr qint64 MinimumLimit = qint64(256) << 20;
    // The resident memory is read at most this often by check(); reading it costs a system call.
    static constexpr qint64 CheckIntervalMs = 10;

    // Half of the machine's memory, or of the memory limit of the process's control group when that is lower.
    [[nodiscard]] static qint64 defaultLimit();
    // The process's resident memory in bytes (0 where the platform does not tell).
    [[nodiscard]] static qint64 residentMemory();

    MemoryGuard();

    // The limit in bytes; 0 switches the guard off.
    void setLimit(qint64 bytes);
    [[nodiscard]] qint64 limit() const { return m_limit; }

    // True when the resident memory is past the limit. Reads it only when CheckIntervalMs have passed since the
    // last reading; otherwise answers from that reading, so it is cheap enough to ask after every call.
    [[nodiscard]] bool check();
    // As check(), reading the memory now.
    [[nodiscard]] bool checkNow();
    // Before allocating `bytes` at once: true when the allocation would take the process past the limit. Reads
    // the memory only when the allocations announced since the last reading add up to a part of the room left.
    [[nodiscard]] bool wouldExceed(qint64 bytes);

    // After a call was stopped for memory: what the stopped plugin still holds (its global variables) cannot be
    // freed, so the limit the next calls are held to rises above it by a margin, up to half as much again as
    // the limit. Without this every later call of every plugin would be stopped too.
    void settle();
    // The limit calls are held to now (the limit, or more after settle()).
    [[nodiscard]] qint64 threshold() const { return m_threshold; }

private:
    [[nodiscard]] bool over(qint64 resident);

    qint64 m_limit = 0;
    qint64 m_threshold = 0;
    qint64 m_lastResident = 0;
    qint64 m_lastReadMs = -1;
    qint64 m_credit = 0; // bytes that may be announced before the memory is read again
};

// The guard of the process, shared by every engine.
[[nodiscard]] MemoryGuard& memoryGuard();

} // namespace script
