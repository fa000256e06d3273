#include "app/single_launcher.h"

#include "launch/launcher_settings.h"
#include "platform/store/registry_store.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QTimer>
#include <QWidget>

#include <sys/stat.h>
#include <unistd.h>

namespace vk2l {

namespace {

// What a start sends: this tag, then the list file's absolute path as the system names it.
const QByteArray openListTag = "vk2l open list 1";
// And what the running window answers once it has the file.
const QByteArray takenReply = "taken";

constexpr int connectMilliseconds = 1000;
// A window answers at once (it only takes the file in); one that does not is hung, and the
// player's double click starts a window of its own instead.
constexpr int replyMilliseconds = 5000;
constexpr int lockMilliseconds = 5000;
constexpr int retryMilliseconds = 200;
// More than any path: a connection that sends more is not a launcher's.
constexpr qint64 largestMessage = 64 * 1024;

bool isPrivateFolder(const QByteArray& folder)
{
    struct stat info {};
    return ::lstat(folder.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid()
           && (info.st_mode & 077) == 0;
}

// The player's runtime folder, which only he can enter; else a folder of his own below the
// temporary folder, made so and checked, since anyone can make names there: a folder or socket
// that another user made first could take the player's files or keep his windows apart.
QByteArray privateFolder()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.startsWith('/') && isPrivateFolder(runtime))
        return runtime;
    const QByteArray own = QFile::encodeName(QDir::tempPath()) + "/vk2l-" + QByteArray::number(::getuid());
    ::mkdir(own.constData(), 0700); // one that exists already is checked like a new one
    return isPrivateFolder(own) ? own : QByteArray();
}

QString socketName()
{
    const QByteArray folder = privateFolder();
    if (folder.isEmpty())
        return {};
    const std::filesystem::path store = registryKeyFile(launcherKey());
    const QByteArray digest = QCryptographicHash::hash(QByteArray::fromStdString(store.native()),
                                                       QCryptographicHash::Sha256)
                                  .toHex()
                                  .left(16);
    return QFile::decodeName(folder + "/vk2l-" + digest);
}

bool sendListFile(QLocalSocket& socket, const std::filesystem::path& listFile)
{
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << openListTag << QByteArray::fromStdString(std::filesystem::absolute(listFile).native());
    socket.write(message);
    if (!socket.waitForBytesWritten(replyMilliseconds))
        return false;
    QByteArray reply;
    while (reply.size() < takenReply.size() && socket.waitForReadyRead(replyMilliseconds))
        reply += socket.readAll();
    return reply == takenReply;
}

} // namespace

SingleLauncher::SingleLauncher() : name_(socketName()) {}

SingleLauncher::~SingleLauncher() = default;

bool SingleLauncher::listening() const { return server_ != nullptr && server_->isListening(); }

bool SingleLauncher::handOverOrListen(const std::optional<std::filesystem::path>& listFile)
{
    if (name_.isEmpty())
        return false;
    // One start at a time: two that both found no window would both listen, and the second
    // would take the first one's socket away.
    QLockFile lock(name_ + ".lock");
    if (!lock.tryLock(lockMilliseconds))
        return false;
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (socket.waitForConnected(connectMilliseconds))
        return listFile && sendListFile(socket, *listFile);

    // Nobody answers: the socket, if there is one, was left by a window that was killed.
    QLocalServer::removeServer(name_);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* connection = server_->nextPendingConnection()) {
            connect(connection, &QLocalSocket::disconnected, connection, &QObject::deleteLater);
            connect(connection, &QLocalSocket::readyRead, this, [this, connection] { receive(connection); });
            receive(connection); // what came with the connection
        }
    });
    server_->listen(name_); // a window that cannot listen still works; it only gets no files
    return false;
}

void SingleLauncher::receive(QLocalSocket* connection)
{
    if (connection->bytesAvailable() > largestMessage) {
        connection->abort();
        return;
    }
    QDataStream in(connection);
    in.setVersion(QDataStream::Qt_6_0);
    in.startTransaction();
    QByteArray tag;
    QByteArray file;
    in >> tag >> file;
    if (!in.commitTransaction())
        return; // the rest is still on its way
    if (tag != openListTag || file.isEmpty()) {
        connection->abort();
        return;
    }
    connection->write(takenReply);
    connection->flush();
    connection->disconnectFromServer();
    pending_.push_back(std::filesystem::path(file.toStdString()));
    deliverPending();
}

void SingleLauncher::deliverTo(QWidget& window, std::function<bool(const std::filesystem::path&)> open)
{
    window_ = &window;
    open_ = std::move(open);
    deliverPending();
}

void SingleLauncher::deliverPending()
{
    if (!open_ || delivering_ || pending_.empty())
        return;
    // A list loaded under an open dialog would change the ticks under the work that asked it
    // (a launch that has checked its conflicts, a list being saved): it waits for the dialog.
    if (QApplication::activeModalWidget() != nullptr) {
        retryLater();
        return;
    }
    delivering_ = true;
    window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
    window_->show();
    window_->raise();
    window_->activateWindow();
    while (!pending_.empty()) {
        const std::filesystem::path file = pending_.front();
        pending_.pop_front();
        if (!open_(file)) {
            pending_.push_front(file);
            retryLater();
            break;
        }
    }
    delivering_ = false;
}

void SingleLauncher::retryLater()
{
    if (retryScheduled_)
        return;
    retryScheduled_ = true;
    QTimer::singleShot(retryMilliseconds, this, [this] {
        retryScheduled_ = false;
        deliverPending();
    });
}

} // namespace vk2l
