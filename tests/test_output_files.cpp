// Output files written whole or not at all, the WAV written as the sound comes, and the mixer
// that lays the tunes on one track as they come.
#include "platform/output_files/output_file.h"
#include "platform/output_files/output_group.h"
#include "platform/render/sound_mixer.h"
#include "platform/render/wav_writer.h"
#include "services/backend.h"
#include "tests/support_files.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// Drives the output file, output group, WAV stream and sound mixer code through real files in a
// scratch folder and checks both the bytes and the folder's listing, so that a forgotten temporary
// file fails a test as surely as wrong content. An output file goes through open, write and
// commit. Within a group, commit only completes it, and put_in_place then moves the group's files
// to their names. The group tests pass in their own move functions, steered by the globals beside
// them, to bring about refused moves, interference and signals; those globals outlive a test and
// must be set or reset around each use. The WAV tests write through an output file, while the
// mixer tests need no file at all.
class OutputFiles : public FolderTest {
  protected:
    std::vector<std::string> names() const { return folder_names(folder()); }
};

TEST_F(OutputFiles, AFileAppearsOnlyWhenCommitted) {
    // The temporary stream is destroyed at the end of the statement, so the text is on file before
    // the next line looks at it.
    std::ofstream(path("p.png")) << "old";
    chmod(path("p.png").c_str(), 0640);
    std::string error;
    {
        // The inner scope ends the file's life before the folder is listed again, so the final
        // check covers what its destructor leaves behind as well.
        OutputFile file;
        ASSERT_TRUE(file.open(path("p.png"), error)) << error;
        file.write("new", 3);
        EXPECT_EQ(file_text(path("p.png")), "old") << "the old file stands while the new is made";
        EXPECT_EQ(names().size(), 2u) << "the new one under a name of its own in the same folder";
        ASSERT_TRUE(file.commit(error)) << error;
    }
    EXPECT_EQ(file_text(path("p.png")), "new");
    EXPECT_EQ(names(), (std::vector<std::string>{"p.png"}));
    struct stat status {};
    stat(path("p.png").c_str(), &status);
    EXPECT_EQ(status.st_mode & 0777, 0640u) << "the file keeps its permissions";
}

TEST_F(OutputFiles, AFailureOrAnAbandonedFileLeavesTheOldOne) {
    std::ofstream(path("t.txt")) << "old";
    std::string error;
    {
        OutputFile file;
        ASSERT_TRUE(file.open(path("t.txt"), error));
        file.write("half", 4);
        // A failure sticks: the later write and the commit both return false, and commit reports
        // the text given here with the path as opened put before it.
        file.fail("cannot write it: the disc is full");
        EXPECT_FALSE(file.write("more", 4));
        EXPECT_FALSE(file.commit(error));
        EXPECT_EQ(error, path("t.txt") + ": cannot write it: the disc is full");
    }
    {
        // Here nothing has failed; the file merely goes out of scope without a commit, and its
        // destructor has to remove the temporary file.
        OutputFile file;
        ASSERT_TRUE(file.open(path("t.txt"), error));
        file.write("half", 4);
    } // never committed
    EXPECT_EQ(file_text(path("t.txt")), "old");
    EXPECT_EQ(names(), (std::vector<std::string>{"t.txt"}));
}

TEST_F(OutputFiles, ALinkKeepsPointingAtTheNewFile) {
    std::ofstream(path("target.txt")) << "old";
    // The link's text is relative, so it has to be resolved from the folder the link is in, not
    // from the working directory.
    fs::create_symlink("target.txt", path("link.txt"));
    std::string error;
    OutputFile file;
    ASSERT_TRUE(file.open(path("link.txt"), error)) << error;
    file.write("new", 3);
    ASSERT_TRUE(file.commit(error)) << error;
    EXPECT_TRUE(fs::is_symlink(path("link.txt")));
    EXPECT_EQ(file_text(path("target.txt")), "new");
}

