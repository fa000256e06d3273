/*
 * Questions and choosers are built as local Qt objects, run modally and turned into plain answers,
 * optional paths or lists. Their public entry points pass a lambda to onWindowThread, so callers
 * on either thread get the result as an ordinary return value. That hop needs a running event loop
 * on the window's thread, which runTask keeps going through untilDone while its worker runs.
 * Closing the window during a task is remembered in closeAfterTask_ and carried out once the
 * worker has been joined.
 */
#include "app/qt_player.h"

#include "app/fitting_message_box.h"
#include "app/text_conversion.h"
#include "views/close_questions.h"
#include "views/window_texts.h"

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QRegularExpression>
#include <QStringList>
#include <QThread>

#include <exception>
#include <thread>

namespace vk2l {

namespace {

// Runs ask on the window's thread, where every widget lives, and waits for its answer.
template <typename Ask>
auto onWindowThread(Ask ask) -> decltype(ask())
{
    // A blocking queued call to the current thread would deadlock, waiting for an event that only
    // this thread could process.
    if (QThread::currentThread() == QCoreApplication::instance()->thread())
        return ask();
    // Capturing ask and answer by reference works because the caller stays blocked until the
    // lambda has run. The answer type must be default constructible.
    decltype(ask()) answer{};
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { answer = ask(); }, Qt::BlockingQueuedConnection);
    return answer;
}

} // namespace

Player::Answer QtPlayer::showMessage(Kind kind, const std::string& text, Buttons buttons)
{
    return onWindowThread([&] { return showBox(kind, text, buttons); });
}

Player::Answer QtPlayer::showMessageWithDetails(Kind kind, const std::string& text, const std::string& details,
                                                Buttons buttons)
{
    return onWindowThread([&] { return showBox(kind, text, buttons, nullptr, &details); });
}

bool QtPlayer::showSuccess(const std::string& text)
{
    // showBox fills silence before the lambda returns, so the flag reaches a waiting worker as the
    // result.
    return onWindowThread([&] {
        bool silence = false;
        showBox(Kind::Information, text, Buttons::Ok, &silence);
        return silence;
    });
}

Player::Answer QtPlayer::showBox(Kind kind, const std::string& text, Buttons buttons, bool* dontShowAgain,
                                 const std::string* details)
{
    static constexpr struct {
        QMessageBox::Icon icon;
        const char* caption;
    } looks[] = {
        {QMessageBox::Warning, "Warning"},
        {QMessageBox::Critical, "Error"},
        {QMessageBox::Information, "Information"},
        {QMessageBox::Question, "Confirm"},
    };
    // The kind's numeric value is the row index, so the rows must follow the order of Kind's
    // enumerators.
    const auto& look = looks[static_cast<int>(kind)];
    // The launcher's texts break lines with CR LF, as Windows boxes do.
    QString shown = toQt(text);
    // The pair goes first: "a\r\nb\rc" becomes "a\nb\nc", while replacing lone CRs first would
    // turn the pair into two line breaks.
    shown.replace("\r\n", "\n").replace('\r', '\n');
    QMessageBox box(look.icon, look.caption, shown, QMessageBox::NoButton, dialogParent());
    if (buttons == Buttons::SaveDiscardCancel) {
        box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Save);
        box.setEscapeButton(QMessageBox::Cancel);
    } else if (buttons != Buttons::Ok) {
        // Every remaining value gets Yes and No. Only YesNoDefaultNo moves Enter to No; Escape
        // means No in either case.
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(buttons == Buttons::YesNoDefaultNo ? QMessageBox::No : QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    if (dontShowAgain != nullptr)
        box.setCheckBox(new QCheckBox(QString::fromUtf8(texts::dontShowAgain), &box));
    // Empty details count as none and get the plain box.
    const int answer = details != nullptr && !details->empty() ? execWithDetails(box, *details) : execFitting(box);
    if (dontShowAgain != nullptr)
        *dontShowAgain = box.checkBox()->isChecked();
    // Save shares Yes and Discard shares No, so callers of a three-button box see Yes, No or
    // Cancel.
    switch (answer) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes:
    case QMessageBox::Save: return Answer::Yes;
    case QMessageBox::No:
    case QMessageBox::Discard: return Answer::No;
    default: return Answer::Cancel;
    }
}

std::optional<std::filesystem::path> QtPlayer::chooseFolder(const std::string& title,
                                                           const std::filesystem::path& startFolder)
{
    return onWindowThread([&]() -> std::optional<std::filesystem::path> {
        const QString folder = QFileDialog::getExistingDirectory(dialogParent(), toQt(title), toQt(startFolder));
        // A cancelled dialog returns an empty string.
        if (folder.isEmpty())
            return std::nullopt;
        return toPath(folder);
    });
}

