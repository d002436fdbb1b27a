// The window driven from the keyboard alone: real Tab, Shift+Tab and Space
// key events, sent where the focus is, as a keyboard would.

#include "WindowFixture.h"

#include "ui_TForm1.h"

#include <QApplication>
#include <QTest>

namespace {

using Bytes = std::vector<std::string>;

class Keyboard : public WindowTest {
protected:
    // A shown, active window with the focus on its first stop.
    std::unique_ptr<TForm1> OpenActiveWindow()
    {
        MakeDatabase();
        auto window = OpenWindow();
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        window->ui().bsSkinCheckRadioBox1->setFocus(Qt::OtherFocusReason);
        return window;
    }

    static QString Focused() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : ""; }

    // Presses the key on whatever has the focus; answers where the focus went.
    static QString Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        return Focused();
    }
};

const QStringList kTabOrder{"bsSkinCheckRadioBox1", "bsSkinComboBox1", "bsSkinComboBox2",
                            "bsSkinCheckRadioBox2", "bsSkinCheckRadioBox3", "RzBmpButton5",
                            "Memo1",                "RzBmpButton1",    "RzBmpButton2"};

TEST_F(Keyboard, TabVisitsEveryControlInTheFormsOrderAndWrapsAround)
{
    const auto window = OpenActiveWindow();
    ASSERT_EQ(Focused(), kTabOrder.front()) << Focused().toStdString();

    QStringList forward{Focused()};
    for (int i = 0; i < kTabOrder.size(); ++i) forward << Press(Qt::Key_Tab);
    EXPECT_EQ(forward.join(' ').toStdString(), (kTabOrder + QStringList{kTabOrder.front()}).join(' ').toStdString());

    QStringList backward{Focused()};
    for (int i = 0; i < kTabOrder.size(); ++i) backward << Press(Qt::Key_Backtab, Qt::ShiftModifier);
    QStringList reversed(kTabOrder.rbegin(), kTabOrder.rend());
    EXPECT_EQ(backward.join(' ').toStdString(), (QStringList{kTabOrder.front()} + reversed).join(' ').toStdString());
}

TEST_F(Keyboard, TabLeavesTheStatusBoxWithoutTypingIntoIt)
{
    const auto window = OpenActiveWindow();
    window->ui().Memo1->setFocus(Qt::TabFocusReason);

    EXPECT_EQ(Press(Qt::Key_Tab).toStdString(), "RzBmpButton1");
    EXPECT_EQ(window->ui().Memo1->toPlainText().toStdString(), "MAX");
}

TEST_F(Keyboard, SpaceSelectsTheFocusedModeAndPressesTheFocusedButton)
{
    const auto window = OpenActiveWindow();
    Ui::TForm1& ui = window->ui();
    fakecomm::TheLine().sent.clear();

    // To the video radio box: past both selectors.
    for (int i = 0; i < 3; ++i) Press(Qt::Key_Tab);
    ASSERT_EQ(Focused().toStdString(), "bsSkinCheckRadioBox2");
    EXPECT_TRUE(ui.bsSkinCheckRadioBox1->isChecked());  // focus alone selects nothing
    Press(Qt::Key_Space);
    EXPECT_TRUE(ui.bsSkinCheckRadioBox2->isChecked());
    EXPECT_FALSE(ui.bsSkinCheckRadioBox1->isChecked());

    Press(Qt::Key_Tab);
    ASSERT_EQ(Focused().toStdString(), "bsSkinCheckRadioBox3");
    Press(Qt::Key_Tab);  // passing over the audio box leaves video selected
    ASSERT_EQ(Focused().toStdString(), "RzBmpButton5");
    Press(Qt::Key_Space);
    EXPECT_EQ(fakecomm::SentBytes(), Bytes{"00V01V01"});

    Press(Qt::Key_Tab);
    Press(Qt::Key_Tab);
    ASSERT_EQ(Focused().toStdString(), "RzBmpButton1");
    Press(Qt::Key_Space);
    Press(Qt::Key_Tab);
    ASSERT_EQ(Focused().toStdString(), "RzBmpButton2");
    Press(Qt::Key_Space);
    EXPECT_EQ(fakecomm::SentBytes(), (Bytes{"00V01V01", "00QUERY00", "00VM01TOALL"}));
}

}  // namespace
