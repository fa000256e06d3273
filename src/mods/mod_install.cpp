/*
 * Installs a mod's archive by unpacking it into a temporary install folder and then moving the
 * finished content to its place in the mod folder. Installer::run() passes each entry through
 * checked(), which feeds the layout; decideName() then settles the choice of top folder, the name
 * and any mod in the way, and place() reads those results. An ordinary archive is read twice, so
 * that it is judged before anything is written, while a compressed stream is judged as it unpacks.
 * Any early end is thrown as a Stop that carries the outcome, and installModArchive turns it and
 * the other errors into a returned InstallOutcome.
 */
#include "mods/mod_install.h"

#include "mods/archive_reader.h"
#include "mods/install_folder.h"
#include "mods/install_layout.h"
#include "platform/errors/launcher_error.h"
#include "platform/fs/case_index.h"
#include "platform/fs/target_folder.h"
#include "platform/paths/launcher_path.h"
#include "platform/paths/native_path.h"
#include "platform/text/folded_hash.h"
#include "platform/text/utf8_text.h"

#include <algorithm>
#include <unordered_set>

namespace vk2l {

namespace fs = std::filesystem;

namespace {

// How often a long entry asks whether to stop.
constexpr std::uint64_t stopCheckBytes = 8 << 20;

// Carries a finished outcome out of nested calls. The catch for LauncherError in run() does not
// take it, so it reaches installModArchive unchanged, and the unwinding destroys the install
// folder object on the way.
struct Stop {
    InstallOutcome outcome;
};

[[noreturn]] void stop(InstallOutcome outcome) { throw Stop{std::move(outcome)}; }

[[noreturn]] void refuse(const std::string& entry, std::string reason)
{
    InstallOutcome outcome;
    outcome.status = InstallStatus::Refused;
    // The name comes from the archive and may hold control characters, which are escaped before it
    // is shown. It is empty when the archive as a whole is refused.
    outcome.entry = escapedControls(entry);
    outcome.reason = std::move(reason);
    stop(std::move(outcome));
}

// Both numbers are bytes. After a first pass, needed is the total for the whole archive; during
// unpacking it is only the amount reached so far.
[[noreturn]] void noRoom(std::uint64_t needed, std::uint64_t available)
{
    InstallOutcome outcome;
    outcome.status = InstallStatus::NoRoom;
    outcome.needed = needed;
    outcome.available = available;
    stop(std::move(outcome));
}

// Serves one install: layout_ and written_ only grow, so run() must be called once per object. It
// keeps references to its three arguments, which have to outlive it.
class Installer {
public:
    Installer(const ModInstall& install, Progress& progress, const std::function<bool()>& stopRequested)
        : install_(install), progress_(progress), stopRequested_(stopRequested),
          layout_(modNameFromArchive(install.archive), install.gameEntryNames),
          available_(freeSpaceBelow(install.modDir)), blockSize_(blockSizeBelow(install.modDir))
    {
    }

