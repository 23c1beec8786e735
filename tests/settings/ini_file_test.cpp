// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file: value parsing rules, files written by the Windows build,
// and what our writes leave in the file.
#include "support/replacing_write.h"
#include "support/settings/ini_file.h"
#include "support/settings/settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <string>

namespace {

using settings::IniFile;

// "<missing>" marks a file that could not be opened, so it is not confused with an empty file.
std::string FileBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    return f.readAll().toStdString();
}

// Parses text directly, without a file on disk.
std::unique_ptr<IniFile> FromText(std::string_view text)
{
    auto ini = std::make_unique<IniFile>();
    ini->Parse(text);
    return ini;
}

TEST(ParseIniInteger, FollowsTheFileRules)
{
    struct Case
    {
        const char *text;
        std::optional<int> expected;
    };
    // Decimal accepts a sign and leading zeros within the 32-bit range. Hex after 0x or 0X keeps
    // up to 32 bits as a bit pattern, so 0xFFFFFFFF reads as -1. A signed hex value, the $ prefix,
    // trailing text, a point, an inner space or an empty value gives nullopt. -2147483647 - 1
    // keeps an int literal, since 2147483648 does not fit in int.
    const Case cases[] = {
        {"0", 0},
        {"1", 1},
        {"-5", -5},
        {"+7", 7},
        {"00012", 12},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"0x1F", 31},
        {"0X1f", 31},
        {"0x0000000001", 1},
        {"0xFFFFFFFF", -1},
        {"0x80000000", -2147483647 - 1},
        {"0x100000000", std::nullopt},
        {"0x", std::nullopt},
        {"0xG1", std::nullopt},
        {"-0x10", std::nullopt},
        {"$1F", std::nullopt},
        {"12abc", std::nullopt},
        {"1.0", std::nullopt},
        {"1 2", std::nullopt},
        {"-", std::nullopt},
        {"", std::nullopt},
        {"true", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(settings::ParseIniInteger(c.text), c.expected);
    }
}

TEST(IniFile, BooleansAndIntegersFallBackToTheCallersDefault)
{
    struct Case
    {
        const char *line; // the "Opt" line, or "" for a missing key
        bool fromFalse;   // ReadOptBool result when the variable was false
        bool fromTrue;    // ... when it was true
        int integer;      // ReadInteger with default 42
    };
    // An unreadable or missing value leaves the bool as it was, so fromFalse and fromTrue differ
    // there. Any nonzero integer reads as true. Spaces around the key and value and double quotes
    // are dropped, while "yes" and "true" are not read as numbers.
    const Case cases[] = {
        {"Key=1", true, true, 1},      {"Key=0", false, false, 0},   {"Key=5", true, true, 5},
        {"Key=-1", true, true, -1},    {"Key=0x0", false, false, 0}, {"Key=0x10", true, true, 16},
        {"Key = 1 ", true, true, 1},   {"Key=\"7\"", true, true, 7}, {"Key=yes", false, true, 42},
        {"Key=true", false, true, 42}, {"Key=", false, true, 42},    {"Other=1", false, true, 42},
        {"", false, true, 42},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        const auto ini = FromText(std::string("[Opt]\n") + c.line + "\n");
        bool b = false;
        settings::ReadOptBool(*ini, "Key", b);
        EXPECT_EQ(b, c.fromFalse);
        b = true;
        settings::ReadOptBool(*ini, "Key", b);
        EXPECT_EQ(b, c.fromTrue);
        EXPECT_EQ(ini->ReadInteger("Opt", "Key", 42), c.integer);
    }
}

TEST(IniFile, ReadsAFileWrittenByTheWindowsBuild)
{
    IniFile ini(PLENIX_TEST_DATA "/settings/windows_written.ini");
    EXPECT_EQ(ini.ReadString("0", "WinPosition", ""), "50,100,692,574,0");
    EXPECT_EQ(ini.ReadString("3d", "winposition", ""), "120,740,412,262,1");
    EXPECT_EQ(ini.ReadString("Opt", "TaskFile", ""), "C:\\Задачи\\6x10_60-12.f3d");

    // The starting values are the opposite of the expected ones, so each check shows that the file
    // was read. Read3DBool and Read3DInt read the [3D] section.
    bool prev = false, next = true, is3d = false, grid = false;
    settings::ReadOptBool(ini, "PrevLayer", prev);
    settings::ReadOptBool(ini, "NextLayer", next);
    settings::ReadOptBool(ini, "Is3D", is3d);
    settings::Read3DBool(ini, "IsGrid", grid);
    EXPECT_TRUE(prev);
    EXPECT_FALSE(next);
    EXPECT_TRUE(is3d);
    EXPECT_TRUE(grid);
    int orientation = 3, xParam = 6;
    settings::Read3DInt(ini, "Orientation", orientation);
    settings::Read3DInt(ini, "XParam", xParam);
    EXPECT_EQ(orientation, 17);
    EXPECT_EQ(xParam, -6);
    EXPECT_EQ(ini.ReadInteger("Opt", "ParY", 3), 10);
    // Reading alone never marks the file as changed.
    EXPECT_FALSE(ini.Modified());
}

