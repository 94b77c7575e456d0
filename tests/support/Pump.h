#pragma once
// Runs engine frames until a condition holds or a real-time deadline passes.
// For tests whose answers come from worker threads (HTTP, task pool, loader):
// the workers post to the engine thread and each frame runs what they posted.

#include <chrono>
#include <thread>

#include "engine/Director.h"

template <class Pred>
bool pumpUntil(Pred pred, double seconds = 20)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        engine::Director::getInstance()->stepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
