/*
 * Checks ReadTitleFile, which takes the cap entry of the title section of title.txt in the
 * window's folder and falls back to "Velmora" when there is none. It also checks that the result
 * becomes the window caption, and that IniValue tells an empty value from a missing key. Each case
 * overwrites the same title.txt through WindowTest::WriteFile, so cases in one test run one after
 * another over a single folder.
 */
#include "WindowFixture.h"

#include "protocol/Cp936.h"
#include "window/TitleFile.h"

#include <optional>

namespace {

using TitleFileTest = WindowTest;

TEST_F(TitleFileTest, FollowsInitialisationFileRules)
{
    // The cases cover section and key names matched regardless of case, surrounding blanks trimmed
    // before one pair of quotes is taken off, and the first of two cap keys winning. A 3000-byte
    // value comes back cut to 2047 bytes, and a wrong section or wrong key gives the default.
    const struct {
        std::string content;
        std::string title;
    } cases[] = {
        {"[title]\ncap=Matrix A\n", "Matrix A"},
        {"[title]\r\ncap=\r\n", ""},
        {"[TITLE]\r\nCap=upper case names", "upper case names"},
        {"[title]\ncap=a,b\\c;d", "a,b\\c;d"},  // kept whole: no list splitting, no escapes
        {"[title]\n  cap  =  spaced out  \n", "spaced out"},
        {"[title]\ncap=\"quoted\"", "quoted"},
        {"[title]\n\tcap\t=\ttabbed\t\n", "tabbed"},
        {"[title]\ncap='single'", "single"},
        {"[title]\ncap= \" inside the quotes \" ", " inside the quotes "},  // trimmed, then unquoted
        {"[title]\ncap=\"half", "\"half"},
        {"[other]\ncap=x\n[title]\ncap=y", "y"},
        {"[title]\ncap=first\ncap=second", "first"},
        {"[title]\n;cap=comment\ncap=real", "real"},
        {"[title]\ncap=\xbe\xd8\xd5\xf3", "矩阵"},  // code page 936
        {"[title]\ncap=" + std::string(3000, 'x'), std::string(2047, 'x')},
        {"[title]\nname=x", "Velmora"},
        {"[titles]\ncap=x", "Velmora"},
        {"cap=x\n", "Velmora"},
        {"", "Velmora"},
    };
    // Every case rewrites title.txt before reading, so each read sees only its own content; the
    // streamed content names the failing case.
    for (const auto& c : cases) {
        WriteFile("title.txt", c.content);
        EXPECT_EQ(ReadTitleFile(Folder()), c.title) << c.content;
    }
}

// UTF-8 where the file says so by a byte-order mark or by being valid UTF-8
// with a character beyond ASCII; code page 936 otherwise.
TEST_F(TitleFileTest, TakesUtf8WhereTheBytesSaySo)
{
    const std::string mark = "\xEF\xBB\xBF";
    const std::string utf8 = "\xE7\x9F\xA9\xE9\x98\xB5";  // 矩阵
    const std::string cp936 = "\xBE\xD8\xD5\xF3";           // 矩阵
    // The last two cases sit at the 2047-byte cap. 2045 x plus the 6-byte two-character text makes
    // 2051, so the second character would be cut; the text is dropped back to the last whole
    // character, which here leaves only the x. 2041 plus 6 is exactly 2047, so both characters
    // stay.
    const struct {
        const char* what;
        std::string content;
        std::string title;
    } cases[] = {
        {"UTF-8 with a mark", mark + "[title]\ncap=" + utf8, "矩阵"},
        {"mark before ASCII only", mark + "[title]\r\ncap=Matrix\r\n", "Matrix"},
        {"UTF-8 without a mark", "[title]\ncap=" + utf8 + " A", "矩阵 A"},
        {"UTF-8 elsewhere in the file", "; " + utf8 + "\n[title]\ncap=plain", "plain"},
        {"code page 936", "[title]\ncap=" + cp936, "矩阵"},
        {"ASCII reads the same either way", "[title]\ncap=Matrix", "Matrix"},
        // Not UTF-8 as a whole: every byte is read as code page 936.
        {"invalid UTF-8 beside valid", "[title]\ncap=" + utf8 + "\xBE\xD8", protocol::Cp936ToUtf8(utf8 + "\xBE\xD8")},
        {"overlong form is no UTF-8", "[title]\ncap=\xC0\xAF" + cp936, "蜡矩阵"},
        {"mark with code page 936 after it", mark + "[title]\ncap=x", "x"},
        {"mark, then bytes that are no UTF-8", mark + "[title]\ncap=A\xC7\xC7", "A\uFFFD\uFFFD"},
        {"UTF-8 cut at a character", "[title]\ncap=" + std::string(2045, 'x') + utf8, std::string(2045, 'x')},
        {"UTF-8 up to the limit", "[title]\ncap=" + std::string(2041, 'x') + utf8, std::string(2041, 'x') + "矩阵"},
    };
    // SCOPED_TRACE puts the case's name into any failure inside this iteration.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile("title.txt", c.content);
        EXPECT_EQ(ReadTitleFile(Folder()), c.title);
    }
}

TEST_F(TitleFileTest, MissingFileGivesTheDefault) { EXPECT_EQ(ReadTitleFile(Folder()), "Velmora"); }

TEST_F(TitleFileTest, BecomesTheWindowCaption)
{
    // The cases show that an empty cap gives an empty caption, not the default.
    MakeDatabase();
    const struct {
        std::string content;
        QString caption;
    } cases[] = {
        {"[title]\ncap=\xbe\xd8\xd5\xf3\xbf\xd8\xd6\xc6", "矩阵控制"},
        {"[title]\ncap=", ""},
    };
    // A fresh window per case, since the caption is taken from title.txt while the window is
    // built.
    for (const auto& c : cases) {
        WriteFile("title.txt", c.content);
        EXPECT_EQ(OpenWindow()->windowTitle(), c.caption);
    }
}

TEST(IniValue, DistinguishesEmptyFromMissing)
{
    // Empty is reported as an empty string, while a key line with no "=" counts as missing.
    EXPECT_EQ(IniValue("[s]\nk=", "s", "k"), std::optional<std::string>(""));
    EXPECT_EQ(IniValue("[s]\nk", "s", "k"), std::nullopt);
    // A header line lacking its closing bracket is still taken as section s.
    EXPECT_EQ(IniValue("[s\nk=v", "s", "k"), std::optional<std::string>("v"));  // unclosed bracket
}

}  // namespace
