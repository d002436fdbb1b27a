/*
 * Checks that an exception escaping an event handler ends up as one error box, and that the
 * program goes on afterwards. The box's text follows the full-stop rule: a full stop is added
 * unless the message is empty or already ends in "!", "." or "-".
 */
#include "WindowFixture.h"

#include <QCoreApplication>
#include <QEvent>

#include <stdexcept>

namespace {

// An object whose every event fails with the given message.
class FailingObject : public QObject {
public:
    explicit FailingObject(std::string message) : message(std::move(message)) {}
    // Throws for any event it gets, so the sendEvent below only comes back after whatever catches
    // the exception has shown its box.
    bool event(QEvent*) override { throw std::runtime_error(message); }

private:
    std::string message;
};

using ErrorDisplayTest = WindowTest;

TEST_F(ErrorDisplayTest, EscapedErrorsAreShownWithTheFullStopRule)
{
    // "Colon:" becomes "Colon:." because a colon does not count as an ending. The empty message
    // stays empty rather than becoming a lone full stop.
    const struct {
        std::string message;
        QString text;
    } cases[] = {
        {"Port busy!", "Port busy!"},
        {"No such table", "No such table."},
        {"Count 7", "Count 7."},
        {"Done.", "Done."},
        {"Dash-", "Dash-"},
        {"Colon:", "Colon:."},
        {"端口", "端口."},
        {"", ""},
    };
    for (const auto& c : cases) {
        // Cleared for each case so that the count of exactly one box belongs to this message
        // alone.
        seam.boxes.clear();
        FailingObject failing(c.message);
        QEvent event(QEvent::User);
        QCoreApplication::sendEvent(&failing, &event);  // goes on after the box

        ASSERT_EQ(seam.boxes.size(), 1u) << c.message;
        EXPECT_EQ(seam.boxes.front().icon, modal::Icon::Error);
        EXPECT_EQ(seam.boxes.front().title, "App_tests");  // "app_tests": first letter up, the rest down
        EXPECT_EQ(seam.boxes.front().text, c.text);
    }
}

}  // namespace
