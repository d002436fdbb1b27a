// Switching remote control on: the command line, the stored settings and
// the dialog of the tools menu, over the window and a settings file of its
// own. A file whose operator never saved the settings stays as it was.

#include "LineClient.h"

#include "tests/app/ToolsMenuEntry.h"
#include "tests/app/WindowFixture.h"
#include "tests/settings/SettingsFiles.h"
#include "ui_RemoteDialog.h"
#include "ui_TForm1.h"

#include "app/Tools.h"
#include "remote/RemoteControl.h"
#include "remote/RemoteDialog.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTcpServer>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using namespace std::chrono_literals;
using remote_test::LineClient;
using remote_test::PumpFor;
using Rows = std::vector<std::vector<std::string>>;

// A port nobody listens on just now.
quint16 FreePort()
{
    // Listening on port 0 lets the system pick an unused port. The probe closes when it goes out
    // of scope, so the number is free as of this call only, and nothing holds it for the caller
    // afterwards.
    QTcpServer probe;
    probe.listen(QHostAddress(QHostAddress::LocalHost), 0);
    return probe.serverPort();
}

// Each test here builds on this fixture. SetUp only makes the database, and the test opens or
// reopens the window through Open. What was saved is checked straight from the file: its raw
// bytes, its decrypted pages and the remotectl table.
class RemoteSettingsTest : public WindowTest {
protected:
    // The window is not made here, so a test can read the file's bytes before any window has
    // touched it.
    void SetUp() override { MakeDatabase({"--port", "COM3"}); }

    // The window as the program makes it, with its tools menu attached;
    // the server starts once the event loop has run.
    void Open(const LaunchOptions& options = {})
    {
        // The pointer is cleared and the old window destroyed before fakecomm::Reset and the new
        // window. That way a reopen never finds the previous window's RemoteControl, and the old
        // window's close happens before the next start.
        remoteControl = nullptr;
        window.reset();
        fakecomm::Reset();
        // AddTools attaches the tools menu with the given launch options, as controlPort and
        // controlBind. The RemoteControl that findChild then looks up is a child of this window.
        window = std::make_unique<TForm1>(Folder(), nullptr, [&](TForm1& form) { AddTools(form.panel(), options); });
        remoteControl = window->findChild<remote::RemoteControl*>();
        ASSERT_NE(remoteControl, nullptr);
        // The server starts only after the event loop has run, so this pump has to come before any
        // IsListening check.
        PumpFor(50ms);
    }

