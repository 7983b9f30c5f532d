// What the player tests watch: the stream and draw callbacks as the live
// cell's procedures would take them, and a surface's frame sink.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <QImage>
#include <QPainter>

#include "sdk/durodo/DuRodo.h"
#include "sdk/deruvi/CZyObject.h"
#include "sdk/durodo/ZyFrameSink.h"

// Records what the player calls back with, as the live cell's procedures would.
struct Events
{
    std::mutex mutex;
    std::vector<unsigned> codes;
    std::vector<int> errors; // -1: no info object
    std::vector<std::thread::id> threads;
    std::atomic<int> draws{0};
    std::atomic<int> running{0};
    std::function<void()> during;

    static int streamProc(void* context, CZyObject*, unsigned code, void*, void* info)
    {
        auto* self = static_cast<Events*>(context);
        ++self->running;
        {
            std::lock_guard<std::mutex> lock(self->mutex);
            self->codes.push_back(code);
            self->errors.push_back(info ? static_cast<ZyStreamInfo*>(info)->GetErrorCode() : -1);
            self->threads.push_back(std::this_thread::get_id());
        }
        if (self->during)
            self->during();
        --self->running;
        return 0;
    }
    static int drawProc(void* context, CZyObject*, unsigned code, void* frame, void* draw)
    {
        auto* self = static_cast<Events*>(context);
        ++self->running;
        if (code == ZY_DRAW_FRAME && frame && draw) {
            // An overlay paints through the painter it is given.
            static_cast<ZyDrawContext*>(draw)->painter->fillRect(0, 0, 4, 4, Qt::red);
            ++self->draws;
        }
        if (self->during)
            self->during();
        --self->running;
        return 0;
    }
    std::vector<unsigned> codesSeen()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return codes;
    }
    // Events of the code that carried the error (-1: no info object).
    int count(unsigned code, int error)
    {
        std::lock_guard<std::mutex> lock(mutex);
        int n = 0;
        for (size_t i = 0; i < codes.size(); ++i)
            n += codes[i] == code && errors[i] == error;
        return n;
    }
};

// A surface's frame sink.
class Sink : public IZyFrameSink
{
public:
    void OnFrame(const QImage& frame, const ZyFrameInfo& info) override
    {
        ++inside;
        {
            std::lock_guard<std::mutex> lock(mutex);
            last = frame;
            lastInfo = info;
            threads.push_back(std::this_thread::get_id());
        }
        ++frames;
        if (slow)
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        --inside;
    }
    QImage lastFrame()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return last;
    }
    ZyFrameInfo info()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return lastInfo;
    }
    std::atomic<int> frames{0};
    std::atomic<int> inside{0};
    std::atomic<bool> slow{false};
    std::mutex mutex;
    QImage last;
    ZyFrameInfo lastInfo;
    std::vector<std::thread::id> threads;
};
