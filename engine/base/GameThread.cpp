/*
 * Carries closures from the threads that post them to the one that drains them, through a
 * mutex-guarded queue.
 */
#include "engine/base/GameThread.h"

#include <deque>
#include <mutex>

namespace engine {
namespace {

std::mutex& queueMutex() {
    static std::mutex mutex;
    return mutex;
}

std::deque<std::function<void()>>& queue() {
    static std::deque<std::function<void()>> tasks;
    return tasks;
}

}  // namespace

void GameThread::post(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(queueMutex());
    queue().push_back(std::move(task));
}

void GameThread::drain() {
    std::deque<std::function<void()>> ready;
    {
        std::lock_guard<std::mutex> lock(queueMutex());
        // Taking the whole queue lets tasks run with the mutex free, so a task may post again
        // without deadlocking; what it posts lands in the emptied queue.
        ready.swap(queue());
    }
    for (auto& task : ready) task();
}

size_t GameThread::pending() {
    std::lock_guard<std::mutex> lock(queueMutex());
    return queue().size();
}

void GameThread::discardAll() {
    std::lock_guard<std::mutex> lock(queueMutex());
    queue().clear();
}

}  // namespace engine
