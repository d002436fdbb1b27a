#pragma once
// The machine-ID dialog: the switcher's two-character ID, sent to it and
// stored nowhere.

#include <QDialog>

#include <functional>
#include <memory>
#include <string>

namespace Ui {
class TForm3;
}

class TForm3 : public QDialog {
    Q_OBJECT

public:
    // Hands a command's bytes (code page 936) to the port: the main window's
    // SendCommand.
    using SendCommand = std::function<void(const std::string& command)>;

    TForm3(QWidget* parent, const std::string& matrixId, SendCommand sendCommand);
    ~TForm3() override;

    // Refuses a blank ID; otherwise sends it, says when it takes effect and
    // closes with the OK result.
    void RzBmpButton5Click();

    Ui::TForm3& ui() { return *form; }

private:
    std::unique_ptr<Ui::TForm3> form;
    SendCommand sendCommand;
};
