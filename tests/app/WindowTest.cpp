/*
 * Drives the main window over the fake serial line. It covers the start-up queries and their
 * timing, the initial layout and tab order, the commands sent by the switch, read-back and mode
 * controls, and how ID and status replies change the labels and status box. It also covers what
 * start-up shows when the port refuses to open, the settings row is missing, or the database is
 * absent. Receive hands bytes straight to the comm component's receive handler, as if they had
 * arrived on the line.
 */
#include "WindowFixture.h"

#include "ui_TForm1.h"

#include "settings/SettingsStore.h"

#include <chrono>

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::string>;

void Receive(TForm1& window, const std::string& bytes)
{
    TComm& comm = window.comm();
    // The length is passed as 16 bits, so a test's bytes must stay under 65536.
    comm.OnReceiveData(&comm, bytes.data(), static_cast<std::uint16_t>(bytes.size()));
}

TEST_F(WindowTest, StartUpAsksForTheIdThenTheStatus)
{
    MakeDatabase({"--port", "COM3", "--inputs", "16", "--outputs", "8"});
    const auto begin = std::chrono::steady_clock::now();
    const auto window = OpenWindow();
    const auto end = std::chrono::steady_clock::now();
    EXPECT_GE(end - begin, 400ms);  // 300 ms, then 100 ms after the status query
    Ui::TForm1& ui = window->ui();

    EXPECT_TRUE(seam.boxes.empty());
    EXPECT_EQ(window->windowTitle(), "Velmora");
    EXPECT_EQ(window->GetMatrixId(), "");
    EXPECT_EQ(fakecomm::TheLine().openedNames, Bytes{"COM3"});
    EXPECT_EQ(ui.Label4->text(), "通讯口:COM3");
    EXPECT_EQ(ui.Label5->text(), "矩阵大小:16*8");
    EXPECT_EQ(ui.bsSkinComboBox1->count(), 16);
    EXPECT_EQ(ui.bsSkinComboBox2->count(), 8);
    EXPECT_EQ(ui.bsSkinComboBox1->currentIndex(), 0);
    EXPECT_EQ(ui.bsSkinComboBox2->currentIndex(), 0);
    EXPECT_EQ(ui.bsSkinComboBox2->itemText(7), "8 ");  // unnamed channel: number and one blank

    const auto& sent = fakecomm::TheLine().sent;
    ASSERT_EQ(fakecomm::SentBytes(), (Bytes{"GETID", "00QUERY00"}));
    EXPECT_GE(sent[1].at - sent[0].at, 300ms);
    EXPECT_GE(end - sent[1].at, 100ms);  // the start-up still waits after the status query
}

TEST_F(WindowTest, ControlsStartAsLaidOut)
{
    MakeDatabase();
    const auto window = OpenWindow();
    Ui::TForm1& ui = window->ui();

    EXPECT_EQ(window->size(), QSize(477, 466));
    EXPECT_EQ(ui.bsSkinMainMenuBar1->height(), 22);
    EXPECT_TRUE(ui.Label3->isHidden());
    EXPECT_EQ(ui.Label3->text(), "矩阵ID：获取失败");
    EXPECT_TRUE(ui.bsSkinCheckRadioBox1->isChecked());
    EXPECT_EQ(ui.Memo1->toPlainText(), "MAX");
    EXPECT_EQ(ui.Label6->text(), "");
    EXPECT_EQ(ui.RzBmpButton5->text(), "切  换");
    EXPECT_EQ(ui.bsSkinComboBox1->geometry(), QRect(112, 36, 120, 20));
    EXPECT_EQ(ui.Image1->geometry(), QRect(0, 420, 477, 24));
    const QStringList menu{ui.aaa1->title(), ui.dddd1->text(), ui.ID1->text(), ui.N1->text(), ui.N2->text(),
                           ui.H1->text()};
    EXPECT_EQ(menu, (QStringList{"系统(&S)", "基本设置", "设置机器ID", "输入通道名称", "输出通道名称", "帮助(&H)"}));

    const QStringList tabOrder{"bsSkinCheckRadioBox1", "bsSkinComboBox1", "bsSkinComboBox2",
                               "bsSkinCheckRadioBox2", "bsSkinCheckRadioBox3", "RzBmpButton5",
                               "Memo1",                "RzBmpButton1",    "RzBmpButton2"};
    QStringList chain;
    QWidget* w = ui.bsSkinCheckRadioBox1;
    // Walks the focus chain from the first radio box, keeping each listed name once in the order
    // first met and passing over other widgets. The 100-step bound ends the walk if the chain
    // cycles without meeting every name.
    for (int step = 0; step < 100 && chain.size() < tabOrder.size(); ++step, w = w->nextInFocusChain())
        if (tabOrder.contains(w->objectName()) && !chain.contains(w->objectName())) chain << w->objectName();
    EXPECT_EQ(chain, tabOrder);
}

