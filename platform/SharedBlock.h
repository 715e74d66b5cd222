#pragma once

#include <QByteArray>
#include <functional>

// A named block of memory shared by the processes of one user, under a named
// lock. The names carry the user id and the objects are owner-only (0600).
// The lock is an advisory file lock, so a process that dies while it holds it
// releases it. The block is initialised exactly once, under the lock, by the
// first process to attach while no other process has it attached; the last
// process to leave removes the named objects.
class SharedBlock
{
public:
    SharedBlock();
    ~SharedBlock();
    SharedBlock(const SharedBlock&) = delete;
    SharedBlock& operator=(const SharedBlock&) = delete;

    using Initialiser = std::function<void(char* data, int size)>;

    // Attaches the block of the given name and size, creating it when no
    // process has it; initialise runs under the lock on the zero-filled block
    // only in the process that created it. False when any step failed.
    bool open(const QByteArray& name, const QByteArray& lockName, int size,
              const Initialiser& initialise = {});
    bool isOpen() const { return m_data != nullptr; }
    // This process created (and initialised) the block.
    bool created() const { return m_created; }
    int size() const { return m_size; }

    char* data() { return m_data; }
    const char* data() const { return m_data; }

    // The lock: lock() waits without a time-out; tryLock() does not wait.
    void lock();
    bool tryLock();
    void unlock();

    // Holds the lock for one scope.
    class Locker
    {
    public:
        explicit Locker(SharedBlock& block) : m_block(block) { m_block.lock(); }
        ~Locker() { m_block.unlock(); }
        Locker(const Locker&) = delete;
        Locker& operator=(const Locker&) = delete;

    private:
        SharedBlock& m_block;
    };

    // The per-user object name for a system-wide name, e.g. "torvmutex.1000"
    // ("torvmutex.SCOPE.1000" with $BRINDLEPAX_SHARED_SCOPE set).
    static QByteArray userName(const QByteArray& name);

private:
    void close();
    // Opens the three objects and takes the lock; false when the lock taken
    // is no longer the named one (its last user removed it meanwhile).
    bool openLocked();
    QByteArray m_memoryName;
    QByteArray m_lockName;

    char* m_data = nullptr;
    int m_size = 0;
    int m_memoryFd = -1;
    int m_lockFd = -1;
    int m_usersFd = -1;
    bool m_created = false;
};
