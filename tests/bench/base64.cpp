// Our value codec against Debian's libb64 on the same 1 MB of bytes.
#include "ValueCodec.h"

#include <benchmark/benchmark.h>

extern "C" {
#include <b64/cdecode.h>
#include <b64/cencode.h>
}

#include <random>
#include <string>

namespace {

constexpr size_t kInputSize = 1 << 20;

const std::string& plainInput() {
    static const std::string bytes = [] {
        std::string s(kInputSize, '\0');
        std::mt19937 random(42);
        for (auto& c : s) c = static_cast<char>(random());
        return s;
    }();
    return bytes;
}

const std::string& encodedInput() {
    static const std::string text = vunaSaveData(plainInput().data(), plainInput().size());
    return text;
}

void OursEncode(benchmark::State& state) {
    const std::string& in = plainInput();
    for (auto _ : state) {
        std::string out = vunaSaveData(in.data(), in.size());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in.size()));
}

void Libb64Encode(benchmark::State& state) {
    const std::string& in = plainInput();
    for (auto _ : state) {
        // Same output contract as ours: a fresh text per call. libb64 also writes line breaks.
        std::string out(in.size() * 2 + 8, '\0');
        base64_encodestate encoder;
        base64_init_encodestate(&encoder);
        int n = base64_encode_block(in.data(), static_cast<int>(in.size()), &out[0], &encoder);
        n += base64_encode_blockend(&out[n], &encoder);
        out.resize(static_cast<size_t>(n));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in.size()));
}

void OursDecode(benchmark::State& state) {
    const std::string& in = encodedInput();
    for (auto _ : state) {
        std::string out = vunaParseData(in);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kInputSize));
}

void Libb64Decode(benchmark::State& state) {
    const std::string& in = encodedInput();
    for (auto _ : state) {
        std::string out(in.size() / 4 * 3 + 3, '\0');
        base64_decodestate decoder;
        base64_init_decodestate(&decoder);
        int n = base64_decode_block(in.data(), static_cast<int>(in.size()), &out[0], &decoder);
        out.resize(static_cast<size_t>(n));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kInputSize));
}

BENCHMARK(OursEncode);
BENCHMARK(Libb64Encode);
BENCHMARK(OursDecode);
BENCHMARK(Libb64Decode);

}  // namespace

BENCHMARK_MAIN();
