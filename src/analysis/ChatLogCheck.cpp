/*
 * Counts control bytes in the first ChatLogCheckBytes of a file and takes the file for a chat log
 * when they are at most one in a hundred of the bytes read.
 */
#include "ChatLogCheck.h"

#include <QFile>

#include <algorithm>

namespace analysis {
namespace {

bool isControlByte(unsigned char c) {
    return (c < 32 && c != '\t' && c != '\n' && c != '\f' && c != '\r') || c == 127;
}

} // namespace

bool looksLikeChatLog(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return true;
    const QByteArray head = file.read(ChatLogCheckBytes);
    const auto controls =
        std::count_if(head.begin(), head.end(), [](char c) { return isControlByte(static_cast<unsigned char>(c)); });
    // Example: with 65536 bytes read, 655 control bytes pass (65500 ≤ 65536) and 656 fail; an
    // empty file passes, since 0 ≤ 0.
    return controls * 100 <= head.size();
}

} // namespace analysis
