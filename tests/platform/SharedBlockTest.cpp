/*
 * Opens SharedBlock objects, both in one process and in forked children, and checks what they
 * share: the bytes, the lock and the named objects under /dev/shm. A test first makes names of its
 * own, then opens one or more blocks under them. Forked children report over pipes, one byte for
 * each event, so the parent knows how far they have got. They end by _exit or by a signal, which
 * keeps them from running the destructors of objects copied from the parent.
 */
#include "SharedBlock.h"

#include <QByteArrayList>
#include <QElapsedTimer>
#include <QUuid>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Names of their own for each test, so parallel runs never meet.
struct Names
{
    QByteArray block = "sbtest-" + QUuid::createUuid().toByteArray(QUuid::Id128);
    // Reads block, so it must stay declared after it: members are initialised in the order of
    // their declaration.
    QByteArray lock = block + "-lock";
    // The objects' names: the block, the lock and the lock's users.
    QByteArrayList objects() const
    {
        // The users object takes its suffix after the user name has been applied. With user id
        // 1000 the lock ends in ".1000" and its users object in ".1000.users".
        const QByteArray lockName = SharedBlock::userName(lock);
        return {SharedBlock::userName(block), lockName, lockName + ".users"};
    }
    // Removes what a failed test may leave behind. Unlinking a name that is already gone merely
    // fails, and the result is ignored. The tests declare Names first, so this runs after their
    // blocks have been destroyed.
    ~Names()
    {
        for (const QByteArray& n : objects())
            shm_unlink(("/" + n).constData());
    }
};

// Waits until a byte arrives. End of file and errors both give 0, so 0 cannot serve as a message.
char readByte(int fd)
{
    char c = 0;
    return read(fd, &c, 1) == 1 ? c : 0;
}

// A failed ASSERT returns from this function only; the calling test goes on with the failure
// recorded.
void writeByte(int fd, char c)
{
    ASSERT_EQ(write(fd, &c, 1), 1);
}

} // namespace

TEST(SharedBlock, SecondProcessSeesTheFirstOnesBytesAndDoesNotInitialise)
{
    Names names;
    SharedBlock first;
    int initialised = 0;
    ASSERT_TRUE(first.open(names.block, names.lock, 64, [&](char* d, int) {
        ++initialised;
        std::memcpy(d, "hello", 5);
    }));
    EXPECT_TRUE(first.created());
    SharedBlock second;
    // Counts into the same variable as the first open, so the total stays 1 only if this callback
    // is skipped.
    ASSERT_TRUE(second.open(names.block, names.lock, 64, [&](char*, int) { ++initialised; }));
    EXPECT_FALSE(second.created());
    EXPECT_EQ(initialised, 1);
    EXPECT_EQ(QByteArray(second.data(), 5), "hello");
    // Writing through one object and reading through the other shows that both map the same memory
    // and neither holds a copy.
    second.data()[0] = 'j';
    EXPECT_EQ(first.data()[0], 'j');
}

TEST(SharedBlock, BlockLeftByEndedProcessesStartsZeroed)
{
    Names names;
    {
        // The inner scope ends the only attachment before the names are opened again. The 'x'
        // would show up below if the old memory were reused.
        SharedBlock block;
        ASSERT_TRUE(block.open(names.block, names.lock, 16));
        block.data()[3] = 'x';
    }
    SharedBlock again;
    ASSERT_TRUE(again.open(names.block, names.lock, 16));
    EXPECT_TRUE(again.created());
    EXPECT_EQ(again.data()[3], '\0');
}