TEST(IniFile, AcceptsTheEncodingsAndLineEndsOfOtherEditors)
{
    struct Case
    {
        const char *name;
        std::string bytes;
    };
    const std::string utf8 = "[Opt]\r\nTaskFile=C:\\Задачи\\a.f3d\r\n";
    // UTF-16 LE is built by hand: the byte order mark FF FE, then each 16-bit unit low byte first.
    std::string utf16 = "\xFF\xFE";
    for (const char16_t c : std::u16string(u"[Opt]\nTaskFile=C:\\Задачи\\a.f3d\n")) {
        utf16 += static_cast<char>(c & 0xFF);
        utf16 += static_cast<char>(c >> 8);
    }
    // The file's encoding is recognised from its bytes in each of the five cases, and each must
    // read back as the same path. The Windows-1251 case has no final line end.
    const Case cases[] = {
        {"UTF-8, CR LF", utf8},
        {"UTF-8 with byte order mark", "\xEF\xBB\xBF" + utf8},
        {"Windows-1251", "[Opt]\nTaskFile=C:\\\xC7\xE0\xE4\xE0\xF7\xE8\\a.f3d"},
        {"UTF-16 LE", utf16},
        {"LF only, blank lines at the end", "[Opt]\nTaskFile=C:\\Задачи\\a.f3d\n\n\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto ini = FromText(c.bytes);
        EXPECT_EQ(ini->ReadString("Opt", "TaskFile", ""), "C:\\Задачи\\a.f3d");
    }
}

TEST(IniFile, FirstOfDuplicateSectionsAndKeysWins)
{
    // Of duplicate keys the first wins, giving 4. The second [Opt] section is never searched, so
    // ParY falls back to the default 0.
    const auto ini = FromText("[Opt]\nParX=4\nParX=5\n[Opt]\nParX=6\nParY=7\n");
    EXPECT_EQ(ini->ReadInteger("Opt", "ParX", 0), 4);
    // Like the Windows reader, only the first section of a name is searched.
    EXPECT_EQ(ini->ReadInteger("Opt", "ParY", 0), 0);
}

// Gives each test its own temporary directory. Store writes raw bytes; its ASSERT returns only
// from Store itself.
class IniFileOnDisk : public testing::Test
{
  protected:
    QString Path() const { return m_dir.filePath("Plenix3D.ini"); }
    std::string PathStd() const { return Path().toStdString(); }
    void Store(const std::string &bytes)
    {
        QFile f(Path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    QTemporaryDir m_dir;
};

// The file does not exist yet, so the read keeps true. Sections appear in the order of their first
// write: [0], [Opt], [3D]. Bools are written as 1 or 0, values with commas and spaces are not
// quoted, and lines end with the platform's line end.
TEST_F(IniFileOnDisk, FirstExitCreatesTheThreeSectionsInPlainForm)
{
    {
        IniFile ini(PathStd());
        bool prev = true;
        settings::ReadOptBool(ini, "PrevLayer", prev);
        EXPECT_TRUE(prev);
        ini.WriteString("0", "WinPosition", "50,100,692,574,0");
        ini.WriteString("Opt", "TaskFile", "/home/u/Задачи/6x10, копия.f3d");
        settings::WriteOptBool(ini, "PrevLayer", true);
        settings::Write3DBool(ini, "IsGrid", false);
        settings::Write3DInt(ini, "XParam", -6);
        ASSERT_TRUE(ini.Flush());
    }
#ifdef _WIN32
    const char *eol = "\r\n";
#else
    const char *eol = "\n";
#endif
    const std::string expected = std::string("[0]") + eol + "WinPosition=50,100,692,574,0" + eol +
                                 "[Opt]" + eol + "TaskFile=/home/u/Задачи/6x10, копия.f3d" + eol +
                                 "PrevLayer=1" + eol + "[3D]" + eol + "IsGrid=0" + eol +
                                 "XParam=-6" + eol;
    EXPECT_EQ(FileBytes(Path()), expected);
}

TEST_F(IniFileOnDisk, RewritingAWindowsFileKeepsEverythingElse)
{
    // The comment, the unknown key, the blank line, the [Other] section and CR LF must all
    // survive. The changed line keeps its key spelling but loses the spaces around "=". New keys
    // go after the last key of [Opt], before the blank line. The non-UTF-8 byte in [Other] comes
    // back as the UTF-8 text the test expects.
    Store("; comment\r\n[Opt]\r\nprevlayer = 1\r\nUnknown=x,y\r\n\r\n"
          "[Other]\r\nA=\xC0\r\n[3D]\r\nIsGrid=0\r\n");
    {
        IniFile ini(PathStd());
        settings::WriteOptBool(ini, "PrevLayer", false); // changed in place, spelling kept
        settings::WriteOptBool(ini, "Is3D", true);       // new key at the end of its section
        settings::Write3DBool(ini, "IsGrid", false);     // unchanged
        ini.WriteInteger("Opt", "ParX", 5);
        ASSERT_TRUE(ini.Flush());
    }
    EXPECT_EQ(FileBytes(Path()), "; comment\r\n[Opt]\r\nprevlayer=0\r\nUnknown=x,y\r\nIs3D=1\r\n"
                                 "ParX=5\r\n\r\n[Other]\r\nA=А\r\n[3D]\r\nIsGrid=0\r\n");
}

// Reading a missing file must not create it. Writing a value equal to the stored one (4 against
// "ParX = 4") is no change, so the original bytes, spaces included, stay as they were.
TEST_F(IniFileOnDisk, NothingIsWrittenWhenNothingChanged)
{
    {
        IniFile ini(PathStd());
        EXPECT_EQ(ini.ReadInteger("Opt", "ParX", 3), 3);
    }
    EXPECT_FALSE(QFile::exists(Path()));

    const std::string original = "[Opt]\r\nParX = 4\r\n";
    Store(original);
    {
        IniFile ini(PathStd());
        ini.WriteInteger("Opt", "ParX", 4);
        EXPECT_FALSE(ini.Modified());
    }
    EXPECT_EQ(FileBytes(Path()), original);
}

TEST_F(IniFileOnDisk, StringsReadBackExactly)
{
    // Spaces at either end, quotes, an empty value, text that looks like a section, and ";" or "#"
    // must all read back unchanged.
    const std::string values[] = {
        "C:\\Задачи\\a,b=c.f3d",
        "  leading and trailing  ",
        "\"quoted\"",
        "'single'",
        "\"",
        "",
        "[Opt]",
        "a;b#c",
    };
    {
        IniFile ini(PathStd());
        for (std::size_t i = 0; i < std::size(values); ++i)
            ini.WriteString("Opt", "Key" + std::to_string(i), values[i]);
        ASSERT_TRUE(ini.Flush());
    }
    IniFile ini(PathStd());
    for (std::size_t i = 0; i < std::size(values); ++i) {
        SCOPED_TRACE(values[i]);
        EXPECT_EQ(ini.ReadString("Opt", "Key" + std::to_string(i), "<none>"), values[i]);
    }
}

// Each CR and LF in a value becomes a space: "\r\n" gives two spaces and "\n" one. So no [3D] line
// reaches the file.
TEST_F(IniFileOnDisk, AValueCannotAddLinesOfItsOwn)
{
    {
        IniFile ini(PathStd());
        ini.WriteString("Opt", "TaskFile", "a.f3d\r\n[3D]\nIsGrid=1");
        ASSERT_TRUE(ini.Flush());
    }
    IniFile ini(PathStd());
    EXPECT_FALSE(ini.Find("3D", "IsGrid").has_value());
    EXPECT_EQ(ini.ReadString("Opt", "TaskFile", ""), "a.f3d  [3D] IsGrid=1");
}

// The directory does not exist, so Flush fails and the change stays pending, with Modified still
// true.
TEST_F(IniFileOnDisk, AFailedWriteIsReportedAndKeptPending)
{
    IniFile ini(m_dir.filePath("missing/Plenix3D.ini").toStdString());
    ini.WriteInteger("Opt", "ParX", 5);
    EXPECT_FALSE(ini.Flush());
    EXPECT_TRUE(ini.Modified());
}

// The settings go through the whole-file writer: a failed write, at whatever step
// and whether from Flush or at destruction, leaves the old file byte for byte and
// no temporary file beside it.
TEST_F(IniFileOnDisk, AFailedWriteLeavesTheOldFile)
{
    using support::WriteStep;
    const std::string original = "[Opt]\r\nParX=4\r\n[3D]\r\nIsGrid=1\r\n";
    // Each of the 4 steps fails once from Flush and once in the destructor. The trace number step
    // * 2 + atDestruction tells these 8 cases apart.
    for (const WriteStep step :
         {WriteStep::CreateTemporary, WriteStep::Write, WriteStep::SyncFile, WriteStep::Rename}) {
        for (const bool atDestruction : {false, true}) {
            SCOPED_TRACE(static_cast<int>(step) * 2 + atDestruction);
            Store(original);
            {
                IniFile ini(PathStd());
                ini.SetWriteFault([step](WriteStep s) { return s == step; });
                ini.WriteInteger("Opt", "ParX", 5);
                if (!atDestruction) {
                    EXPECT_FALSE(ini.Flush());
                }
            }
            EXPECT_EQ(FileBytes(Path()), original);
            // Exactly one file, counting hidden ones, means no temporary file was left behind.
            EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
        }
    }
}

} // namespace
