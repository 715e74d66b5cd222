#pragma once

#include <QList>
#include <functional>

// Host operations that arrive before an object's window exists, kept in
// order and run once the window is created.
class PendingOperations
{
public:
    // Keeps operation when there is no window yet; TRUE when it was kept.
    bool KeepUnless(bool windowExists, std::function<void()> operation)
    {
        if (windowExists)
            return false;
        operations_.append(std::move(operation));
        return true;
    }
    void RunAll()
    {
        const QList<std::function<void()>> operations = std::exchange(operations_, {});
        for (const auto& operation : operations)
            operation();
    }

private:
    QList<std::function<void()>> operations_;
};
