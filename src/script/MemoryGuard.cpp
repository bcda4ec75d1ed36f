#include "MemoryGuard.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <time.h>
#include <unistd.h>
#endif

namespace script {
namespace {

qint64 monotonicMs() {
#ifdef Q_OS_LINUX
    // The coarse clock costs a few nanoseconds, which matters when it is read after every call.
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
#else
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
#endif
}

// A number in a file of the system (a control group's limit), or 0 when there is none ("max").
qint64 numberInFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    bool ok = false;
    const qint64 value = file.readAll().trimmed().toLongLong(&ok);
    return ok && value > 0 ? value : 0;
}

// The memory the process's control group may use (containers, CI runners, systemd slices), or 0. /proc/self/cgroup
// names the group: "0::/path" in the unified hierarchy, "N:memory:/path" in the legacy one.
qint64 controlGroupLimit() {
#ifdef Q_OS_LINUX
    QFile cgroup(QStringLiteral("/proc/self/cgroup"));
    if (!cgroup.open(QIODevice::ReadOnly)) return 0;
    qint64 limit = 0;
    for (const QByteArray& line : cgroup.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(':');
        if (fields.size() < 3) continue;
        const QString path = QString::fromUtf8(fields[2]).trimmed();
        qint64 found = 0;
        if (fields[0] == "0" && fields[1].isEmpty())
            found = numberInFile(QStringLiteral("/sys/fs/cgroup%1/memory.max").arg(path));
        else if (fields[1].split(',').contains("memory"))
            found = numberInFile(QStringLiteral("/sys/fs/cgroup/memory%1/memory.limit_in_bytes").arg(path));
        // The legacy hierarchy writes a huge number for "no limit".
        if (found > 0 && found < (qint64(1) << 60) && (limit == 0 || found < limit)) limit = found;
    }
    return limit;
#else
    return 0;
#endif
}

qint64 physicalMemory() {
#ifdef Q_OS_LINUX
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    return pages > 0 && pageSize > 0 ? qint64(pages) * pageSize : 0;
#else
    return 0;
#endif
}

} // namespace

qint64 MemoryGuard::defaultLimit() {
    qint64 memory = physicalMemory();
    const qint64 group = controlGroupLimit();
    if (group > 0 && (memory == 0 || group < memory)) memory = group;
    if (memory == 0) return 0; // nothing known: no guard
    return std::max(MinimumLimit, memory / 2);
}

qint64 MemoryGuard::residentMemory() {
#ifdef Q_OS_LINUX
    // statm's second field is the resident size in pages. The file stays open: one read is one system call.
    static const int statm = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    static const long pageSize = sysconf(_SC_PAGESIZE);
    if (statm < 0) return 0;
    char text[128];
    const ssize_t got = ::pread(statm, text, sizeof text - 1, 0);
    if (got <= 0) return 0;
    text[got] = '\0';
    const char* field = text;
    while (*field && *field != ' ')
        ++field;
    return qint64(std::strtoll(field, nullptr, 10)) * pageSize;
#else
    return 0;
#endif
}

MemoryGuard::MemoryGuard() {
    setLimit(defaultLimit());
}

void MemoryGuard::setLimit(qint64 bytes) {
    m_limit = std::max<qint64>(bytes, 0);
    m_threshold = m_limit;
    m_lastReadMs = -1;
    m_credit = 0;
}

bool MemoryGuard::over(qint64 resident) {
    m_lastResident = resident;
    m_lastReadMs = monotonicMs();
    return resident > m_threshold;
}

bool MemoryGuard::check() {
    if (m_limit == 0) return false;
    const qint64 now = monotonicMs();
    if (m_lastReadMs >= 0 && now - m_lastReadMs < CheckIntervalMs) return m_lastResident > m_threshold;
    return over(residentMemory());
}

bool MemoryGuard::checkNow() {
    if (m_limit == 0) return false;
    return over(residentMemory());
}

bool MemoryGuard::wouldExceed(qint64 bytes) {
    if (m_limit == 0 || bytes <= 0) return false;
    if (bytes < m_credit) {
        m_credit -= bytes;
        return false;
    }
    const qint64 resident = residentMemory();
    if (over(resident) || resident + bytes > m_threshold) return true;
    // A quarter of the room left may be announced before the next reading: readings grow more frequent as the
    // memory nears the limit, and a run far below it reads hardly ever.
    m_credit = (m_threshold - resident - bytes) / 4;
    return false;
}

void MemoryGuard::settle() {
    if (m_limit == 0) return;
    const qint64 resident = residentMemory();
    const qint64 ceiling = m_limit + m_limit / 2;
    m_threshold = std::clamp(std::max(m_threshold, resident + m_limit / 8), m_limit, ceiling);
    m_credit = 0;
    (void)over(resident);
}

MemoryGuard& memoryGuard() {
    static MemoryGuard guard;
    return guard;
}

} // namespace script