    // The whole file is read as raw bytes, so a test can compare before and after to show that a
    // run changed nothing in it.
    std::string FileBytes() const
    {
        std::ifstream file(Folder() + "mswdb.mdb", std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }

    // Whether the bytes are anywhere in the file's content, decrypted (the
    // file is encrypted with a key its format fixes: anyone can do this).
    bool InFilePages(const std::string& bytes) const
    {
        // plain.db is removed and remade empty on each call, so the search never finds bytes left
        // over from an earlier export.
        const std::string plain = Folder() + "plain.db";
        std::filesystem::remove(plain);
        std::ofstream{plain};  // an empty file: the connection may not create one
        // sqlcipher_export copies every table of the main database into the attached file. The
        // search that follows therefore covers the whole content, not only the remotectl table.
        settings_test::ExecuteOnFile(Folder() + "mswdb.mdb", "ATTACH DATABASE '" + plain +
                                                                 "' AS plaintext KEY ''; SELECT sqlcipher_export('plaintext');"
                                                                 " DETACH DATABASE plaintext;");
        std::ifstream file(plain, std::ios::binary);
        const std::string content{std::istreambuf_iterator<char>(file), {}};
        // Any match counts, even inside another value, so a false result is the telling one. The
        // tests pair it with a true result for a known stored value to show the search works.
        return content.find(bytes) != std::string::npos;
    }

    Rows Stored() const { return settings_test::ReadTable(Folder() + "mswdb.mdb", "remotectl"); }

    // Queues the operator's work in the dialog of the tools menu.
    void InDialog(std::function<void(remote::RemoteDialog&)> script)
    {
        // The seam runs queued scripts against the dialog once the tools menu opens it. The cast
        // relies on that dialog being a RemoteDialog.
        seam.scripts.push_back([script](QDialog& dialog) { script(static_cast<remote::RemoteDialog&>(dialog)); });
    }

    std::unique_ptr<TForm1> window;
    remote::RemoteControl* remoteControl = nullptr;
};

// All four inputs are set together. A test that changes one field only, such as the port, sets it
// directly and leaves the rest as the dialog loaded them.
void Fill(remote::RemoteDialog& dialog, bool enabled, const QString& bind, int port, const QString& token)
{
    Ui::RemoteDialog& ui = dialog.ui();
    ui.enabledBox->setChecked(enabled);
    ui.bindEdit->setText(bind);
    ui.portBox->setValue(port);
    ui.tokenEdit->setText(token);
}

TEST_F(RemoteSettingsTest, OffByDefaultAndAFileThatNeverUsedItIsNeverChanged)
{
    // The bytes are taken before Open, so the comparison after window.reset covers everything the
    // window did, including its close.
    const std::string before = FileBytes();
    Open();
    EXPECT_FALSE(remoteControl->Server().IsListening());
    ToolsMenuEntry(*window, QStringLiteral("远程控制...")).trigger();  // opened and cancelled
    window.reset();
    EXPECT_EQ(FileBytes(), before);
    // seam.boxes collects the message boxes the window showed; an empty list means no warning
    // appeared.
    EXPECT_TRUE(seam.boxes.empty());
}

TEST_F(RemoteSettingsTest, TheCommandLineSwitchesItOnForThisRunOnly)
{
    const std::string before = FileBytes();
    LaunchOptions options;
    // A command-line port starts the server on loopback even though nothing is stored, and
    // FreePort supplies a number not in use just before.
    options.controlPort = FreePort();
    Open(options);
    ASSERT_TRUE(remoteControl->Server().IsListening());
    EXPECT_EQ(remoteControl->Server().Address(), QHostAddress(QHostAddress::LocalHost));
    LineClient client(*options.controlPort);
    EXPECT_EQ(client.Request("STATE"), std::vector<std::string>{"OK line=up inputs=32 outputs=32 port=COM3"});

    // Beyond loopback only with a stored token.
    options.controlBind = "0.0.0.0";
    // A bind beyond loopback with no stored token must not listen. The file stays byte for byte
    // the same because settings from the command line are never saved.
    Open(options);
    EXPECT_FALSE(remoteControl->Server().IsListening());
    window.reset();
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(RemoteSettingsTest, TheDialogSavesItsOwnTableAndAppliesAtOnce)
{
    Open();
    const int port = FreePort();
    const QString token = "Tok3n-of-twenty-chars";
    InDialog([&](remote::RemoteDialog& dialog) {
        Ui::RemoteDialog& ui = dialog.ui();
        EXPECT_FALSE(ui.enabledBox->isChecked());  // the defaults
        EXPECT_EQ(ui.bindEdit->text(), "127.0.0.1");
        EXPECT_EQ(ui.portBox->value(), remote::kDefaultPort);
        EXPECT_EQ(ui.statusLabel->text(), "当前未开启。");
        EXPECT_EQ(ui.tokenEdit->placeholderText(), "未设置");
        Fill(dialog, true, "0.0.0.0", port, token);
        ui.okButton->click();
    });
    ToolsMenuEntry(*window, QStringLiteral("远程控制...")).trigger();
    // Only the token's salted hash is kept: nowhere in the file are its bytes.
    Rows stored = Stored();
    ASSERT_EQ(stored.size(), 1u);
    const std::string hash = stored[0][3];
    EXPECT_TRUE(hash.starts_with("h1$")) << hash;
    stored[0][3] = "<hash>";
    EXPECT_EQ(stored, (Rows{{"1", std::to_string(port), "0.0.0.0", "<hash>"}}));
    EXPECT_FALSE(InFilePages(token.toStdString()));
    ASSERT_TRUE(InFilePages("0.0.0.0"));  // where the page reading finds what is there
    ASSERT_TRUE(remoteControl->Server().IsListening());
    {
        LineClient client(static_cast<quint16>(port));
        // With a non-loopback bind a client must send AUTH before anything else, so even ID gets
        // ERR auth.
        EXPECT_EQ(client.Request("ID"), std::vector<std::string>{"ERR auth"});
    }

    // The next start listens as stored, and the dialog shows what runs.
    Open();
    ASSERT_TRUE(remoteControl->Server().IsListening());
    LineClient client(static_cast<quint16>(port));
    EXPECT_EQ(client.Request("AUTH " + token.toStdString()), std::vector<std::string>{"OK"});
    EXPECT_EQ(client.Request("ROUTE 32 1 A"), std::vector<std::string>{"OK"});
    InDialog([&](remote::RemoteDialog& dialog) {
        Ui::RemoteDialog& ui = dialog.ui();
        EXPECT_TRUE(ui.enabledBox->isChecked());
        EXPECT_EQ(ui.tokenEdit->text(), "");  // never shown again
        EXPECT_EQ(ui.tokenEdit->placeholderText(), "已设置(留空则保持不变)");
        // The count of one is the client opened after the reopen. The earlier client left with its
        // block's scope and the old window.
        EXPECT_EQ(ui.statusLabel->text(), QString("当前正在监听 0.0.0.0 端口 %1,已连接 1 个客户端。").arg(port));
        ui.enabledBox->setChecked(false);
        ui.okButton->click();
    });
    ToolsMenuEntry(*window, QStringLiteral("远程控制...")).trigger();
    EXPECT_FALSE(remoteControl->Server().IsListening());
    // Switching off tells each connected client the reason before its connection is closed.
    EXPECT_EQ(client.ReadLine(), "ERR closed: remote control switched off");
    EXPECT_TRUE(client.WaitClosed());
    // Unchecking enabled flips only the first column; port, bind and the same hash are kept.
    EXPECT_EQ(Stored(), (Rows{{"0", std::to_string(port), "0.0.0.0", hash}}));
    EXPECT_TRUE(seam.boxes.empty());
}

TEST_F(RemoteSettingsTest, TheDialogMakesARandomTokenToCopyAndRefusesAShortOne)
{
    Open();
    const int port = FreePort();
    QString made;
    InDialog([&](remote::RemoteDialog& dialog) {
        Ui::RemoteDialog& ui = dialog.ui();
        // A 15-character token is one short of the minimum, so this OK keeps the dialog open and
        // queues the single warning box checked below.
        Fill(dialog, true, "0.0.0.0", port, "fifteen-chars-x");
        ui.okButton->click();
        EXPECT_TRUE(dialog.isVisible());
        ui.generateButton->click();
        const QString first = ui.tokenEdit->text();
        ui.generateButton->click();  // replaced by another
        made = ui.tokenEdit->text();
        EXPECT_NE(made, first);
        EXPECT_GE(made.size(), 22);
        // A generated token is shown in clear, so the operator can read it and copy it.
        EXPECT_EQ(ui.tokenEdit->echoMode(), QLineEdit::Normal);
        ui.copyButton->click();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), made);
        ui.okButton->click();
    });
    ToolsMenuEntry(*window, QStringLiteral("远程控制...")).trigger();
    ASSERT_EQ(seam.boxes.size(), 1u);
    // The only box is the length warning from the first OK; the second OK, with the generated
    // token, was accepted.
    EXPECT_EQ(seam.boxes[0].text, "令牌至少需要 16 个字符");
    // A generated token, like a typed one, reaches the file only as its hash.
    EXPECT_FALSE(InFilePages(made.toStdString()));
    LineClient client(static_cast<quint16>(port));
    EXPECT_EQ(client.Request("AUTH " + made.toStdString()), std::vector<std::string>{"OK"});
}

