/*
 * Checks the toolkit's Windows-1252 conversions: each of the 256 bytes decodes to one character
 * and encodes back to itself, sample letters and symbols map both ways, and characters outside the
 * code page become '?'. decodeText picks the encoding from a byte-order mark and falls back to
 * Windows-1252 without one.
 */
#include "toolkit/Text1252.h"

#include <gtest/gtest.h>

TEST(Text1252, EveryByteRoundTrips) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = toolkit::fromWindows1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(toolkit::toWindows1252(text), all);
}

TEST(Text1252, MapsTheHighControlRangeAndUmlauts) {
    EXPECT_EQ(toolkit::fromWindows1252(QByteArray("\x80\x84\xE4\xF6\xFC\xDF")), QString::fromUtf8("€„äöüß"));
    EXPECT_EQ(toolkit::toWindows1252(QString::fromUtf8("Grüße €")), QByteArray("Gr\xFC\xDF"
                                                                               "e \x80"));
    EXPECT_EQ(toolkit::toWindows1252(QString::fromUtf8("日本")), QByteArray("??"));
}

TEST(Text1252, ReadsUtf8AfterAByteOrderMark) {
    EXPECT_EQ(toolkit::decodeText(QByteArray("\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F")), QString::fromUtf8("Grüß"));
    EXPECT_EQ(toolkit::decodeText(QByteArray("Gr\xFC\xDF")), QString::fromUtf8("Grüß"));
    // UTF-16 with its byte-order mark, both byte orders; an odd last byte is dropped
    EXPECT_EQ(toolkit::decodeText(QByteArray("\xFF\xFEG\0r\0\xFC\0\xDF\0", 10)), QString::fromUtf8("Grüß"));
    EXPECT_EQ(toolkit::decodeText(QByteArray("\xFE\xFF\0G\0r\0\xFC\0\xDF", 10)), QString::fromUtf8("Grüß"));
    // Five bytes: the mark and one two-byte unit are decoded, and the odd trailing byte is
    // dropped.
    EXPECT_EQ(toolkit::decodeText(QByteArray("\xFF\xFE\x2C\x20!", 5)), QStringLiteral("\u202C"));
}