TEST_F(WindowTest, SwitchButtonsSendInOneCallAndShowTheCommand)
{
    MakeDatabase();
    const auto window = OpenWindow();
    Ui::TForm1& ui = window->ui();
    // Selector indexes are zero-based while the command numbers are one-based with two digits:
    // input index 2 and output index 4 give "00V03V05".
    const struct {
        QPushButton* button;
        int input;
        int output;
        QRadioButton* mode;
        std::string command;
    } cases[] = {
        {ui.RzBmpButton5, 2, 4, ui.bsSkinCheckRadioBox2, "00V03V05"},
        {ui.RzBmpButton2, 11, 6, ui.bsSkinCheckRadioBox3, "00VM12TOALL"},  // output and mode not read
    };
    for (const auto& c : cases) {
        ui.bsSkinComboBox1->setCurrentIndex(c.input);
        ui.bsSkinComboBox2->setCurrentIndex(c.output);
        c.mode->setChecked(true);
        fakecomm::TheLine().sent.clear();

        c.button->click();

        EXPECT_EQ(fakecomm::SentBytes(), Bytes{c.command});
        EXPECT_EQ(ui.Label6->text(), QString::fromStdString("协议:" + c.command));
    }
}

TEST_F(WindowTest, ModeChoicesGiveTheirLetters)
{
    MakeDatabase();
    const auto window = OpenWindow();
    Ui::TForm1& ui = window->ui();
    const struct {
        QRadioButton* choice;
        const char* command;
    } cases[] = {
        {ui.bsSkinCheckRadioBox3, "00V01A01"}, {ui.bsSkinCheckRadioBox1, "00V01M01"}, {ui.bsSkinCheckRadioBox2, "00V01V01"},
    };
    // With both selectors left at index 0, each mode differs only in its letter: A, M or V in
    // "00V01?01".
    for (const auto& c : cases) {
        c.choice->setChecked(true);
        fakecomm::TheLine().sent.clear();
        ui.RzBmpButton5->click();
        EXPECT_EQ(fakecomm::SentBytes(), Bytes{c.command});
    }
}

TEST_F(WindowTest, ReadBackKeepsTheProtocolLabel)
{
    MakeDatabase();
    const auto window = OpenWindow();
    Ui::TForm1& ui = window->ui();
    // Switching first puts a command into Label6, so the read-back's effect on that label can be
    // seen.
    ui.RzBmpButton5->click();
    fakecomm::TheLine().sent.clear();

    ui.RzBmpButton1->click();

    EXPECT_EQ(fakecomm::SentBytes(), Bytes{"00QUERY00"});
    EXPECT_EQ(ui.Label6->text(), "协议:00V01M01");
}

TEST_F(WindowTest, IdRepliesSetTheMatrixId)
{
    MakeDatabase();
    const auto window = OpenWindow();
    const struct {
        std::string received;
        std::string id;
    } cases[] = {
        {"\r\nMSWID05\r\n", "05"},
        {"xxMSWID05", "ID"},
        {"MSWID", ""},
        {"MSWID\xd6\xd0", "中"},
        {"MSWID07a->b:c;Ad", "07"},
    };
    // As the expected values show, the ID is the two bytes after the first five of the reply once
    // its line breaks are dropped, not the bytes after the marker: "xxMSWID05" yields "ID".
    for (const auto& c : cases) {
        Receive(*window, c.received);
        EXPECT_EQ(window->GetMatrixId(), c.id) << c.received;
        EXPECT_EQ(window->ui().Label3->text(), QString::fromStdString("矩阵ID：" + c.id));
    }
    // Label3's text follows each ID, but the label stays hidden.
    EXPECT_TRUE(window->ui().Label3->isHidden());
    EXPECT_EQ(window->ui().Memo1->toPlainText(), "MAX");  // the status with the last ID was not taken
}