TEST_F(OutputFiles, ALinkToAFileNotYetThereLeadsToIt) {
    fs::create_directory(path("sub"));
    fs::create_symlink("made.txt", path("sub/link.txt"));
    // Two links in a row, each relative to its own folder: chain.txt leads to sub/link.txt, and
    // that to made.txt beside it, so sub/made.txt. Resolving the second from the top folder would
    // put made.txt in the wrong place.
    fs::create_symlink("sub/link.txt", path("chain.txt"));
    std::string error;
    OutputFile file;
    ASSERT_TRUE(file.open(path("chain.txt"), error)) << error;
    file.write("new", 3);
    ASSERT_TRUE(file.commit(error)) << error;
    EXPECT_TRUE(fs::is_symlink(path("chain.txt")));
    EXPECT_TRUE(fs::is_symlink(path("sub/link.txt")));
    EXPECT_EQ(file_text(path("sub/made.txt")), "new");
    // Listing sub shows that the new file was made there and that no temporary file stayed beside
    // it.
    EXPECT_EQ(folder_names(path("sub")), (std::vector<std::string>{"link.txt", "made.txt"}));
}

// A path that names one of the program's open descriptors is written through it, at its place:
// a file opened for appending ("TOOL --text /dev/stdout >> log") keeps what it held.
TEST_F(OutputFiles, AnOpenDescriptorsNameIsWrittenThroughIt) {
    fs::create_symlink("/proc/self/fd/" + std::to_string(99), path("link-to-99"));
    // This local hides the fixture's names(), which is why the listing inside the loop calls
    // folder_names directly.
    const std::vector<std::string> names = {"/dev/fd/99", "/proc/self/fd/99",
                                            "/proc/" + std::to_string(getpid()) + "/fd/99",
                                            path("link-to-99")};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // Opening for output truncates, so each pass begins again with just "old\n", whatever the
        // pass before added.
        std::ofstream(path("log.txt")) << "old\n";
        struct stat before {};
        stat(path("log.txt").c_str(), &before);
        const int log = open(path("log.txt").c_str(), O_WRONLY | O_APPEND);
        // Descriptor 99 gets the append mode of the file opened above. Once the first descriptor
        // is closed, 99 is the only one the test holds on the log.
        ASSERT_EQ(dup2(log, 99), 99);
        close(log);
        std::string error;
        {
            OutputFile file;
            ASSERT_TRUE(file.open(name, error)) << error;
            file.write("new\n", 4);
            EXPECT_TRUE(file.commit(error)) << error;
        }
        close(99);
        EXPECT_EQ(file_text(path("log.txt")), "old\nnew\n");
        struct stat after {};
        stat(path("log.txt").c_str(), &after);
        // A rename over the log would give the name another inode, and whoever still held the old
        // descriptor would go on writing to a file without that name.
        EXPECT_EQ(after.st_ino, before.st_ino) << "the file itself is written, not replaced";
        EXPECT_EQ(folder_names(folder()), (std::vector<std::string>{"link-to-99", "log.txt"}));
    }
    // The loop has closed 99 by now, so the same name must be refused at open, with the system's
    // reason for a bad descriptor.
    OutputFile closed;
    std::string error;
    EXPECT_FALSE(closed.open("/dev/fd/99", error));
    EXPECT_EQ(error, "/dev/fd/99: cannot open it: Bad file descriptor");
}

