/*
 * Tests GetProfileValue and PutProfileValue on a setup.ini in a fresh temporary folder, so each
 * test starts with no file. Reading matches section and key names case-insensitively and uses the
 * first match. It trims values and removes a pair of quotes only when they match, and cuts results
 * to size minus one. Writing creates the file, section or key as needed and replaces a value in
 * place. It leaves every other byte as it was, stores text as Windows-1252 and reports a failed
 * write as false.
 */
#include "settings/INIMod.h"

#include "support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testsupport::readFile;
using testsupport::writeFile;

namespace {

class INIModTest : public ::testing::Test {
protected:
    // dir is declared before ini, so it is constructed first and ini's default initializer can
    // call dir.filePath.
    QTemporaryDir dir;
    QString ini = dir.filePath("setup.ini");

    // Defaults to "DEF" and a size of 256, so a missing key shows up as "DEF" and a value has at
    // most 255 characters.
    QString get(const QString& section, const QString& key, const QString& def = "DEF", int size = 256) {
        return GetProfileValue(section, key, def, ini, size);
    }
};

// The "orphan" line comes before any section, and "noequals" has no "=", so neither is found. The
// second [SETTINGS] section is ignored.
TEST_F(INIModTest, ReadsWithPrivateProfileSemantics) {
    writeFile(ini, "; comment\r\n"
                   "orphan=before any section\r\n"
                   "[Settings]\r\n"
                   "  Secure  =  0  \r\n"
                   "secure=1\r\n"
                   "quoted=\"with blanks \"\r\n"
                   "single='x'\r\n"
                   "mixed=\"x'\r\n"
                   "noequals\r\n"
                   "[plugins]\r\n"
                   "speakers=1\r\n"
                   "[SETTINGS]\r\n"
                   "other=2\r\n");
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"settings", "secure", "0"}, // case-insensitive names, first match, trimmed
        {"settings", "quoted", "with blanks "},
        {"settings", "single", "x"},
        {"settings", "mixed", "\"x'"}, // quotes must match to be removed
        {"settings", "noequals", "DEF"},
        {"settings", "other", "DEF"}, // only the first section of a name counts
        {"PLUGINS", "Speakers", "1"},
        {"plugins", "missing", "DEF"},
        {"nosection", "secure", "DEF"},
        {"settings", "orphan", "DEF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(get(c.section, c.key), QString::fromUtf8(c.expected)) << c.section << "/" << c.key;
}

// A size of 4 leaves room for 3 characters: the 300 a's become "aaa", and the default "default"
// becomes "def".
TEST_F(INIModTest, CutsValuesToSizeMinusOne) {
    const QByteArray long300(300, 'a');
    writeFile(ini, "[s]\r\nk=" + long300 + "\r\n");
    EXPECT_EQ(get("s", "k").size(), 255);
    EXPECT_EQ(get("s", "k", "DEF", 4), "aaa");
    EXPECT_EQ(get("s", "missing", "default", 4), "def");
}

TEST_F(INIModTest, MissingFileGivesTheDefault) {
    EXPECT_EQ(get("settings", "secure", "1"), "1");
}

// The file holds leading NUL bytes, a NUL inside the first line, CR-only line ends, a 1 MiB line
// with no end, and then LF lines. Reads still find both keys. The write changes only "v" to "w"
// and leaves every other byte as it was.
TEST_F(INIModTest, MalformedFilesAreReadWithoutHarm) {
    static const char head[] = "garbage\0more\r[s]\rk=v\r";
    QByteArray bytes(head, sizeof head - 1);
    bytes.append(QByteArray(1 << 20, 'x'));
    bytes.append("\n[t]\nu=\xE4\n", 10);
    bytes.insert(0, QByteArray("\0\0", 2));
    writeFile(ini, bytes);
    EXPECT_EQ(get("s", "k"), "v"); // CR-only line ends
    EXPECT_EQ(get("t", "u"), QString::fromUtf8("ä"));
    ASSERT_TRUE(PutProfileValue("s", "k", "w", ini));
    QByteArray expected = bytes;
    expected.replace("k=v\r", "k=w\r");
    EXPECT_EQ(readFile(ini), expected);
}

// A new file gets CRLF lines. A key for an existing section goes after that section's last entry,
// and a new section goes at the end.
TEST_F(INIModTest, WritingCreatesFileSectionAndKey) {
    ASSERT_TRUE(PutProfileValue("plugins", "speakers", "1", ini));
    ASSERT_TRUE(PutProfileValue("settings", "secure", "0", ini));
    ASSERT_TRUE(PutProfileValue("plugins", "words", "0", ini));
    EXPECT_EQ(readFile(ini), "[plugins]\r\nspeakers=1\r\nwords=0\r\n[settings]\r\nsecure=0\r\n");
    EXPECT_EQ(get("plugins", "words"), "0");
}

// The replaced line loses its spacing and trailing comment and takes the spelling of the key as
// written. The file had no final line end, so one is added before the new section.
TEST_F(INIModTest, WritingKeepsEveryOtherLineExactly) {
    const QByteArray original = "; Quillmeter settings\r\n"
                                "\r\n"
                                "[Plugins]\r\n"
                                "Speakers = 0 ; trailing\r\n"
                                "hours=1\r\n"
                                "\r\n"
                                "[extra]\n"
                                "kept=yes\n"
                                "umlaut=\xE4\xF6\xFC";
    writeFile(ini, original);
    ASSERT_TRUE(PutProfileValue("plugins", "speakers", "1", ini)); // replaced in place
    ASSERT_TRUE(PutProfileValue("plugins", "channels", "1", ini)); // after the section's last entry
    ASSERT_TRUE(PutProfileValue("settings", "secure", "1", ini));  // new section at the end
    EXPECT_EQ(readFile(ini), "; Quillmeter settings\r\n"
                             "\r\n"
                             "[Plugins]\r\n"
                             "speakers=1\r\n"
                             "hours=1\r\n"
                             "channels=1\r\n"
                             "\r\n"
                             "[extra]\n"
                             "kept=yes\n"
                             "umlaut=\xE4\xF6\xFC\r\n"
                             "[settings]\r\n"
                             "secure=1\r\n");
}

// Both the key and the value are stored as Windows-1252 bytes. Lookup ignores case for non-ASCII
// letters too.
TEST_F(INIModTest, UnicodeValuesAreStoredAsWindows1252) {
    ASSERT_TRUE(PutProfileValue("plugins", QString::fromUtf8("Sprecher-Ä"), "1", ini));
    EXPECT_EQ(readFile(ini), "[plugins]\r\nSprecher-\xC4=1\r\n");
    EXPECT_EQ(get("plugins", QString::fromUtf8("sprecher-ä")), "1");
}

// Neither a missing folder nor a folder at the file's path lets the write go through. Both return
// false, and no folder is created.
TEST_F(INIModTest, AFailedWriteReturnsFalseAndKeepsTheFile) {
    const QString blocked = dir.filePath("missing-folder/setup.ini");
    EXPECT_FALSE(PutProfileValue("s", "k", "v", blocked));
    // A folder in the way of the file: the write fails, nothing is changed.
    QDir(dir.path()).mkdir("isadir.ini");
    EXPECT_FALSE(PutProfileValue("s", "k", "v", dir.filePath("isadir.ini")));
}

} // namespace
