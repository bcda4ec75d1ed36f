/*
 * Checks analysis::LineReader, which opens a file and hands out one line per readLine call through
 * text(), length(), bytes() and endsLine(); failed() and errorText() tell errors apart from the
 * end of the file. Each test writes exact bytes into a temporary folder, so the reader sees CR,
 * LF, NUL, BOM and non-UTF-8 bytes as given. The parameterised suites repeat every read at three
 * buffer sizes, so the results must not depend on where a fill boundary falls.
 */
#include "analysis/LineReader.h"

#include "support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The bytes of one file and the decoded lines expected from it; name also becomes the test's name,
// so it must be unique.
struct LineCase {
    const char* name;
    QByteArray bytes;
    QStringList lines;
};

void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

// Collects each text() and ignores endsLine(), so pieces of an overlong line would show up as
// separate entries. failed() must be false once readLine returns false, which shows the loop
// stopped at the end of the file and not on a read error.
QStringList readAll(const QString& path, qsizetype bufferSize) {
    analysis::LineReader reader(bufferSize);
    // EXPECT and not ASSERT, because Google Test's ASSERT macros can only be used in functions
    // that return void.
    EXPECT_TRUE(reader.open(path)) << reader.errorText().toStdString();
    QStringList lines;
    while (reader.readLine()) {
        EXPECT_EQ(reader.length(), reader.text().size());
        lines.append(reader.text());
    }
    EXPECT_FALSE(reader.failed());
    return lines;
}

class LineEnds : public ::testing::TestWithParam<LineCase> {};

// Every case is read with a buffer far larger than the file and with buffers so small that lines, and CR LF pairs,
// are split between fills.
TEST_P(LineEnds, SplitsLinesWhateverTheBufferSize) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.txt"));
    testsupport::writeFile(path, GetParam().bytes);
    // Sizes 16 and 17 differ for crlf_split_over_fills: its 15 x's and the CR fill a 16-byte
    // buffer and the LF comes with the next fill, while a 17-byte buffer holds the whole CR LF
    // pair.
    for (const qsizetype bufferSize : {qsizetype(1 << 16), qsizetype(16), qsizetype(17)})
        EXPECT_EQ(readAll(path, bufferSize), GetParam().lines) << "buffer " << bufferSize;
}

// One euro sign serves both decodings, since the Windows-1252 case and the UTF-8 case each expect
// it.
const QString kEuro = QString(QChar(0x20AC));

// The expectations fix the rules for line ends. CR, LF and CR LF each end one line. LF followed by
// CR counts as two ends, so an empty line falls between them. A last line without an end is still
// returned, and a trailing end adds no empty line. An empty file or a lone BOM gives no lines,
// while a single CR LF gives one empty line.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineEnds,
    ::testing::Values(
        LineCase{"empty_file", QByteArray(), {}}, LineCase{"crlf", "eins\r\nzwei\r\n", {"eins", "zwei"}},
        LineCase{"cr_only", "eins\rzwei\r", {"eins", "zwei"}}, LineCase{"lf_only", "eins\nzwei\n", {"eins", "zwei"}},
        LineCase{"last_line_without_end", "eins\r\nzwei", {"eins", "zwei"}}, LineCase{"only_line_end", "\r\n", {""}},
        LineCase{"empty_lines_kept", "\r\n\r\na\r\n\r\n", {"", "", "a", ""}},
        LineCase{"lf_cr_is_two_ends", "a\n\rb", {"a", "", "b"}},
        LineCase{"mixed", "a\rb\nc\r\nd", {"a", "b", "c", "d"}},
        LineCase{"crlf_split_over_fills", QByteArray(15, 'x') + "\r\n" + "y", {QString(15, 'x'), "y"}},
        LineCase{"nul_passes", QByteArray("a\0b\r\n\0", 6), {QString::fromUtf16(u"a\0b", 3), QString(QChar(0))}},
        LineCase{"windows1252_bytes", "Gr\xFC\xDF\x65 \x80\r\n", {QString::fromUtf8("Grüße ") + kEuro}},
        LineCase{"utf8_after_bom",
                 "\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F\x65\r\n\xE2\x82\xAC",
                 {QString::fromUtf8("Grüße"), kEuro}},
        LineCase{"bom_alone", "\xEF\xBB\xBF", {}},
        LineCase{"long_line_over_many_fills",
                 QByteArray(1000, 'q') + "\n" + QByteArray(40, 'r'),
                 {QString(1000, 'q'), QString(40, 'r')}}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// Lines longer than the maximum length, read with a maximum of 8 bytes: the text of each piece, and "|" after
// the piece that ends its line.
struct PieceCase {
    const char* name;
    QByteArray bytes;
    // The trailing "|" puts text and endsLine() into one list; exactly_the_maximum shows that an
    // 8-byte line is one finished piece, with no empty piece after it.
    QStringList pieces;
};

void PrintTo(const PieceCase& c, std::ostream* os) {
    *os << c.name;
}

class LongLines : public ::testing::TestWithParam<PieceCase> {};

TEST_P(LongLines, ArriveInPiecesOfTheMaximumLength) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.txt"));
    testsupport::writeFile(path, GetParam().bytes);
    for (const qsizetype bufferSize : {qsizetype(1 << 16), qsizetype(16), qsizetype(17)}) {
        // The second argument sets the maximum to 8. A new reader is built for each buffer size,
        // so no state carries over between them.
        analysis::LineReader reader(bufferSize, 8);
        ASSERT_TRUE(reader.open(path));
        QStringList pieces;
        while (reader.readLine())
            pieces.append(reader.text() + (reader.endsLine() ? QStringLiteral("|") : QString()));
        EXPECT_EQ(pieces, GetParam().pieces) << "buffer " << bufferSize;
    }
}

