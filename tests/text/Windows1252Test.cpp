#include "text/Windows1252.h"

#include <gtest/gtest.h>

namespace {

using text::C1Controls;

TEST(Windows1252, EveryByteRoundTrips) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString decoded = text::fromWindows1252(all);
    ASSERT_EQ(decoded.size(), 256);
    for (const auto c1 : {C1Controls::Unmappable, C1Controls::SameByte})
        EXPECT_EQ(text::toWindows1252(decoded, c1), all);
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(decoded[b].unicode(), text::windows1252ToUnicode(static_cast<unsigned char>(b))) << b;
}

TEST(Windows1252, MapsTheHighControlRangeAndUmlauts) {
    EXPECT_EQ(text::fromWindows1252(QByteArray("\x80\x84\xE4\xF6\xFC\xDF")), QString::fromUtf8("€„äöüß"));
    EXPECT_EQ(text::toWindows1252(QString::fromUtf8("Grüße €"), C1Controls::Unmappable), QByteArray("Gr\xFC\xDF"
                                                                                                    "e \x80"));
    EXPECT_EQ(text::toWindows1252(QString::fromUtf8("日本"), C1Controls::Unmappable), QByteArray("??"));
}

// One character each: its byte under either choice for the C1 control characters. setup.ini is written with
// C1Controls::Unmappable; VBScript's Asc and its text files use C1Controls::SameByte.
struct EncodeCase {
    char16_t character;
    unsigned char unmappable;
    unsigned char sameByte;
};

TEST(Windows1252, EncodesEachCharacterAsTheCallerChooses) {
    const EncodeCase cases[] = {
        {u'A', 'A', 'A'},     {0x00, 0x00, 0x00},   {0x7F, 0x7F, 0x7F},
        {0x20AC, 0x80, 0x80}, // euro sign
        {0x201E, 0x84, 0x84}, {0x2122, 0x99, 0x99}, {0x0178, 0x9F, 0x9F},
        {0x0081, 0x81, 0x81}, // the five bytes the code page leaves unassigned stand for themselves
        {0x008D, 0x8D, 0x8D}, {0x008F, 0x8F, 0x8F}, {0x0090, 0x90, 0x90},
        {0x009D, 0x9D, 0x9D}, {0x0080, '?', 0x80}, // the other C1 controls: 0x80 and 0x9F are printable characters in
                                                   // the code page
        {0x0084, '?', 0x84},  {0x009F, '?', 0x9F},  {0x00A0, 0xA0, 0xA0},
        {0x00E4, 0xE4, 0xE4}, {0x00FF, 0xFF, 0xFF}, {0x0100, '?', '?'},
        {0x3042, '?', '?'},   {0xFFFF, '?', '?'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text::unicodeToWindows1252(c.character, C1Controls::Unmappable), c.unmappable) << int(c.character);
        EXPECT_EQ(text::unicodeToWindows1252(c.character, C1Controls::SameByte), c.sameByte) << int(c.character);
    }
}

TEST(Windows1252, ReadsUtf8AfterAByteOrderMark) {
    EXPECT_EQ(text::decodeText(QByteArray("\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F")), QString::fromUtf8("Grüß"));
    EXPECT_EQ(text::decodeText(QByteArray("Gr\xFC\xDF")), QString::fromUtf8("Grüß"));
    // UTF-16 with its byte-order mark, both byte orders; an odd last byte is dropped
    EXPECT_EQ(text::decodeText(QByteArray("\xFF\xFEG\0r\0\xFC\0\xDF\0", 10)), QString::fromUtf8("Grüß"));
    EXPECT_EQ(text::decodeText(QByteArray("\xFE\xFF\0G\0r\0\xFC\0\xDF", 10)), QString::fromUtf8("Grüß"));
    EXPECT_EQ(text::decodeText(QByteArray("\xFF\xFE\x2C\x20!", 5)), QStringLiteral("\u202C"));
}

TEST(Windows1252, ScriptTextEndsEveryLineWithCrLf) {
    EXPECT_EQ(text::decodeScriptText(QByteArray("a\nb\rc\r\nd")), QStringLiteral("a\r\nb\r\nc\r\nd\r\n"));
    EXPECT_EQ(text::decodeScriptText(QByteArray("")), QString());
}

} // namespace