std::optional<std::filesystem::path> QtPlayer::chooseFile(const std::string& title, const std::string& filter,
                                                         FileDialog dialog)
{
    return onWindowThread([&]() -> std::optional<std::filesystem::path> {
        const QString qtFilter = qtFileFilter(filter);
        if (dialog == FileDialog::Open) {
            const QString file = QFileDialog::getOpenFileName(dialogParent(), toQt(title), {}, qtFilter);
            if (file.isEmpty())
                return std::nullopt;
            return toPath(file);
        }
        // A name typed without an ending takes the filter's, before the dialog asks about
        // overwriting: the question is then about the file that will be written.
        QFileDialog chooser(dialogParent(), toQt(title), {}, qtFilter);
        chooser.setAcceptMode(QFileDialog::AcceptSave);
        // The ending comes from the first pattern only: "Lists (*.vk2l *.txt)" leaves "vk2l
        // *.txt)" after the star and dot, and the cut at the first space gives "vk2l".
        const qsizetype star = qtFilter.indexOf("*.");
        if (star >= 0)
            chooser.setDefaultSuffix(qtFilter.mid(star + 2).section(QRegularExpression("[ ;)]"), 0, 0));
        if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
            return std::nullopt;
        return toPath(chooser.selectedFiles().constFirst());
    });
}

std::vector<std::filesystem::path> QtPlayer::chooseFiles(const std::string& title, const std::string& filter,
                                                         const std::filesystem::path& startFolder)
{
    return onWindowThread([&] {
        std::vector<std::filesystem::path> files;
        for (const QString& file :
             QFileDialog::getOpenFileNames(dialogParent(), toQt(title), toQt(startFolder), qtFileFilter(filter)))
            files.push_back(toPath(file));
        return files;
    });
}

TaskEnd QtPlayer::runTask(const std::string& title, const std::function<void(Progress&)>& work)
{
    Task task;
    // The nested work runs directly on the calling worker, and its end or exception goes straight
    // back to the outer work.
    if (QThread::currentThread() != QCoreApplication::instance()->thread())
        return task.run(work); // a task within a task: its dialog is there already
    // Once the player has agreed to stop, further close requests return without asking again.
    const auto closeAsked = [this, &task] {
        if (closeAfterTask_ || !stopTaskToClose(*closeAsker_))
            return;
        closeAfterTask_ = true;
        task.requestStop();
    };
    // Declared after task, the dialog is destroyed before it, so its callbacks never outlive the
    // task they refer to.
    QtProgress dialog(window_, dialogParent(), toQt(title), [&task] { task.requestStop(); }, progressShowAfter_,
                      closeAsked);
    task.showOn(&dialog);
    TaskEnd end = TaskEnd::Finished;
    std::exception_ptr error;
    QEventLoop untilDone;

    std::thread worker([&] {
        // An exception leaving a thread's function would terminate the program, so it is stored
        // and rethrown on the caller's thread.
        try {
            end = task.run(work);
        } catch (...) {
            error = std::current_exception();
        }
        // Queuing matters when the work ends before exec() starts: the event waits for the loop,
        // whereas a direct quit() would be lost and the loop would never end.
        QMetaObject::invokeMethod(&untilDone, [&untilDone] { untilDone.quit(); }, Qt::QueuedConnection);
    });
    untilDone.exec();
    // After the join, end and error can be read without a lock.
    worker.join();
    // This precedes the rethrow, so a task that fails after the player agreed to close still
    // closes the window.
    if (closeAfterTask_) {
        // Closed as the window is closed when no task runs: what that asks, it asks then.
        closeAfterTask_ = false;
        // The zero timer fires after this function has returned and the dialog's input hold is
        // gone; until then the hold would refuse the close. QPointer covers a window deleted in
        // between.
        QTimer::singleShot(0, window_, [window = QPointer<QWidget>(window_)] {
            if (window)
                window->close();
        });
    }
    if (error)
        std::rethrow_exception(error);
    return end;
}

QWidget* QtPlayer::dialogParent() const
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal != nullptr ? modal : window_;
}

QString qtFileFilter(const std::string& filter)
{
    // Pairs of description and pattern, separated by "|".
    const QStringList parts = toQt(filter).split('|');
    QStringList filters;
    // A description without a pattern is dropped. "Lists|*.vk2l;*.txt|All|*" gives "Lists (*.vk2l
    // *.txt);;All (*)", and an empty filter gives an empty string.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
    return filters.join(";;");
}

} // namespace vk2l