    InstallOutcome run()
    {
        archiveSize_ = fs::file_size(install_.archive);
        const std::string what = "Installing " + pathText(install_.archive.filename());
        progress_.stage(what, 0);
        auto reader = std::make_unique<ArchiveReader>(install_.archive);
        bool more = reader->next();
        // Listing a compressed stream first would mean decompressing it twice, so it gets a single
        // pass. An archive without any entry counts as checked first and ends in decideName(),
        // which refuses it for holding no files.
        const bool checkedFirst = !(more && reader->isCompressedStream());
        std::uint64_t entries = 0;
        if (checkedFirst) {
            std::uint64_t needed = 0;
            for (; more; more = reader->next()) {
                checkStop();
                const ArchiveReader::Entry& entry = checked(reader->entry());
                // An entry that gives no size adds 0 here; account() still holds it to the free
                // space while it is written.
                needed += onDisk(entry.size.value_or(0));
                ++entries;
            }
            // Comes before the test for room, so a bad name or a mod already there is reported
            // first.
            decideName();
            if (needed > available_)
                noRoom(needed, available_);
            // The first pass has used up the reader, so unpacking starts again with a new one at
            // the first entry.
            reader = std::make_unique<ArchiveReader>(install_.archive);
            more = reader->next();
        }

        // Counted in entries and in the archive's bytes, as the launch counts its files and bytes.
        progress_.stage(what, entries);
        // Declared outside the try, because the catch needs its path and place() still has to move
        // the content out of it.
        InstallFolder folder(install_.modDir);
        try {
            {
                // The inner scope ends the target's life before place() moves the folder it works
                // in.
                TargetFolder target(folder.path());
                std::uint64_t done = 0;
                for (; more; more = reader->next()) {
                    checkStop();
                    // The second pass must not call checked() again: that would add each entry to
                    // layout_ twice and double the file count.
                    const ArchiveReader::Entry& entry = checkedFirst ? reader->entry() : checked(reader->entry());
                    // Turns down an entry that cannot fit before writing it. With 10000 bytes
                    // free, 8000 written and blocks of 4096, an entry of 1000 bytes makes 12096
                    // and stops the install.
                    if (!checkedFirst && written_ + onDisk(entry.size.value_or(0)) > available_)
                        noRoom(written_ + onDisk(entry.size.value_or(0)), available_);
                    // Folder entries are checked but not unpacked, so a folder without files in it
                    // is not part of the installed mod.
                    if (entry.kind == ArchiveEntryKind::File)
                        unpack(*reader, target);
                    progress_.advance(++done);
                    progress_.bytes(reader->bytesRead(), archiveSize_);
                }
            }
            // For a single pass the layout is complete only now. A refusal here still leaves the
            // mod folder as it was, since nothing has been put in place.
            if (!checkedFirst)
                decideName();
        } catch (const LauncherError& failed) {
            // The player never sees the hidden install folder: a file that failed there is named
            // where it would have been in the mod.
            std::string text = failed.what();
            const std::string hidden = pathText(folder.path());
            const std::string shown = pathText(install_.modDir / pathFromText(folderName_.empty() ? name_ : folderName_));
            // Goes on after the inserted text, so a shown path that itself contained the hidden
            // one could not keep the loop running.
            for (std::size_t at = 0; (at = text.find(hidden, at)) != std::string::npos; at += shown.size())
                text.replace(at, hidden.size(), shown);
            throw LauncherError(text, failed.cause());
        }

        fs::path content = folder.path();
        // Dropping a wrapper means moving the folder inside it instead of the install folder's
        // whole content.
        if (const std::optional<std::string> wrapper = layout_.wrapper(keep_))
            content /= spelledInFolder(folder.path(), *wrapper);
        return place(content);
    }

private:
    const ArchiveReader::Entry& checked(const ArchiveReader::Entry& entry)
    {
        // One refused entry ends the whole install; it is not skipped. The entry joins layout_
        // only after the last test, so the layout holds accepted entries alone.
        if (const std::optional<std::string> why = entryRefusal(entry.name, entry.kind))
            refuse(entry.name, *why);
        if (entry.undecodable)
            refuse(entry.name, "a name that is text neither in UTF-8 nor in the character set the archive gives");
        if (entry.encrypted)
            refuse(entry.name, "protected by a password");
        layout_.add(entry.name, entry.kind);
        return entry;
    }

    // Rounds up to whole blocks, as a file takes them on disk: with blocks of 4096, 1 byte counts
    // as 4096, 4097 as 8192 and 0 as 0. The block size must not be zero.
    std::uint64_t onDisk(std::uint64_t size) const { return (size + blockSize_ - 1) / blockSize_ * blockSize_; }

    void checkStop()
    {
        // The function may be empty, and calling an empty std::function throws, so it is tested
        // first. Either source is enough to stop.
        if ((stopRequested_ && stopRequested_()) || progress_.stopRequested()) {
            InstallOutcome outcome;
            outcome.status = InstallStatus::Cancelled;
            outcome.name = name_;
            stop(std::move(outcome));
        }
    }

    // The name, and whether a mod of that name is in the way; before anything is written when the
    // entries were checked first.
    void decideName()
    {
        // An archive of folders only is refused as well, because only files are counted.
        if (layout_.fileCount() == 0)
            refuse({}, "the archive holds no files");
        // A choice made in advance wins, and the player is then not asked. If keep_ stays empty,
        // the layout's own rule decides.
        keep_ = install_.keepTopFolder;
        if (!keep_ && layout_.rule() == TopFolderRule::Ask) {
            if (install_.askKeepTopFolder) {
                // The dereference holds because rule() gives Ask only when there is a single top
                // folder.
                keep_ = install_.askKeepTopFolder(*layout_.topFolder());
            } else {
                // With nobody to ask, the folder is kept, and undecided_ lets the outcome tell the
                // player that this was not settled.
                keep_ = true;
                undecided_ = true;
            }
        }
        // A tag in the given name is removed because folderName_ adds its own: "[VK2L]Sky" and
        // "Sky" both end as "[VK2L]Sky".
        name_ = install_.name.empty() ? layout_.modName(keep_) : untaggedName(install_.name);
        // installModArchive has tested only a name given by the caller; one taken from the wrapper
        // or the archive is first tested here.
        if (!isModName(name_)) {
            InstallOutcome outcome;
            outcome.status = InstallStatus::BadName;
            outcome.name = name_;
            stop(std::move(outcome));
        }
        folderName_ = std::string(modTag) + name_;
        // The 1 is for the separator: a mod folder path of 40 bytes and a longest entry of 10 make
        // 51. The final folder is measured, not the install folder.
        const std::size_t pathBytes = pathText(install_.modDir / pathFromText(folderName_)).size() + 1
                                    + layout_.longestPath(keep_);
        if (pathBytes > longestOpenablePath())
            refuse(layout_.longestEntry(), "a path of " + std::to_string(pathBytes) + " bytes in the mod folder, longer than the "
                                               + std::to_string(longestOpenablePath()) + " that the system lets the launcher open");
        // A folder whose name differs only in case is the same folder to the game's file system,
        // and would show as a second mod of the same name; so would an untagged folder of the name.
        const CaseIndex existing = CaseIndex::read(install_.modDir);
        // The tagged folder is looked for first, and the untagged one only if that is absent.
        // existing_ keeps the spelling found on disk, which place() needs to reach the folder.
        if (const std::string* there = existing.find(folderName_))
            existing_ = *there;
        else if (const std::string* untagged = existing.find(name_))
            existing_ = *untagged;
        if (existing_ && !install_.replace)
            exists();
    }