TEST_F(OutputFiles, WhatCannotBeBegunSaysWhy) {
    fs::create_directory(path("sub"));
    struct Case {
        std::string path;
        std::string error;
    };
    fs::create_symlink("none/x.png", path("dangling"));
    // A link to itself: following it can never end, so open has to stop and report the loop
    // instead of hanging.
    fs::create_symlink("loop", path("loop"));
    // Each message names the path as the caller gave it, even where the trouble lies further on,
    // as with the dangling link whose target's folder does not exist.
    const Case cases[] = {
        {path("sub"), path("sub") + ": cannot create it: Is a directory"},
        {path("dangling"), path("dangling") + ": cannot create it: No such file or directory"},
        {path("loop"), path("loop") + ": cannot create it: Too many levels of symbolic links"},
        {path("none/x.png"), path("none/x.png") + ": cannot create it: No such file or directory"},
    };
    for (const Case& test : cases) {
        OutputFile file;
        std::string error;
        EXPECT_FALSE(file.open(test.path, error));
        EXPECT_EQ(error, test.error);
    }
    OutputFile device;
    std::string error;
    ASSERT_TRUE(device.open("/dev/null", error)) << "a device is written as it stands";
    device.write("x", 1);
    EXPECT_TRUE(device.commit(error)) << error;
    // Replacing by rename would turn /dev/null into a plain file for the whole system when run by
    // the superuser; it must still be a character device afterwards.
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// The files of a group wait under their temporary names until all are complete, and then appear
// together; given up, none appears and each file there before stays.
TEST_F(OutputFiles, AGroupPutsItsFilesInPlaceTogetherOrNone) {
    for (const bool one_fails : {false, true}) {
        SCOPED_TRACE(one_fails ? "one fails" : "all complete");
        fs::remove_all(folder());
        fs::create_directories(folder());
        std::ofstream(path("a.png")) << "old";
        std::string error;
        // Declared before its files, the group is destroyed after them, since locals go in reverse
        // order.
        OutputGroup group;
        OutputFile first;
        OutputFile second;
        OutputFile device;
        ASSERT_TRUE(first.open(path("a.png"), error, &group)) << error;
        ASSERT_TRUE(second.open(path("b.txt"), error, &group)) << error;
        ASSERT_TRUE(device.open("/dev/null", error, &group)) << error;
        // A direct file has no temporary name: its bytes go straight to the target, so the group
        // can neither hold them back nor undo them.
        EXPECT_TRUE(device.direct());
        device.write("x", 1);
        first.write("new", 3);
        // Only the first file is committed at this point, which lets the next checks tell
        // "complete" from "in place".
        ASSERT_TRUE(first.commit(error)) << error;
        EXPECT_EQ(file_text(path("a.png")), "old") << "complete, but not yet in place";
        EXPECT_EQ(names().size(), 3u) << "a.png and the two temporary files";
        second.write("text", 4);
        if (one_fails) {
            second.fail("cannot write it: the disc is full");
            EXPECT_FALSE(second.commit(error));
            EXPECT_EQ(error, path("b.txt") + ": cannot write it: the disc is full");
            // The result lists what the error has not already told: a.png was complete but never
            // placed, and the device was written to but not committed. b.txt is in neither list,
            // as its own failure was reported by commit.
            const OutputGroup::Left left = group.give_up();
            EXPECT_EQ(left.not_written, std::vector<std::string>{path("a.png")});
            EXPECT_EQ(left.incomplete, std::vector<std::string>{"/dev/null"})
                << "begun as it stands, never completed";
            EXPECT_EQ(file_text(path("a.png")), "old");
            EXPECT_EQ(names(), (std::vector<std::string>{"a.png"}));
        } else {
            ASSERT_TRUE(second.commit(error)) << error;
            ASSERT_TRUE(device.commit(error)) << error;
            // Even with every file of the group committed, a new name does not exist until
            // put_in_place.
            EXPECT_FALSE(fs::exists(path("b.txt")));
            ASSERT_TRUE(group.put_in_place(error)) << error;
            EXPECT_EQ(file_text(path("a.png")), "new");
            EXPECT_EQ(file_text(path("b.txt")), "text");
            EXPECT_EQ(names(), (std::vector<std::string>{"a.png", "b.txt"}));
            // After a successful put_in_place the group has nothing left to give up, so calling
            // this is harmless and both lists come back empty.
            const OutputGroup::Left left = group.give_up();
            EXPECT_TRUE(left.not_written.empty() && left.incomplete.empty());
        }
    }
}

// A group given up by its end, without a word, removes what waits in it too.
TEST_F(OutputFiles, AGroupNotPutInPlaceLeavesNoTemporaryFile) {
    std::string error;
    {
        OutputGroup group;
        OutputFile file;
        ASSERT_TRUE(file.open(path("a.png"), error, &group)) << error;
        file.write("new", 3);
        ASSERT_TRUE(file.commit(error)) << error;
        // The folder began empty, so the one name is the temporary file: commit has completed it
        // without giving it its final name.
        EXPECT_EQ(names().size(), 1u);
    }
    EXPECT_TRUE(names().empty());
}

// A replaced file keeps its mode and, where the user may give it that, its owner, as a plain
// write leaves them.
TEST_F(OutputFiles, AReplacedFileKeepsItsOwnerAndMode) {
    std::ofstream(path("t.txt")) << "old";
    // Readable but writable by nobody. A rename needs write permission only on the folder, so it
    // would succeed regardless; open must therefore check the old file's own permission.
    chmod(path("t.txt").c_str(), 0404);
    const bool superuser = geteuid() == 0;
    if (superuser) {
        // An owner other than the one running the test, so that a new file which simply kept its
        // maker's owner would be noticed. Only the superuser can set this up.
        ASSERT_EQ(chown(path("t.txt").c_str(), 65534, 65534), 0);
    }
    struct stat before {};
    stat(path("t.txt").c_str(), &before);
    std::string error;
    OutputFile file;
    // The owner may not write it, but the superuser may, as a plain write would.
    ASSERT_EQ(file.open(path("t.txt"), error), superuser) << error;
    if (!superuser) {
        EXPECT_EQ(error, path("t.txt") + ": cannot replace it: Permission denied");
        return;
    }
    file.write("new", 3);
    ASSERT_TRUE(file.commit(error)) << error;
    struct stat after {};
    stat(path("t.txt").c_str(), &after);
    EXPECT_EQ(file_text(path("t.txt")), "new");
    // The mask 07777 also takes in the set-user, set-group and sticky bits, so none of them may
    // appear on the new file.
    EXPECT_EQ(after.st_mode & 07777, 0404u);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
}

// A move that fails at the given call, counted from 1, as a refused rename would; the others are
// the system's own. A stopping signal may be sent at the first.
int failing_move_at = 0;
int undo_fails_from = 0; // from this call on, every move fails: nothing can be changed back
// Calls to test_move since the last reset. The two settings above are compared with it, so it must
// be set to 0 before each group is put in place.
int moves_made = 0;
bool signal_at_first_move = false;
// The type that a signal handler may write while the program's other code reads it.
volatile std::sig_atomic_t signals_seen = 0;
// The sum of signals_seen as it stood at each move. It stays 0 only if the handler had not run by
// the time of the last move.
int signals_seen_while_moving = 0;

extern "C" void count_signal(int) {
    // Written out because C++20 deprecates ++ on a volatile object.
    signals_seen = signals_seen + 1;
}

// Has the signature the group expects of a move: 0 on success, -1 with errno set on failure. The
// flags are handed on untouched, so the moves not refused behave as the real ones do.
int test_move(const char* from, const char* to, unsigned flags) {
    ++moves_made;
    if (moves_made == 1 && signal_at_first_move) {
        // With the signal unblocked, raise returns only after the handler has run, so the sum
        // below would count it at once. Blocked, the signal stays pending and the count remains 0.
        raise(SIGUSR1);
    }
    signals_seen_while_moving += signals_seen;
    // Counting starts at 1, so a failing_move_at of 0 matches no call; undo_fails_from needs its
    // own test for 0, since every count is at least 0.
    if (moves_made == failing_move_at || (undo_fails_from != 0 && moves_made >= undo_fails_from)) {
        // The group's error text is made from this value: EBUSY reads "Device or resource busy".
        errno = EBUSY;
        return -1;
    }
    return renameat2(AT_FDCWD, from, AT_FDCWD, to, flags);
}

// Putting a group in place is undone when a later file cannot be put in place, whether each
// replaced a file or took a new name; what could not be changed back is named as in place.
TEST_F(OutputFiles, AGroupThatCannotBePutInPlaceWholeIsChangedBack) {
    struct Case {
        const char* what;
        // Also picks the file the error must name: the files are moved in the order they were
        // opened, one move each, so move 3 is c.gif.
        int failing_move;
        int undo_fails_from;
        std::vector<std::string> not_written;
        std::vector<std::string> in_place;
        std::vector<std::string> new_files; // those holding what the group wrote afterwards
    };
    // In the third row a.png and b.txt are moved, c.gif is refused, and both are changed back. The
    // fourth refuses every move from the 4th on as well, so the same two stay in place. The file
    // whose move failed is in no list, because the error names it.
    const Case cases[] = {
        {"the first fails", 1, 0, {"b.txt", "c.gif"}, {}, {}},
        {"a new name is freed again", 2, 0, {"a.png", "c.gif"}, {}, {}},
        {"the last fails", 3, 0, {"a.png", "b.txt"}, {}, {}},
        {"nothing can be changed back", 3, 4, {}, {"a.png", "b.txt"}, {"a.png", "b.txt"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        fs::remove_all(folder());
        fs::create_directories(folder());
        std::ofstream(path("a.png")) << "old";
        std::ofstream(path("c.gif")) << "old";
        failing_move_at = test.failing_move;
        undo_fails_from = test.undo_fails_from;
        moves_made = 0;
        std::string error;
        // The group makes its moves through the function given here.
        OutputGroup group(test_move);
        OutputFile files[3];
        const char* names_written[] = {"a.png", "b.txt", "c.gif"};
        for (int at = 0; at < 3; ++at) {
            ASSERT_TRUE(files[at].open(path(names_written[at]), error, &group)) << error;
            files[at].write("new", 3);
            // Commit must succeed even where the first move is set to fail: the moves belong to
            // put_in_place.
            ASSERT_TRUE(files[at].commit(error)) << error;
        }
        EXPECT_FALSE(group.put_in_place(error));
        EXPECT_EQ(error, path(names_written[test.failing_move - 1]) +
                             ": cannot put it in place: Device or resource busy");
        const OutputGroup::Left left = group.give_up();
        // Takes its list by value, so it can turn the short names into full paths, as the group
        // reports them, without touching the case table.
        auto in_folder = [this](std::vector<std::string> names) {
            for (std::string& name : names) {
                name = path(name);
            }
            return names;
        };
        EXPECT_EQ(left.not_written, in_folder(test.not_written));
        EXPECT_EQ(left.in_place, in_folder(test.in_place));
        // b.txt is left out because in most cases it does not exist at the end; the folder listing
        // below accounts for it.
        for (const char* name : {"a.png", "c.gif"}) {
            const bool renewed = std::find(test.new_files.begin(), test.new_files.end(), name) !=
                                 test.new_files.end();
            EXPECT_EQ(file_text(path(name)), renewed ? "new" : "old") << name;
        }
        const std::vector<std::string> left_in_folder =
            test.in_place.empty() ? std::vector<std::string>{"a.png", "c.gif"}
                                  : std::vector<std::string>{"a.png", "b.txt", "c.gif"};
        EXPECT_EQ(names(), left_in_folder) << "no temporary file is left";
    }
    // Later tests use test_move too and would otherwise inherit the refusals.
    failing_move_at = 0;
    undo_fails_from = 0;
}

// Another program makes or removes the file between the group's look and its move: the first
// move is refused, and the second, the other way, puts the new file in place all the same.
const char* meddled_target = nullptr;
// True makes the target just before the move, false removes it.
bool meddle_makes = false;

// Interferes once only: the pointer is cleared after the first call, so the group's second attempt
// meets an undisturbed folder.
int meddling_move(const char* from, const char* to, unsigned flags) {
    if (meddled_target != nullptr) {
        if (meddle_makes) {
            // The stream is closed at the end of this statement, so the other file is complete
            // before the move is tried.
            std::ofstream(meddled_target) << "other";
        } else {
            std::remove(meddled_target);
        }
        meddled_target = nullptr;
    }
    return renameat2(AT_FDCWD, from, AT_FDCWD, to, flags);
}

TEST_F(OutputFiles, AFileMadeOrRemovedMeanwhileIsReplacedAllTheSame) {
    for (const bool was_there : {false, true}) {
        SCOPED_TRACE(was_there ? "removed meanwhile" : "made meanwhile");
        fs::remove_all(folder());
        fs::create_directories(folder());
        if (was_there) {
            std::ofstream(path("a.png")) << "old";
        }
        const std::string target = path("a.png");
        std::string error;
        OutputGroup group(meddling_move);
        OutputFile file;
        ASSERT_TRUE(file.open(target, error, &group)) << error;
        file.write("new", 3);
        ASSERT_TRUE(file.commit(error)) << error;
        // Set only after the commit, so the interference falls within put_in_place. The pointer
        // refers to target's own storage, which lasts to the end of the pass.
        meddled_target = target.c_str();
        meddle_makes = !was_there;
        EXPECT_TRUE(group.put_in_place(error)) << error;
        EXPECT_EQ(meddled_target, nullptr) << "the other program had its turn";
        EXPECT_EQ(file_text(target), "new");
        EXPECT_EQ(names(), std::vector<std::string>{"a.png"}) << "no temporary file is left";
    }
}

// A signal that would stop the program while the group is put in place waits until all are.
TEST_F(OutputFiles, AStoppingSignalWaitsUntilTheGroupIsInPlace) {
    struct sigaction counting {};
    counting.sa_handler = count_signal;
    struct sigaction before {};
    // SIGUSR1 ends a process by default, so the counting handler must be installed before any move
    // raises it; the former action is kept to be restored.
    sigaction(SIGUSR1, &counting, &before);
    signals_seen = 0;
    signals_seen_while_moving = 0;
    moves_made = 0;
    failing_move_at = 0;
    undo_fails_from = 0;
    signal_at_first_move = true;
    std::string error;
    {
        OutputGroup group(test_move);
        OutputFile first;
        OutputFile second;
        ASSERT_TRUE(first.open(path("a.png"), error, &group)) << error;
        ASSERT_TRUE(second.open(path("b.txt"), error, &group)) << error;
        ASSERT_TRUE(first.commit(error) && second.commit(error)) << error;
        EXPECT_TRUE(group.put_in_place(error)) << error;
    }
    // Switched off before the handler is taken away, so that no later move can raise the signal
    // without it.
    signal_at_first_move = false;
    sigaction(SIGUSR1, &before, nullptr);
    EXPECT_EQ(moves_made, 2);
    // Had the signal been let through at the first move, both moves would have seen it and the sum
    // would be 2.
    EXPECT_EQ(signals_seen_while_moving, 0);
    EXPECT_EQ(signals_seen, 1) << "acted on once the files are in place";
    EXPECT_EQ(names(), (std::vector<std::string>{"a.png", "b.txt"}));
}

TEST(SoundMixer, HandsOnWhatIsFinalAsEachTuneArrives) {
    std::vector<std::int16_t> start; // the first samples of the track
    std::uint64_t handed_on = 0;
    std::int16_t last = 0;
    std::size_t largest_piece = 0;
    SoundMixer mixer([&](std::span<const std::int16_t> samples) {
        largest_piece = std::max(largest_piece, samples.size());
        for (std::int16_t sample : samples) {
            // Keeps enough to cover the overlap and the silence after it, without storing the
            // 26,460,000 samples of ten minutes.
            if (start.size() < 2000) {
                start.push_back(sample);
            }
        }
        handed_on += samples.size();
        // Relies on the mixer never handing on an empty piece, as back() on an empty span is
        // undefined.
        last = samples.back();
    });
    const std::vector<std::int16_t> tune(1000, 100);
    mixer.add(0, tune);
    EXPECT_EQ(handed_on, 0u) << "a tune is held while one may still sound over it";
    // At 44,100 samples a second, 10,000 us is sample 441. Whatever lies before the newest tune's
    // start is final, so exactly 441 samples are handed on and the rest is held.
    mixer.add(10'000, std::vector<std::int16_t>(10, 32700)); // 441 samples in: they overlap
    EXPECT_EQ(handed_on, 441u);
    mixer.add(600'000'000, tune); // ten minutes later: the silence is handed on in pieces
    const std::uint64_t ten_minutes = 600 * sound_sample_rate_hz;
    EXPECT_EQ(handed_on, ten_minutes);
    // A long gap must not become one huge buffer: each piece holds at most 16,384 samples.
    EXPECT_LE(largest_piece, 16384u);
    EXPECT_EQ(last, 0);
    // Without this the last tune would stay held, since no later start comes to make it final.
    mixer.finish();
    EXPECT_EQ(handed_on, ten_minutes + 1000);
    EXPECT_EQ(last, 100);
    ASSERT_EQ(start.size(), 2000u);
    EXPECT_EQ(start[440], 100);
    // 100 + 32,700 is 32,800, past the 16-bit limit, so it is held at 32,767 instead of wrapping
    // to a negative value.
    EXPECT_EQ(start[441], 32767); // mixed and held within 16 bits
    // The short tune covers samples 441 to 450; from 451 the first tune sounds alone again, up to
    // sample 999.
    EXPECT_EQ(start[451], 100);
    EXPECT_EQ(start[1000], 0);
}

TEST(SoundMixer, FindsTheSampleOfAnyTimeARunReaches) {
    EXPECT_EQ(sample_at(0), 0u);
    // 11 us is 0.485 samples, just under the half.
    EXPECT_EQ(sample_at(11), 0u);
    EXPECT_EQ(sample_at(12), 1u); // 12 us is 0.53 samples: rounded to the nearest
    EXPECT_EQ(sample_at(1'000'000), 44'100u);
    // A billion seconds and a day: far past 64 bits if multiplied out first.
    const std::int64_t longest_us = 1'000'086'400'000'000 + 999'999;
    // The whole seconds give an exact product, and the remaining 999,999 us come to 44,099.96
    // samples, which round up to 44,100.
    EXPECT_EQ(sample_at(longest_us), std::uint64_t{1'000'086'400} * 44'100 + 44'100);
}

TEST_F(OutputFiles, AWavIsWrittenAsTheSoundComesAndRefusedPastFourGiB) {
    std::string error;
    OutputFile file;
    ASSERT_TRUE(file.open(path("s.wav"), error)) << error;
    WavStream wav(file);
    EXPECT_TRUE(wav.append(std::vector<std::int16_t>{1, -1}));
    EXPECT_TRUE(wav.append(std::vector<std::int16_t>{7}));
    // Finish completes the header and commits the file too: the test makes no commit of its own,
    // yet the file is there to read.
    ASSERT_TRUE(wav.finish(error)) << error;
    const std::string bytes = file_text(path("s.wav"));
    // 44 bytes of header and three samples of two bytes each.
    ASSERT_EQ(bytes.size(), 50u);
    EXPECT_EQ(bytes.substr(40, 4), std::string("\x06\0\0\0", 4)); // the data's size, filled in
    // The size at offset 4 counts all that follows it: 36 bytes of header and 6 of data make 42,
    // or 0x2A. The strings are given a length because they contain zero bytes.
    EXPECT_EQ(bytes.substr(4, 4), std::string("\x2A\0\0\0", 4));
    EXPECT_EQ(bytes.substr(44), std::string("\x01\0\xFF\xFF\x07\0", 6));

    OutputFile long_file;
    ASSERT_TRUE(long_file.open(path("s.wav"), error));
    WavStream long_one(long_file);
    EXPECT_TRUE(long_one.reserve(WavStream::most_data_bytes / 2));
    // The refusal depends on the running total, and it sticks: even a single sample is turned down
    // afterwards, and finish gives the reason.
    EXPECT_FALSE(long_one.reserve(WavStream::most_data_bytes / 2 + 1));
    EXPECT_TRUE(long_one.failed());
    EXPECT_FALSE(long_one.append(std::vector<std::int16_t>{1}));
    EXPECT_FALSE(long_one.finish(error));
    EXPECT_EQ(error, path("s.wav") +
                         ": the sound runs past the 4 GiB that a WAV file can hold (about 13.5 "
                         "hours)");
    EXPECT_EQ(file_text(path("s.wav")).size(), 50u) << "the earlier file stays";
    // long_file is still alive here, so its temporary file must already be gone when finish fails,
    // not only when it is destroyed.
    EXPECT_EQ(names(), (std::vector<std::string>{"s.wav"}));
    // The size at offset 4 is a 32-bit field holding the data's size plus 36, so the data limit
    // must leave room for those 36 bytes.
    EXPECT_LE(36 + WavStream::most_data_bytes, 0xFFFF'FFFFu);
}

// Written through one of the program's descriptors, the WAV begins where that descriptor stands
// and the descriptor ends after it; the sizes are filled in where the header is, and left saying
// "as long as the file" where the file is only added to.
TEST_F(OutputFiles, AWavThroughADescriptorHasItsHeaderWhereItBegins) {
    for (const bool appending : {false, true}) {
        SCOPED_TRACE(appending ? "appending" : "at its place");
        std::ofstream(path("log")) << "log\n";
        const int log = open(path("log").c_str(), O_WRONLY | (appending ? O_APPEND : 0));
        ASSERT_GE(log, 0);
        // Without O_APPEND the descriptor starts at 0 and would overwrite the log, so it is moved
        // past the 4 bytes already there.
        ASSERT_EQ(lseek(log, 0, SEEK_END), 4);
        // A duplicate shares its file position with the original, so log follows whatever is
        // written through 99.
        ASSERT_EQ(dup2(log, 99), 99);
        std::string error;
        OutputFile file;
        ASSERT_TRUE(file.open("/dev/fd/99", error)) << error;
        WavStream wav(file);
        EXPECT_TRUE(wav.append(std::vector<std::int16_t>{1, -1}));
        ASSERT_TRUE(wav.finish(error)) << error;
        close(99);
        // In the pass without appending, this lands at the shared position. Had filling in the
        // sizes left it back in the header, "end\n" would overwrite the sound.
        ASSERT_EQ(write(log, "end\n", 4), 4);
        close(log);
        const std::string bytes = file_text(path("log"));
        ASSERT_EQ(bytes.size(), 4u + 44 + 4 + 4);
        EXPECT_EQ(bytes.substr(0, 4), "log\n");
        EXPECT_EQ(bytes.substr(4, 4), "RIFF");
        // In append mode every write goes to the end of the file, so the header cannot be gone
        // back to, and the largest size stands in it from the start.
        const std::uint64_t data_size = appending ? WavStream::most_data_bytes : 4;
        std::string size_field;
        for (int byte = 0; byte < 4; ++byte) {
            // WAV sizes are stored lowest byte first: a size of 4 becomes the bytes 4, 0, 0, 0.
            size_field += static_cast<char>((data_size >> (8 * byte)) & 0xFF);
        }
        // Offsets within the WAV are shifted by the 4 bytes of log before it.
        EXPECT_EQ(bytes.substr(4 + 40, 4), size_field);
        EXPECT_EQ(bytes.substr(48, 4), std::string("\x01\0\xFF\xFF", 4));
        EXPECT_EQ(bytes.substr(52), "end\n");
    }
}

} // namespace