TEST_F(WindowTest, StatusRepliesReplaceTheStatusBox)
{
    MakeDatabase();
    const auto window = OpenWindow();
    QPlainTextEdit& memo = *window->ui().Memo1;

    // Neither of these replies is taken as a status, so the box keeps its initial MAX.
    Receive(*window, "a->b");
    Receive(*window, std::string(3, '\0'));
    EXPECT_EQ(memo.toPlainText(), "MAX");

    // The surrounding line breaks are dropped, and a line break goes after each ";" that is
    // followed by "A".
    Receive(*window, "\r\na->b:c;Ad;Ae\r\n");
    EXPECT_EQ(memo.toPlainText(), "a->b:c;\nAd;\nAe");

    // Here ";" is followed by "d", so no break is added and the whole reply replaces the box.
    Receive(*window, "a->b:c;d");
    EXPECT_EQ(memo.toPlainText(), "a->b:c;d");

    // Of 1000 bytes only the first 800 count; the tail's ";A" would add a line.
    const std::string head = "1->2:3;A" + std::string(792, 'x');
    Receive(*window, head + ";A" + std::string(198, 'y'));
    // substr(7) starts the head at its "A", just after the break that follows "1->2:3;".
    EXPECT_EQ(memo.toPlainText(), QString::fromStdString("1->2:3;\n" + head.substr(7)));
    EXPECT_EQ(window->GetMatrixId(), "");
}

TEST_F(WindowTest, PortThatWillNotOpenIsReportedAndCommandsStillGoOut)
{
    MakeDatabase({"--port", "COM3"});
    // The window is built directly because OpenWindow would reset the line and clear refuseOpen.
    fakecomm::Reset();
    fakecomm::TheLine().refuseOpen = true;
    TForm1 window(Folder());

    ASSERT_EQ(seam.boxes.size(), 1u);
    const RecordedBox& box = seam.boxes.front();
    EXPECT_EQ(box.owner, &window);
    EXPECT_EQ(box.icon, modal::Icon::Warning);
    EXPECT_EQ(box.title, "系统提示");
    EXPECT_EQ(box.text, "对不起,打开串口COM3失败!可能此串口不存在或被其它软件占用!");
    // The failed open does not stop the start-up queries or their 300 ms spacing.
    EXPECT_EQ(fakecomm::SentBytes(), (Bytes{"GETID", "00QUERY00"}));
    EXPECT_GE(fakecomm::TheLine().sent[1].at - fakecomm::TheLine().sent[0].at, 300ms);

    window.ui().RzBmpButton2->click();
    EXPECT_EQ(window.ui().Label6->text(), "协议:00VM01TOALL");
}

TEST_F(WindowTest, EmptySettingsTableLeavesNameAndCountsEmpty)
{
    MakeDatabaseWithoutSettingsRow();
    const auto window = OpenWindow();

    EXPECT_EQ(window->ui().Label5->text(), "矩阵大小:*");
    EXPECT_EQ(window->ui().Label4->text(), "通讯口:");
    ASSERT_EQ(seam.boxes.size(), 1u);
    // With no settings row, the port name in the warning is empty.
    EXPECT_EQ(seam.boxes.front().text, "对不起,打开串口失败!可能此串口不存在或被其它软件占用!");
}

TEST_F(WindowTest, MissingDatabaseIsShownAndTheRestOfStartUpSkipped)
{
    WriteFile("title.txt", "[title]\ncap=Bench");
    const auto window = OpenWindow();

    ASSERT_EQ(seam.boxes.size(), 1u);
    EXPECT_EQ(seam.boxes.front().icon, modal::Icon::Error);
    EXPECT_EQ(seam.boxes.front().title, "App_tests");  // this executable's name
    EXPECT_FALSE(seam.boxes.front().text.isEmpty());
    EXPECT_EQ(window->windowTitle(), "Bench");
    // With no database, the rest of start-up is skipped and the labels keep their laid-out text.
    EXPECT_EQ(window->ui().Label4->text(), "COM1");
    EXPECT_EQ(window->ui().Label5->text(), "32*32");
    EXPECT_EQ(window->ui().bsSkinComboBox1->count(), 0);
    EXPECT_TRUE(fakecomm::TheLine().openedNames.empty());
    EXPECT_TRUE(fakecomm::TheLine().sent.empty());
}

TEST_F(WindowTest, EmptySelectorsStillSend)
{
    MakeDatabase();
    const auto window = OpenWindow();
    window->ui().bsSkinComboBox1->clear();
    fakecomm::TheLine().sent.clear();

    // The cleared input selector has index -1, which plus one gives "00"; the output and mode stay
    // at their defaults.
    window->ui().RzBmpButton5->click();

    EXPECT_EQ(fakecomm::SentBytes(), Bytes{"00V00M01"});
}

}  // namespace