TEST_F(RemoteSettingsTest, ATokenStoredInClearByAnEarlierVersionWorksAndIsHashedAtStart)
{
    Open();
    const int port = FreePort();
    // The token is saved in clear and shorter than 16 characters. The next start still accepts it,
    // because the dialog's length rule does not apply to what is already stored.
    remote::SaveRemoteSettings(window->store().ADOConnection1, {true, port, "0.0.0.0", "short-clear"});
    ASSERT_TRUE(InFilePages("short-clear"));
    Open();
    ASSERT_TRUE(remoteControl->Server().IsListening());
    // After that start the clear token is in no page of the file, and an h1$ hash has taken its
    // place in the table.
    EXPECT_FALSE(InFilePages("short-clear"));
    EXPECT_TRUE(Stored()[0][3].starts_with("h1$"));
    LineClient client(static_cast<quint16>(port));
    EXPECT_EQ(client.Request("AUTH short-clear"), std::vector<std::string>{"OK"});
}

TEST_F(RemoteSettingsTest, ConfirmingUnchangedKeepsTheClientsAndAChangeTellsThemBeforeClosing)
{
    Open();
    const int port = FreePort();
    InDialog([&](remote::RemoteDialog& dialog) {
        // An empty token is accepted with a loopback bind; only a bind beyond loopback requires
        // one.
        Fill(dialog, true, "127.0.0.1", port, "");
        dialog.ui().okButton->click();
    });
    ToolsMenuEntry(*window, QStringLiteral("远程控制...")).trigger();
    LineClient client(static_cast<quint16>(port));
    EXPECT_EQ(client.Request("ID"), std::vector<std::string>{"ERR unknown"});
    // Confirming with nothing changed leaves the server and its client alone, as the second ID
    // shows.
    InDialog([&](remote::RemoteDialog& dialog) { dialog.ui().okButton->click(); });
    ToolsMenuEntry(*window, QStringLiteral("远程控制...")).trigger();
    EXPECT_EQ(client.Request("ID"), std::vector<std::string>{"ERR unknown"});

    const int other = FreePort();
    InDialog([&](remote::RemoteDialog& dialog) {
        // Only the port changes; the other fields keep what the dialog loaded from the running
        // settings.
        dialog.ui().portBox->setValue(other);
        dialog.ui().okButton->click();
    });
    ToolsMenuEntry(*window, QStringLiteral("远程控制...")).trigger();
    EXPECT_EQ(client.ReadLine(), "ERR closed: remote control settings changed");
    EXPECT_TRUE(client.WaitClosed());
    EXPECT_EQ(remoteControl->Server().Port(), other);
    EXPECT_TRUE(seam.boxes.empty());
}

