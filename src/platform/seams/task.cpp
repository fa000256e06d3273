/*
 * Runs work while keeping its latest counts in snapshot_ and passing them to view_ at a limited
 * rate. Each report calls checkpoint() before it changes anything, and run() turns the
 * TaskCancelled this may raise into a result; other exceptions go on to the caller.
 */
#include "platform/seams/task.h"

namespace vk2l {

namespace {

// Bytes in the unit that suits the larger figure of a count.
std::string inUnit(std::uint64_t bytes, std::uint64_t scale)
{
    constexpr std::uint64_t mebibyte = 1 << 20;
    // scale picks one unit for both figures of a pair, and the division rounds down: 512 KiB of 3
    // MiB reads "0 of 3 MiB".
    return scale >= mebibyte ? std::to_string(bytes / mebibyte) : std::to_string(bytes / 1024);
}

const char* unitFor(std::uint64_t scale) { return scale >= (1 << 20) ? " MiB" : " KiB"; }

} // namespace

std::string countText(const ProgressSnapshot& snapshot)
{
    std::string text = std::to_string(snapshot.done);
    if (snapshot.total != 0)
        text += " of " + std::to_string(snapshot.total);
    if (snapshot.bytesTotal != 0) {
        text += ", " + inUnit(snapshot.bytesDone, snapshot.bytesTotal) + " of "
              + inUnit(snapshot.bytesTotal, snapshot.bytesTotal) + unitFor(snapshot.bytesTotal);
    } else if (snapshot.bytesDone != 0) {
        text += ", " + inUnit(snapshot.bytesDone, snapshot.bytesDone) + unitFor(snapshot.bytesDone);
    }
    return text;
}

TaskEnd Task::run(const std::function<void(Progress&)>& work)
{
    try {
        work(*this);
    } catch (const TaskCancelled&) {
        return TaskEnd::Cancelled;
    }
    // The work can return normally despite a requested stop, for instance when no checkpoint came
    // after the request.
    return stopRequested() ? TaskEnd::FinishedAfterCancel : TaskEnd::Finished;
}

void Task::stage(const std::string& what, std::uint64_t total)
{
    checkpoint();
    // The zeros also clear the byte counts, so those of the part before do not show under the new
    // one.
    snapshot_ = {what, 0, total, 0, 0};
    showWhenDue(true);
}

void Task::advance(std::uint64_t done)
{
    checkpoint();
    snapshot_.done = done;
    // The end of a part is shown at once: a count that stops short of its total looks stuck.
    showWhenDue(snapshot_.total != 0 && done == snapshot_.total);
}

void Task::bytes(std::uint64_t done, std::uint64_t total)
{
    checkpoint();
    snapshot_.bytesDone = done;
    snapshot_.bytesTotal = total;
    showWhenDue(false);
}

void Task::showWhenDue(bool now)
{
    if (view_ == nullptr)
        return;
    const auto time = std::chrono::steady_clock::now();
    // A report skipped here is not lost: snapshot_ already holds its counts, and the next one
    // shown carries the newest.
    if (!now && time - lastShown_ < showEvery)
        return;
    lastShown_ = time;
    view_->show(snapshot_);
}

} // namespace vk2l
