// The language a run uses: --lang, the choice kept in the settings file, the
// tools menu's entry that keeps it, and the programs' help in English.

#include "tests/app/FakeComm.h"
#include "tests/app/ToolsMenuEntry.h"
#include "tests/settings/ScriptedSeam.h"

#include "app/Tools.h"
#include "language/LanguageStore.h"
#include "language/Translations.h"
#include "modal/ErrorDisplay.h"
#include "modal/ModalSeam.h"
#include "settings/Db.h"
#include "settings/SettingsStore.h"
#include "window/TForm1.h"

#include <QCoreApplication>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

namespace {

using language::UiLanguage;

// Precedence: a language given for this run wins, then the stored one, and Chinese when neither is
// set.
TEST(UiLanguage, ThisRunThenTheKeptChoiceThenChinese)
{
    struct Case {
        std::optional<UiLanguage> forThisRun, stored;
        UiLanguage chosen;
    } cases[] = {{std::nullopt, std::nullopt, UiLanguage::Chinese},
                 {std::nullopt, UiLanguage::English, UiLanguage::English},
                 {UiLanguage::Chinese, UiLanguage::English, UiLanguage::Chinese},
                 {UiLanguage::English, UiLanguage::Chinese, UiLanguage::English}};
    for (const Case& c : cases) EXPECT_EQ(language::ChooseUiLanguage(c.forThisRun, c.stored), c.chosen);
    EXPECT_EQ(language::ParseUiLanguage("en"), UiLanguage::English);
    EXPECT_EQ(language::ParseUiLanguage("zh"), UiLanguage::Chinese);
    // Parsing is case-sensitive, so only the lower-case codes are accepted.
    EXPECT_EQ(language::ParseUiLanguage("EN"), std::nullopt);
}

TEST(UiLanguage, LangOptionOfTheCommandLine)
{
    struct Case {
        QStringList arguments;
        std::optional<UiLanguage> found;
    } cases[] = {{{"velmora"}, std::nullopt},
                 {{"velmora", "--lang", "en"}, UiLanguage::English},
                 {{"velmora", "--log", "x", "--lang=zh"}, UiLanguage::Chinese},
                 {{"velmora", "--", "--lang", "en"}, std::nullopt},
                 {{"velmora", "--lang"}, std::nullopt}};
    // Both "--lang en" and "--lang=zh" are accepted, and other options with values such as "--log
    // x" are stepped over. Nothing after "--" counts, and a trailing "--lang" with no value gives
    // nullopt instead of an error.
    for (const Case& c : cases) EXPECT_EQ(language::LanguageForThisRun(c.arguments), c.found) << c.arguments.join(' ').toStdString();
    // A value that is given but is neither code throws instead of falling back.
    EXPECT_THROW(language::LanguageForThisRun({"velmora", "--lang", "fr"}), std::invalid_argument);
}

// Each test gets a new settings folder made by the VELMORA_INITDB program, which must exit with 0
// before the store connects to it.
class LanguageStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QProcess::execute(VELMORA_INITDB, {folder.path()}), 0);
        store.ConnectAtStartup(Folder());
    }
    // The trailing slash matters because file names are appended directly, as the "missing/" case
    // shows.
    std::string Folder() const { return folder.path().toStdString() + "/"; }

    // The folder is declared before the store, so it is built first and removed only after the
    // store is destroyed.
    QTemporaryDir folder;
    SettingsStore store;
};

TEST_F(LanguageStoreTest, ReadingNeverMakesTheTableAndTheFirstChoiceDoes)
{
    EXPECT_EQ(language::ReadStoredLanguage(store.ADOConnection1), std::nullopt);
    EXPECT_EQ(language::ReadStoredLanguageBeforeStart(Folder()), std::nullopt);
    // Neither reading path may create the "uilang" table.
    EXPECT_FALSE(store.ADOConnection1.HasTable("uilang"));

    // The first save creates the table and the second overwrites it. The before-start read, which
    // opens the folder by itself, sees the latest value.
    language::SaveStoredLanguage(store.ADOConnection1, UiLanguage::English);
    EXPECT_EQ(language::ReadStoredLanguage(store.ADOConnection1), UiLanguage::English);
    language::SaveStoredLanguage(store.ADOConnection1, UiLanguage::Chinese);
    EXPECT_EQ(language::ReadStoredLanguageBeforeStart(Folder()), UiLanguage::Chinese);
}

TEST_F(LanguageStoreTest, AFileThatCannotBeReadGivesNoChoice)
{
    // A folder that does not exist gives no choice rather than an error.
    EXPECT_EQ(language::ReadStoredLanguageBeforeStart(Folder() + "missing/"), std::nullopt);
}

// Opens the main window with its tools, telling them which language the window is running in.
class LanguageMenuTest : public LanguageStoreTest {
protected:
    TForm1& Open(UiLanguage running)
    {
        fakecomm::Reset();
        window = std::make_unique<TForm1>(Folder(), nullptr,
                                          [running](TForm1& form) { AddTools(form.panel(), {}, running); });
        return *window;
    }
    QAction& Entry(const QString& text)
    {
        // Emitting aboutToShow lets the menu refresh its entries and check marks before they are
        // read; every Entry call does this again.
        QMenu& menu = *ToolsMenuEntry(*window, QStringLiteral("界面语言")).menu();
        emit menu.aboutToShow();
        for (QAction* action : menu.actions())
            if (action->text() == text) return *action;
        // A missing entry fails the test through an exception.
        throw std::logic_error("no language entry " + text.toStdString());
    }

