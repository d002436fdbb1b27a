#pragma once
// What the operator sees of the line: a small lamp in the free space left of
// the port label on the bottom strip (green up, red down and retrying, grey
// no port), with "!" once commands were lost while down; the port label's
// text and both tool tips. Nothing of the strip's own layout moves.

#include <QObject>
#include <QString>

#include <string>

class LinkKeeper;
class QLabel;

class LinkIndicator : public QObject {
    Q_OBJECT

public:
    // The lamp becomes a child of the port label's parent.
    LinkIndicator(LinkKeeper& keeper, QLabel& portLabel);

    QLabel& lamp() { return *lamp_; }

private:
    void Show();
    QString StateText() const;

    LinkKeeper& keeper_;
    QLabel& portLabel_;
    QLabel* lamp_;
    // The port as the label last showed it; kept while its link leads
    // nowhere (adapter pulled), so the label still says which port it was.
    std::string shownFor_;
    QString shown_;
};