    [[noreturn]] void exists() const
    {
        InstallOutcome outcome;
        outcome.status = InstallStatus::Exists;
        outcome.name = name_;
        outcome.folder = install_.modDir / pathFromText(existing_ ? *existing_ : folderName_);
        stop(std::move(outcome));
    }

    void unpack(ArchiveReader& reader, TargetFolder& target)
    {
        const ArchiveReader::Entry& entry = reader.entry();
        // account() reads the archive's progress through this pointer, so it has to be set before
        // the first write.
        reading_ = &reader;
        FileStream out = target.create(LauncherPath(entry.name));
        std::uint64_t position = 0;
        std::uint64_t sinceCheck = 0;
        const auto fill = [&](std::uint64_t upTo) {
            static const std::string zeros(1 << 16, '\0');
            // Does nothing when upTo is not beyond position. A gap of 100000 bytes is written as
            // 65536 and then 34464 zeros, and each piece goes through account(), so holes count
            // against the free space too.
            while (position < upTo) {
                const std::size_t piece = static_cast<std::size_t>(std::min<std::uint64_t>(zeros.size(), upTo - position));
                out.write(zeros.data(), piece);
                account(entry, position += piece, piece, sinceCheck);
            }
        };
        const void* data = nullptr;
        std::size_t size = 0;
        std::uint64_t offset = 0;
        while (reader.readBlock(data, size, offset)) {
            fill(offset); // a hole of a sparse entry
            out.write(data, size);
            account(entry, position += size, size, sinceCheck);
        }
        // A sparse entry may end in a hole, for which no block arrives: with 1000 bytes in the
        // header and data up to 600, 400 zeros are added.
        if (entry.size)
            fill(*entry.size);
        out.close();
    }

    // Keeps an entry to its header's size and the whole install to the free space, and asks
    // whether to stop now and then.
    void account(const ArchiveReader::Entry& entry, std::uint64_t position, std::uint64_t added, std::uint64_t& sinceCheck)
    {
        // An entry without a size in its header has no limit of its own, only that of the free
        // space below.
        if (entry.size && position > *entry.size)
            refuse(entry.name, "it holds more than its header says");
        written_ += added;
        if (written_ > available_)
            noRoom(written_, available_);
        sinceCheck += added;
        // Counts within one entry, so a file under 8 MiB does not get here; the loop in run() asks
        // between entries.
        if (sinceCheck >= stopCheckBytes) {
            sinceCheck = 0;
            checkStop();
            progress_.bytes(reading_->bytesRead(), archiveSize_);
        }
    }

    // The wrapper folder as it was made, which the first entry below it spelled.
    static std::string spelledInFolder(const fs::path& folder, const std::string& name)
    {
        // The layout's spelling may come from a folder entry, which unpacks nothing. If "Blue/" is
        // listed before "BLUE/x", the folder on disk is "BLUE", and a file system that respects
        // case would not find "Blue".
        const CaseIndex names = CaseIndex::read(folder);
        const std::string* made = names.find(name);
        return made != nullptr ? *made : name;
    }

