#pragma once
// The basic settings dialog: port, number of inputs, number of outputs.

#include "settings/SettingsStore.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TForm2;
}

class TForm2 : public QDialog {
    Q_OBJECT

public:
    explicit TForm2(QWidget* parent);
    ~TForm2() override;

    // Selects the port equal to values.com (case ignored); a stored name that
    // matches no entry is added and selected. Puts the counts into their boxes.
    void Load(const BasicSettings& values);
    BasicSettings Values() const;

    // The OK checks, in order; closes with the OK result when they pass.
    // Throws db::ConvertError for a count that is no integer.
    void RzBmpButton5Click();

    Ui::TForm2& ui() { return *form; }

private:
    void FormCreate();

    std::unique_ptr<Ui::TForm2> form;
};
