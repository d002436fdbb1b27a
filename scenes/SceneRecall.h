#pragma once
// Recalling a scene: its routes that fit the matrix and lead to no locked
// output go out as the main window's routing buttons send them (the protocol
// label shows each), one at
// a time, on a timer (the window keeps working), then "00QUERY00" so that
// the status box shows the result. A route counts as sent once the port has
// written it, and the next waits for the gap after that: a switcher holding
// the line with XOFF holds the recall too. Stops when cancelled, when the
// line goes down, or when confirmed settings reopen the port. Needs no
// widget of its own: the editor, the keyboard and the remote control all
// drive this one object.

#include "Scene.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <string>
#include <vector>

class Panel;

namespace scenes {

class SceneRecall : public QObject {
    Q_OBJECT

public:
    enum class End {
        Completed,        // every route that fits was sent, then the status query
        Cancelled,        // Cancel; the status query still goes out when a route was sent
        LineDown,         // the port refused a command or hung up; nothing more is sent
        SettingsChanged,  // confirmed settings closed the port to reopen it
    };
    Q_ENUM(End)

    // Watches the window's commands and hang-ups; lives no longer than it.
    explicit SceneRecall(Panel& panel, QObject* parent = nullptr);

    // Starts recalling the scene against the window's current matrix size.
    // The first command goes out from the event loop, after this returns,
    // and every signal comes from there too. False, with nothing changed,
    // while another recall runs.
    bool Start(const Scene& scene);
    // The same for routing commands already made (the panel's paced routes),
    // with the default gap; a lock is the caller's to honour.
    bool StartRoutes(const QString& name, std::vector<std::string> routeCommands);
    // Stops a running recall at once; nothing when none runs.
    void Cancel();
    bool Running() const { return running; }
    // The scene being (or last) recalled.
    const QString& SceneName() const { return name; }
    // Of the running (or last) recall: routes written, routes to send, and
    // routes outside the matrix.
    int Sent() const { return sent; }
    int Total() const { return static_cast<int>(commands.size()); }
    int Skipped() const { return skipped; }
    // Outputs left out because they were locked when the recall started.
    const std::vector<int>& LockedOutputs() const { return lockedOutputs; }

signals:
    // total: the routes that will be sent; skipped: those outside the matrix.
    void started(const QString& name, int total, int skipped);
    void progress(int sent, int total);
    // Once per Start. completed is end == End::Completed.
    void finished(int sent, int total, bool completed, scenes::SceneRecall::End end);

private:
    bool Begin(const QString& sceneName, int gap, std::vector<std::string> routeCommands, int outside,
               std::vector<int> locked);
    void SendNext();
    void Written();
    void Stop(End end);
    void Finish(End end);

    Panel& panel;
    QTimer pacing;
    int gapMs = kDefaultGapMs;
    QString name;
    std::vector<std::string> commands;
    int sent = 0;
    int skipped = 0;
    std::vector<int> lockedOutputs;
    bool awaitingWrite = false;  // a route is handed to the port, not yet written
    bool running = false;
};

// What the operator reads about the end of a recall, naming the locked
// outputs it left out.
QString EndText(const QString& name, int sent, int total, SceneRecall::End end,
                const std::vector<int>& lockedOutputs = {});

}  // namespace scenes