    ScriptedSeam seam;
    // The scripted seam records message boxes instead of showing them, and stays in place for the
    // fixture's lifetime. It is declared first, so it outlives seamInPlace.
    modal::ScopedSeam seamInPlace{seam};
    // Declared last, so the window is destroyed before the seam, the store and the folder.
    std::unique_ptr<TForm1> window;
};

TEST_F(LanguageMenuTest, TheChoiceIsKeptAndTakesEffectAtTheNextStart)
{
    Open(UiLanguage::Chinese);
    EXPECT_TRUE(Entry(QStringLiteral("中文")).isChecked());
    // The choice is saved at once, but the running window stays Chinese, which is why the single
    // notice is in Chinese.
    Entry(QStringLiteral("English")).trigger();
    EXPECT_EQ(language::ReadStoredLanguage(window->store().ADOConnection1), UiLanguage::English);
    ASSERT_EQ(seam.boxes.size(), 1u);
    EXPECT_EQ(seam.boxes[0].title, QStringLiteral("提示"));
    EXPECT_EQ(seam.boxes[0].text, QStringLiteral("界面语言将在下次启动时改为English。"));
    EXPECT_TRUE(Entry(QStringLiteral("English")).isChecked());

    // Choosing the language already shown says nothing.
    Entry(QStringLiteral("中文")).trigger();
    // Going back to the running language saves it but shows no second notice.
    EXPECT_EQ(language::ReadStoredLanguage(window->store().ADOConnection1), UiLanguage::Chinese);
    EXPECT_EQ(seam.boxes.size(), 1u);
}

TEST(Translations, EnglishForThePanelAndQtsOwnChineseForQt)
{
    {
        // The block ends english's life before chinese is installed, so the later checks see only
        // chinese's translations.
        language::Translations english(UiLanguage::English, QStringLiteral("velmora"));
        english.Install();
        // Panel texts are written in Chinese, so in English they are translated, while Qt's own
        // texts keep their English source.
        EXPECT_EQ(QCoreApplication::translate("TForm1", "切  换"), QStringLiteral("Switch"));
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    }
    language::Translations chinese(UiLanguage::Chinese, QStringLiteral("velmora"));
    chinese.Install();
    // In Chinese the panel's source text comes back unchanged, and Qt's own text gets Qt's Chinese
    // translation.
    EXPECT_EQ(QCoreApplication::translate("TForm1", "切  换"), QStringLiteral("切  换"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
}

// The settings file's layer has no Qt: its texts are translated where they are shown.
TEST(Translations, TheSettingsFilesOwnErrorsAreShownInEnglish)
{
    language::Translations english(UiLanguage::English, QStringLiteral("velmora"));
    english.Install();
    ScriptedSeam seam;
    modal::ScopedSeam seamInPlace{seam};
    for (const char* text : {"对不起,设置文件被其它软件锁定,等待2秒后仍无法读写,本次没有保存任何更改!",
                             "对不起,设置文件或它所在的文件夹是只读的,无法保存,本次没有保存任何更改!"}) {
        // Each known settings-file message must give exactly one box with no Chinese settings-file
        // wording left in it. The recorded boxes are cleared after each message.
        modal::ShowError(nullptr, db::Error(text));
        ASSERT_EQ(seam.boxes.size(), 1u);
        EXPECT_FALSE(seam.boxes[0].text.contains(QStringLiteral("设置文件"))) << seam.boxes[0].text.toStdString();
        seam.boxes.clear();
    }
    // Any other text is shown as it is.
    modal::ShowError(nullptr, std::runtime_error("disk I/O error"));
    // The text is kept, with a full stop added: "disk I/O error" becomes "disk I/O error.".
    EXPECT_EQ(seam.boxes.at(0).text, QStringLiteral("disk I/O error."));
}

// The programs' own help and messages, as a script would see them.
TEST(Programs, HelpAndMessagesFollowLang)
{
    // Runs the built programs as child processes. Standard output and standard error are joined,
    // so a message counts wherever it is written.
    struct Case {
        const char* program;
        QStringList arguments;
        int status;
        QString says;
    } cases[] = {{VELMORA_PANEL, {"--lang", "en", "--help"}, 0, "Interface language for this run"},
                 {VELMORA_PANEL, {"--help"}, 0, "本次运行的界面语言"},
                 {VELMORA_PANEL, {"--lang", "fr"}, 1, "--lang: 语言应为 zh 或 en"},
                 {VELMORA_PANEL, {"--lang=en", "--control", "0"}, 1, "--control: the port must be a number"},
                 {VELMORA_CTL, {"--lang", "en", "--help"}, 0, "Sends one remote-control request"},
                 {VELMORA_CTL, {"--lang", "en", "bogus"}, 3, "velmora-ctl: unknown command: bogus"},
                 {VELMORA_CTL, {"bogus"}, 3, "velmora-ctl: 未知命令: bogus"}};
    for (const Case& c : cases) {
        QProcess program;
        program.start(c.program, c.arguments);
        // A program still running after 10 seconds stops this test.
        ASSERT_TRUE(program.waitForFinished(10000));
        const QString output = QString::fromUtf8(program.readAllStandardOutput() + program.readAllStandardError());
        EXPECT_EQ(program.exitCode(), c.status) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(output.contains(c.says)) << output.toStdString();
    }
}

}  // namespace
