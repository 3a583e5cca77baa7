#pragma once

// SDL's "disk" audio driver as a measuring instrument: the mixer's output stream goes to a file,
// and a counter inside the mix tells how far the stream has got, so a frame of the game can be
// placed in the written stream and a note's first sample found there.

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

class DiskStream {
public:
    // Points SDL's audio at the disk driver writing `file`; before the mixer opens.
    static void useDiskDriver(const std::string& file) {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    }
    static void forgetDiskDriver() {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }

    DiskStream() : times_(size_t(1) << 17) {}
    ~DiskStream() { detach(); }
    DiskStream(const DiskStream&) = delete;
    DiskStream& operator=(const DiskStream&) = delete;

    // Starts counting once the mixer is open; false when it is not.
    bool attach() {
        int channels = 0;
        if (Mix_QuerySpec(&rate_, &format_, &channels) == 0 || channels < 1) return false;
        channels_ = channels;
        frameBytes_ = channels_ * int(SDL_AUDIO_BITSIZE(format_) / 8);
        attached_ = Mix_RegisterEffect(MIX_CHANNEL_POST, &DiskStream::count, nullptr, this) != 0;
        return attached_;
    }
    // Stops counting (before the mixer closes).
    void detach() {
        if (attached_) Mix_UnregisterEffect(MIX_CHANNEL_POST, &DiskStream::count);
        attached_ = false;
    }

    // Frames mixed so far, a buffer being mixed included: a sound started now cannot begin
    // before this frame. The buffer before it is the one that sounds meanwhile.
    int64_t frames() const { return frames_.load(std::memory_order_acquire); }
    // Frames of one mixed buffer (known once one is mixed).
    int bufferFrames() const { return bufferFrames_.load(std::memory_order_acquire); }
    int rate() const { return rate_; }
    Uint16 format() const { return format_; }
    int channels() const { return channels_; }
    double millis(double frames) const { return rate_ > 0 ? frames * 1000.0 / rate_ : 0.0; }

    // Buffers mixed so far, and when each was (steady clock, nanoseconds), in order.
    int64_t buffersMixed() const { return mixed_.load(std::memory_order_acquire); }
    std::vector<int64_t> mixTimes() const {
        const auto n = size_t(std::min<int64_t>(buffersMixed(), int64_t(times_.size())));
        return std::vector<int64_t>(times_.begin(), times_.begin() + long(n));
    }
    int64_t lastMixTime() const {
        const int64_t n = buffersMixed();
        return n > 0 && n <= int64_t(times_.size()) ? times_[size_t(n - 1)] : 0;
    }
    static int64_t now() {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    // Waits until the stream has passed `frame`; false if that takes longer than `limitMs` of
    // wall time (the driver stopped).
    bool waitUntil(int64_t frame, int limitMs = 10000) const {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
        while (frames() < frame) {
            if (std::chrono::steady_clock::now() > give_up) return false;
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        return true;
    }
    // Waits for the next buffer to be mixed, so that a frame run at once has a whole buffer's
    // time before the one after.
    bool waitForNextBuffer(int limitMs = 10000) const {
        const int64_t seen = buffersMixed();
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
        while (buffersMixed() == seen) {
            if (std::chrono::steady_clock::now() > give_up) return false;
            std::this_thread::yield();
        }
        return true;
    }

    // The written stream (read once the mixer has closed its file), from the first frame counted
    // on: for each frame the largest magnitude over its channels, 0..1. Empty when the file does
    // not carry the mark that lines it up with the count.
    std::vector<float> readMagnitudes(const std::string& file) const {
        std::ifstream in(file, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<float> out;
        if (frameBytes_ <= 0) return out;
        const size_t frames = bytes.size() / size_t(frameBytes_);
        const size_t sampleBytes = size_t(frameBytes_ / channels_);
        auto sample = [&](size_t frame, int channel) {
            float v = 0.f;
            const char* at = bytes.data() + frame * size_t(frameBytes_) + size_t(channel) * sampleBytes;
            if (format_ == AUDIO_F32SYS) {
                std::memcpy(&v, at, sizeof v);
            } else if (format_ == AUDIO_S16SYS) {
                int16_t s = 0;
                std::memcpy(&s, at, sizeof s);
                v = float(s) / 32768.f;
            }
            return v;
        };
        size_t first = 0;
        while (first < frames && !(sample(first, 0) == kMark && sample(first, channels_ - 1) == markLast()))
            ++first;
        if (first == frames) return out;
        out.assign(frames - first, 0.f);
        for (size_t f = first + 1; f < frames; ++f)
            for (int c = 0; c < channels_; ++c)
                out[f - first] = std::max(out[f - first], std::fabs(sample(f, c)));
        return out;
    }

private:
    // The driver may have written buffers before counting began: the first counted buffer starts
    // with a mark (a value no silence has, negated on the last channel) that the reader looks for.
    static constexpr float kMark = 4660.f / 32768.f;
    float markLast() const { return channels_ > 1 ? -kMark : kMark; }

    static void count(int, void* stream, int length, void* self) {
        auto* s = static_cast<DiskStream*>(self);
        const int frames = s->frameBytes_ > 0 ? length / s->frameBytes_ : 0;
        s->bufferFrames_.store(frames, std::memory_order_release);
        const int64_t n = s->mixed_.load(std::memory_order_relaxed);
        if (n == 0 && frames > 0) s->mark(stream);
        if (n < int64_t(s->times_.size())) s->times_[size_t(n)] = now();
        s->frames_.fetch_add(frames, std::memory_order_acq_rel);
        s->mixed_.store(n + 1, std::memory_order_release);
    }

    void mark(void* stream) const {
        for (int c = 0; c < channels_; ++c) {
            const float v = c == channels_ - 1 ? markLast() : kMark;
            if (format_ == AUDIO_F32SYS) {
                std::memcpy(static_cast<char*>(stream) + c * 4, &v, sizeof v);
            } else if (format_ == AUDIO_S16SYS) {
                const auto s = int16_t(std::lround(v * 32768.f));
                std::memcpy(static_cast<char*>(stream) + c * 2, &s, sizeof s);
            }
        }
    }

    std::atomic<int64_t> frames_{0};
    std::atomic<int64_t> mixed_{0};
    std::atomic<int> bufferFrames_{0};
    std::vector<int64_t> times_;
    int rate_ = 0;
    Uint16 format_ = 0;
    int channels_ = 0;
    int frameBytes_ = 0;
    bool attached_ = false;
};

// The first frame at or after `from` whose magnitude reaches `level`; -1 when there is none.
inline int64_t firstFrameAtLeast(const std::vector<float>& m, int64_t from, float level) {
    for (int64_t i = std::max<int64_t>(from, 0); i < int64_t(m.size()); ++i)
        if (m[size_t(i)] >= level) return i;
    return -1;
}

// The loudest frame in [from, to).
inline float loudestIn(const std::vector<float>& m, int64_t from, int64_t to) {
    float p = 0.f;
    for (int64_t i = std::max<int64_t>(from, 0); i < std::min<int64_t>(to, int64_t(m.size())); ++i)
        p = std::max(p, m[size_t(i)]);
    return p;
}

// The longest run of frames quieter than `level` in [from, to): a gap in a sounding note.
inline int64_t longestRunBelow(const std::vector<float>& m, int64_t from, int64_t to, float level) {
    int64_t longest = 0, run = 0;
    for (int64_t i = std::max<int64_t>(from, 0); i < std::min<int64_t>(to, int64_t(m.size())); ++i) {
        run = m[size_t(i)] < level ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

}  // namespace test_support