// one_more has 9 bytes, so it splits into 8 and then 1. twice_the_maximum gives two full pieces
// and no empty third. Twenty NULs give pieces of 8, 8 and 4, and the last is marked as ending its
// line at the end of the file. In utf8_between_characters, abcdef plus the euro sign's 3 bytes
// would make 9 bytes, so the first piece stops after 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, LongLines,
    ::testing::Values(PieceCase{"exactly_the_maximum", "abcdefgh\r\nx", {"abcdefgh|", "x|"}},
                      PieceCase{"one_more", "abcdefghi\r\nx", {"abcdefgh", "i|", "x|"}},
                      PieceCase{"twice_the_maximum", "abcdefghABCDEFGH\r\n", {"abcdefgh", "ABCDEFGH|"}},
                      PieceCase{"no_line_end_at_all",
                                QByteArray(20, '\0'),
                                {QString(8, QChar(0)), QString(8, QChar(0)), QString(4, QChar(0)) + "|"}},
                      PieceCase{"cr_lf_right_after_a_piece", "abcdefgh12\r\n", {"abcdefgh", "12|"}},
                      // The euro sign's three bytes stay together: the first piece ends before them.
                      PieceCase{"utf8_between_characters",
                                "\xEF\xBB\xBF"
                                "abcdef\xE2\x82\xAC"
                                "gh\r\n",
                                {"abcdef", QString(QChar(0x20AC)) + "gh|"}}),
    [](const ::testing::TestParamInfo<PieceCase>& info) { return std::string(info.param.name); });

TEST(LineReader, LengthCountsCharactersNotBytes) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("utf8.log"));
    testsupport::writeFile(path, "\xEF\xBB\xBF\xC3\xA4\xC3\xB6\xC3\xBC");
    analysis::LineReader reader;
    ASSERT_TRUE(reader.open(path));
    ASSERT_TRUE(reader.readLine());
    // Of the file's 9 bytes, 3 are the BOM, which leaves 6 for three two-byte characters, while
    // length() counts the 3 decoded characters.
    EXPECT_EQ(reader.bytes().size(), 6);
    EXPECT_EQ(reader.length(), 3);
}

// A line longer than the maximum arrives in pieces of the maximum length, so memory stays flat.
TEST(LineReader, OneHundredMegabyteLineArrivesInPiecesOfTheMaximumLength) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("huge.log"));
    const qsizetype size = 100 * 1024 * 1024;
    {
        // The inner scope destroys the QFile, which closes it and flushes the writes before the
        // reader opens the path.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray chunk(1024 * 1024, 'a');
        for (int i = 0; i < 100; ++i)
            ASSERT_EQ(file.write(chunk), chunk.size());
        ASSERT_EQ(file.write("\r\nEnde"), 6);
    }
    analysis::LineReader reader;
    ASSERT_TRUE(reader.open(path));
    qsizetype total = 0;
    // Each of the 100 pieces must have MaxLineLength characters and together they must come to 100
    // MiB, so this passes only with a maximum of exactly 1 MiB.
    for (int piece = 1; piece <= 100; ++piece) {
        ASSERT_TRUE(reader.readLine());
        ASSERT_EQ(reader.length(), analysis::LineReader::MaxLineLength) << "piece " << piece;
        EXPECT_EQ(reader.text().back(), QLatin1Char('a'));
        // Only the 100th piece ends the line, because the CR LF comes right after it.
        EXPECT_EQ(reader.endsLine(), piece == 100) << "piece " << piece;
        total += reader.length();
    }
    EXPECT_EQ(total, size);
    ASSERT_TRUE(reader.readLine());
    EXPECT_EQ(reader.text(), QStringLiteral("Ende"));
    EXPECT_TRUE(reader.endsLine());
    EXPECT_FALSE(reader.readLine());
}

TEST(LineReader, CloseKeepsTheCurrentLineAndEndsTheFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.txt"));
    testsupport::writeFile(path, "eins\r\nzwei\r\n");
    analysis::LineReader reader;
    ASSERT_TRUE(reader.open(path));
    ASSERT_TRUE(reader.readLine());
    // close() keeps the current text readable but ends the file, so the second line is never
    // returned.
    reader.close();
    EXPECT_EQ(reader.text(), QStringLiteral("eins"));
    EXPECT_FALSE(reader.readLine());
}

struct OpenFailure {
    const char* name;
    QString reasonPart;
};

TEST(LineReader, OpenFailuresSayWhyInGerman) {
    QTemporaryDir dir;
    analysis::LineReader reader;
    EXPECT_FALSE(reader.open(dir.filePath(QStringLiteral("fehlt.log"))));
    EXPECT_TRUE(reader.errorText().contains(QStringLiteral("existiert nicht"))) << reader.errorText().toStdString();

    // The same reader is used again after a failed open.
    EXPECT_FALSE(reader.open(dir.path()));
    EXPECT_TRUE(reader.errorText().contains(QStringLiteral("Ordner"))) << reader.errorText().toStdString();

    const QString locked = dir.filePath(QStringLiteral("gesperrt.log"));
    testsupport::writeFile(locked, "x\r\n");
    QFile::setPermissions(locked, QFileDevice::WriteOwner);
    // If the process can still open the file, its permissions are not enforced and the check would
    // prove nothing, so the test is skipped.
    if (QFile(locked).open(QIODevice::ReadOnly)) GTEST_SKIP() << "running with rights that ignore file permissions";
    EXPECT_FALSE(reader.open(locked));
    EXPECT_TRUE(reader.errorText().contains(QStringLiteral("Berechtigung"))) << reader.errorText().toStdString();
}

} // namespace