    InstallOutcome place(const fs::path& content)
    {
        InstallOutcome outcome;
        outcome.status = InstallStatus::Installed;
        outcome.name = name_;
        outcome.folder = install_.modDir / pathFromText(folderName_);
        outcome.fileCount = layout_.fileCount();
        outcome.replacingFiles = layout_.replacingFiles(keep_);
        // Lets a count of 0 replaced files be told apart from a count that could not be made.
        outcome.gameNamesKnown = install_.gameEntryNames.has_value();
        outcome.topFolders = layout_.installedTopNames(keep_);
        if (const std::optional<std::string> top = layout_.topFolder()) {
            outcome.topFolder = *top;
            outcome.topFolderDropped = layout_.wrapper(keep_).has_value();
        }
        outcome.topFolderUndecided = undecided_;
        // No mod was in the way when decideName() looked. If the name has been taken since,
        // existing_ is set so that exists() reports that folder.
        if (!existing_) {
            if (!placeFolder(content, outcome.folder, false)) {
                existing_ = folderName_; // made meanwhile by someone else
                exists();
            }
            return outcome;
        }
        // The old folder moves into the install folder, which removes it on the way out.
        const fs::path old = install_.modDir / pathFromText(*existing_);
        // The new content first takes the old folder's exact name. If that was "Sky" or
        // "[vk2l]sky", a second move gives it the tagged spelling; should that fail, the mod stays
        // installed under the old name, and the outcome says so.
        if (!placeFolder(content, old, true)) {
            // Gone meanwhile: simply put in place, unless another took the name.
            if (!placeFolder(content, outcome.folder, false))
                exists();
        } else if (*existing_ != folderName_ && !placeFolder(old, outcome.folder, false))
            outcome.folder = old; // kept the old spelling rather than clash
        outcome.replaced = true;
        return outcome;
    }

    const ModInstall& install_;
    Progress& progress_;
    const std::function<bool()>& stopRequested_;
    ArchiveLayout layout_;
    // Measured once, when the installer is made; written_ is compared with this number and not
    // with a fresh reading.
    std::uint64_t available_;
    std::uint64_t blockSize_;
    std::uint64_t archiveSize_ = 0;
    // Bytes written over all entries so far, zeros for holes included and not rounded up to
    // blocks.
    std::uint64_t written_ = 0;
    std::string name_;
    std::string folderName_;
    // Empty when no mod of that name is in the way; this is what place() chooses its path by.
    std::optional<std::string> existing_;
    // Handed to each layout_ call that takes a choice, so that name, counts and dropped folder
    // agree.
    std::optional<bool> keep_;
    bool undecided_ = false;
    // Not owned: points to the reader that run() holds.
    const ArchiveReader* reading_ = nullptr;
};

} // namespace

InstallOutcome installModArchive(const ModInstall& install, Progress& progress, const std::function<bool()>& stopRequested)
{
    // A bad name given by the caller is turned down before the archive or the mod folder is
    // touched.
    if (!install.name.empty() && !isModName(untaggedName(install.name))) {
        InstallOutcome outcome;
        outcome.status = InstallStatus::BadName;
        outcome.name = untaggedName(install.name);
        return outcome;
    }
    // Comes before the Installer is made, because its constructor measures the free space, and
    // what leftovers took up should count as free by then.
    removeStaleInstallFolders(install.modDir);
    try {
        // Made inside the try, so an error while measuring the disk also becomes an outcome.
        Installer installer(install, progress, stopRequested);
        return installer.run();
    } catch (Stop& stopped) {
        // Caught by non-const reference so that the outcome can be moved out of the exception.
        return std::move(stopped.outcome);
    } catch (const TaskCancelled&) {
        // A task's stop, taken at one of its progress's steps: the install folder went with it.
        InstallOutcome outcome;
        outcome.status = InstallStatus::Cancelled;
        // The installer and the name it settled on are gone by now, so the name is given as the
        // caller wrote it, which may be empty.
        outcome.name = install.name;
        return outcome;
    } catch (const ArchiveReadError& damaged) {
        InstallOutcome outcome;
        outcome.status = InstallStatus::Unreadable;
        outcome.reason = damaged.what();
        return outcome;
    } catch (const LauncherError& failed) {
        InstallOutcome outcome;
        outcome.status = InstallStatus::Failed;
        outcome.reason = failed.what();
        return outcome;
    } catch (const fs::filesystem_error& failed) {
        InstallOutcome outcome;
        outcome.status = InstallStatus::Failed;
        // The file system's own exception is worded like the launcher's errors, with the path it
        // names and the system's reason.
        outcome.reason = fileErrorText("Cannot open file", failed.path1(), systemErrorText(failed.code()));
        return outcome;
    }
}

std::vector<std::string> topLevelNames(const std::vector<std::string>& entryNames)
{
    // Compares without letter case and keeps the first spelling in the order given: "data/a",
    // "Data/b" and "x.txt" give "data" and "x.txt". ArchiveLayout's constructor gathers the game's
    // top names by the same steps, so the two should change together.
    std::unordered_set<std::string, FoldedHash, FoldedEqual> seen;
    std::vector<std::string> tops;
    for (const std::string& name : entryNames) {
        const LauncherPath path(name);
        const std::vector<std::string_view> parts = path.components();
        if (!parts.empty() && seen.emplace(parts.front()).second)
            tops.emplace_back(parts.front());
    }
    return tops;
}

} // namespace vk2l
