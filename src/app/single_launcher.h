#pragma once

#include <QObject>
#include <QString>

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>

class QLocalServer;
class QLocalSocket;
class QWidget;

namespace vk2l {

// One window per player and settings store: a list file opened while a window runs (a double
// click on it, "vk2l FILE") goes to that window instead of a second one. The windows meet at a
// local socket in a folder that only the player can enter, named after the settings store, so
// that a launcher on a store of its own (the demo's, a test's) is another launcher.
class SingleLauncher : public QObject {
    Q_OBJECT
public:
    SingleLauncher();
    ~SingleLauncher() override;
    SingleLauncher(const SingleLauncher&) = delete;
    SingleLauncher& operator=(const SingleLauncher&) = delete;

    // With a list file: hands it to the window that runs; true when that window took it. Else
    // (no file, no window, or one that did not answer) false, and this process listens for the
    // files of later starts, unless a window listens already.
    bool handOverOrListen(const std::optional<std::filesystem::path>& listFile);

    // From now on the files handed over go to open, one after the other, in the order they came,
    // each once the window is free: not while one of its dialogs is open, nor while open says
    // it is busy (returns false); the window comes to the front first.
    void deliverTo(QWidget& window, std::function<bool(const std::filesystem::path&)> open);

    // The socket's path; empty where there is no folder of the player's own for it.
    const QString& serverName() const { return name_; }
    bool listening() const;

private:
    void receive(QLocalSocket* connection);
    void deliverPending();
    void retryLater();

    QString name_;
    QLocalServer* server_ = nullptr;
    std::deque<std::filesystem::path> pending_;
    QWidget* window_ = nullptr;
    std::function<bool(const std::filesystem::path&)> open_;
    bool delivering_ = false;
    bool retryScheduled_ = false;
};

} // namespace vk2l