TEST(SharedBlock, ObjectsAreOwnerOnlyAndNamedForTheUser)
{
    Names names;
    SharedBlock block;
    ASSERT_TRUE(block.open(names.block, names.lock, 16));
    EXPECT_TRUE(SharedBlock::userName("torvmutex").endsWith("." + QByteArray::number(getuid())));
    struct stat st {};
    const QByteArray path = "/dev/shm/" + SharedBlock::userName(names.block);
    ASSERT_EQ(stat(path.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(SharedBlock, LockIsExclusiveBetweenObjects)
{
    Names names;
    SharedBlock a, b;
    ASSERT_TRUE(a.open(names.block, names.lock, 16));
    ASSERT_TRUE(b.open(names.block, names.lock, 16));
    a.lock();
    // tryLock, because a blocking lock() here would leave the only thread waiting for itself.
    EXPECT_FALSE(b.tryLock());
    a.unlock();
    EXPECT_TRUE(b.tryLock());
    b.unlock();
}

TEST(SharedBlock, LockHeldByAKilledProcessIsReleased)
{
    Names names;
    SharedBlock mine;
    ASSERT_TRUE(mine.open(names.block, names.lock, 16));
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child opens a block of its own instead of using the inherited one, and takes the lock as
    // a separate process.
    if (child == 0) {
        SharedBlock theirs;
        if (!theirs.open(names.block, names.lock, 16))
            _exit(2);
        theirs.lock();
        // Sent only once lock() has returned, so the parent's tryLock below cannot come too early.
        char c = 'L';
        if (write(ready[1], &c, 1) != 1)
            _exit(3);
        for (;;)
            pause();
    }
    EXPECT_EQ(readByte(ready[0]), 'L');
    EXPECT_FALSE(mine.tryLock());
    kill(child, SIGKILL);
    QElapsedTimer clock;
    clock.start();
    bool got = false;
    // kill returns before the child has ended, so the lock is polled every 5 ms for up to one
    // second.
    while (!got && clock.elapsed() < 1000) {
        got = mine.tryLock();
        if (!got)
            usleep(5000);
    }
    EXPECT_TRUE(got);
    if (got)
        mine.unlock();
    int status = 0;
    waitpid(child, &status, 0);
    close(ready[0]);
    close(ready[1]);
}

TEST(SharedBlock, TwoProcessesStartingTogetherInitialiseOnce)
{
    Names names;
    // Both children read from the same go pipe. Each read takes one byte, so every signal has to
    // be written twice.
    int go[2], done[2];
    ASSERT_EQ(pipe(go), 0);
    ASSERT_EQ(pipe(done), 0);
    pid_t children[2];
    for (pid_t& child : children) {
        child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            readByte(go[0]);
            SharedBlock block;
            const bool ok = block.open(names.block, names.lock, 16, [](char* d, int) {
                // Slow initialisation widens the window for a second creator.
                usleep(100000);
                // Adding instead of assigning makes a second initialisation visible: the byte
                // would be 2.
                d[0] = char(d[0] + 1);
            });
            // C means the child created the block, O that it opened an existing one, F that open
            // failed.
            char c = ok ? (block.created() ? 'C' : 'O') : 'F';
            if (write(done[1], &c, 1) != 1)
                _exit(3);
            readByte(go[0]); // stay attached until told
            _exit(0);
        }
    }
    writeByte(go[1], 'g');
    writeByte(go[1], 'g');
    // Either child may answer first, so "CO" and "OC" are both right and the letters are counted
    // instead of compared in order.
    const QByteArray results = QByteArray(1, readByte(done[0])) + readByte(done[0]);
    // Opened while both children are still attached; otherwise the block would have gone with them
    // and the observer would create a new one.
    SharedBlock observer;
    ASSERT_TRUE(observer.open(names.block, names.lock, 16));
    EXPECT_FALSE(observer.created());
    EXPECT_EQ(observer.data()[0], 1);
    writeByte(go[1], 'e');
    writeByte(go[1], 'e');
    for (pid_t child : children)
        waitpid(child, nullptr, 0);
    EXPECT_EQ(results.count('C'), 1) << results.constData();
    EXPECT_EQ(results.count('O'), 1) << results.constData();
    for (int fd : {go[0], go[1], done[0], done[1]})
        close(fd);
}

// The named objects stay while any process is attached and go with the
// last one; a block opened after that starts afresh under the same names.
TEST(SharedBlock, LastProcessToLeaveRemovesTheNamedObjects)
{
    Names names;
    auto present = [&] {
        struct stat st {};
        int count = 0;
        for (const QByteArray& n : names.objects())
            count += stat(("/dev/shm/" + n).constData(), &st) == 0;
        return count;
    };
    // Held by pointer so that reset() can detach it in the middle of the test, while the names are
    // still in use.
    auto first = std::make_unique<SharedBlock>();
    ASSERT_TRUE(first->open(names.block, names.lock, 16));
    first->data()[0] = 'a';
    {
        SharedBlock second;
        ASSERT_TRUE(second.open(names.block, names.lock, 16));
    }
    EXPECT_EQ(present(), 3);
    EXPECT_EQ(first->data()[0], 'a');
    first.reset();
    EXPECT_EQ(present(), 0);

    SharedBlock again;
    ASSERT_TRUE(again.open(names.block, names.lock, 16));
    EXPECT_TRUE(again.created());
    EXPECT_EQ(present(), 3);
}