TEST_F(RemoteSettingsTest, TheDialogRefusesWhatCouldNotListenAndSavesNothing)
{
    const std::string before = FileBytes();
    Open();
    struct Case {
        QString bind;
        QString token;
        QString warning;
    };
    // The order of checks can be read from these cases. "server.local" with a three-character
    // token reports the invalid bind, not the short token, so the bind is checked first.
    const std::vector<Case> cases{
        {"0.0.0.0", "", "监听非本机地址时必须设置令牌"},
        {"::", "", "监听非本机地址时必须设置令牌"},
        {"server.local", "abc", "监听地址无效"},
        {"127.0.0.1", "a b", "令牌不能包含空格"},
        {"127.0.0.1", "a-typed-token", "令牌至少需要 16 个字符"},
    };
    InDialog([&](remote::RemoteDialog& dialog) {
        for (const Case& c : cases) {
            // Every case runs in one dialog session. Each refused OK leaves the dialog open, so
            // the next case refills the same dialog.
            Fill(dialog, true, c.bind, 9870, c.token);
            dialog.ui().okButton->click();
            EXPECT_TRUE(dialog.isVisible()) << c.bind.toStdString();
        }
    });
    ToolsMenuEntry(*window, QStringLiteral("远程控制...")).trigger();
    // One box per case, in the same order, and each carries the same title.
    ASSERT_EQ(seam.boxes.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(seam.boxes[i].title, "提示");
        EXPECT_EQ(seam.boxes[i].text, cases[i].warning);
    }
    EXPECT_FALSE(remoteControl->Server().IsListening());
    window.reset();
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(RemoteSettingsTest, APortInUseIsReportedAndTheSettingsAreKept)
{
    Open();
    QTcpServer other;
    // other keeps the port bound for the whole test, so the remote server's listen on it has to
    // fail.
    ASSERT_TRUE(other.listen(QHostAddress(QHostAddress::LocalHost), 0));
    const int port = other.serverPort();
    InDialog([&](remote::RemoteDialog& dialog) {
        // localhost is kept as typed, both in the warning text and in the stored bind column.
        Fill(dialog, true, "localhost", port, "");
        dialog.ui().okButton->click();
    });
    ToolsMenuEntry(*window, QStringLiteral("远程控制...")).trigger();
    EXPECT_FALSE(remoteControl->Server().IsListening());
    ASSERT_EQ(seam.boxes.size(), 1u);
    EXPECT_TRUE(seam.boxes[0].text.startsWith(QString("远程控制无法在 localhost 端口 %1 上监听:").arg(port)))
        << seam.boxes[0].text.toStdString();
    // The settings are saved even though listening failed, and the token column is empty because
    // none was given.
    EXPECT_EQ(Stored(), (Rows{{"1", std::to_string(port), "localhost", ""}}));
}

}  // namespace
