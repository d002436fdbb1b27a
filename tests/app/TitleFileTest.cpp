#include "WindowFixture.h"

#include "app/TitleFile.h"

#include <optional>

namespace {

using TitleFileTest = WindowTest;

TEST_F(TitleFileTest, FollowsInitialisationFileRules)
{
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
    for (const auto& c : cases) {
        WriteFile("title.txt", c.content);
        EXPECT_EQ(ReadTitleFile(Folder()), c.title) << c.content;
    }
}

TEST_F(TitleFileTest, MissingFileGivesTheDefault) { EXPECT_EQ(ReadTitleFile(Folder()), "Velmora"); }

TEST_F(TitleFileTest, BecomesTheWindowCaption)
{
    MakeDatabase();
    const struct {
        std::string content;
        QString caption;
    } cases[] = {
        {"[title]\ncap=\xbe\xd8\xd5\xf3\xbf\xd8\xd6\xc6", "矩阵控制"},
        {"[title]\ncap=", ""},
    };
    for (const auto& c : cases) {
        WriteFile("title.txt", c.content);
        EXPECT_EQ(OpenWindow()->windowTitle(), c.caption);
    }
}

TEST(IniValue, DistinguishesEmptyFromMissing)
{
    EXPECT_EQ(IniValue("[s]\nk=", "s", "k"), std::optional<std::string>(""));
    EXPECT_EQ(IniValue("[s]\nk", "s", "k"), std::nullopt);
    EXPECT_EQ(IniValue("[s\nk=v", "s", "k"), std::optional<std::string>("v"));  // unclosed bracket
}

}  // namespace
