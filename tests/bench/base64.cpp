// Our value codec against OpenSSL's and Debian's libb64 on the same 1 MiB of bytes, each making
// a fresh text or byte string per call as ours does. "Ours" runs the kernel the game picks on this
// machine, "OursPortable" the plain C++ one every machine has. Every result is checked equal to
// ours before anything is timed.
#include "ValueCodec.h"
#include "ValueCodecKernels.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

extern "C" {
#include <b64/cdecode.h>
#include <b64/cencode.h>
}

#include <cstdio>
#include <random>
#include <string>

namespace {

// 1,048,576 is one more than a multiple of three, so the encoded text ends in "==" and the padding
// paths are exercised as well.
constexpr size_t kInputSize = 1 << 20;

// Built on the first call and kept. The fixed seed makes mt19937 yield the same sequence on every
// run, so the codecs and separate runs work on equal bytes; the cast keeps the low eight bits of
// each number.
const std::string& plainInput() {
    static const std::string bytes = [] {
        std::string s(kInputSize, '\0');
        std::mt19937 random(42);
        for (auto& c : s) c = static_cast<char>(random());
        return s;
    }();
    return bytes;
}

// Made by our own encoder, and the text every decoder is timed on. sameResults compares it with
// the other encoders' output before that.
const std::string& encodedInput() {
    static const std::string text = vunaSaveData(plainInput().data(), plainInput().size());
    return text;
}

std::string opensslEncode(const std::string& in) {
    // Four characters for each three bytes begun, plus one for the terminating zero that
    // EVP_EncodeBlock writes: 4 * 349,526 + 1 for the 1 MiB input.
    std::string out(4 * ((in.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(&out[0]),
                            reinterpret_cast<const unsigned char*>(in.data()), static_cast<int>(in.size()));
    // The returned length leaves out the terminating zero, so this cuts it off.
    out.resize(static_cast<size_t>(n));
    return out;
}

std::string opensslDecode(const std::string& in) {
    // Each four characters yield three bytes before the padding is taken off, so the buffer must
    // hold more than the final result.
    std::string out(in.size() / 4 * 3 + 3, '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(&out[0]),
                            reinterpret_cast<const unsigned char*>(in.data()), static_cast<int>(in.size()));
    // It keeps the zero bytes that the padding stands for.
    size_t padding = 0;
    for (size_t i = in.size(); i > 0 && in[i - 1] == '='; --i) ++padding;
    // For the 1 MiB input EVP_DecodeBlock returns 1,048,578 and two '=' bring it to 1,048,576. A
    // negative result means it refused the text; that becomes an empty string, which sameResults
    // sees as a difference.
    out.resize(n < 0 ? 0 : static_cast<size_t>(n) - padding);
    return out;
}

std::string libb64Encode(const std::string& in) {
    // Base64 grows the data by a third; doubling it leaves room for the line breaks as well.
    std::string out(in.size() * 2 + 8, '\0');
    base64_encodestate encoder;
    base64_init_encodestate(&encoder);
    int n = base64_encode_block(in.data(), static_cast<int>(in.size()), &out[0], &encoder);
    // The state carries the one or two bytes that did not fill a group of three. This call writes
    // them with their padding, right after the n characters already there, so it must come last.
    n += base64_encode_blockend(&out[n], &encoder);
    out.resize(static_cast<size_t>(n));
    return out;
}

std::string libb64Decode(const std::string& in) {
    std::string out(in.size() / 4 * 3 + 3, '\0');
    base64_decodestate decoder;
    base64_init_decodestate(&decoder);
    int n = base64_decode_block(in.data(), static_cast<int>(in.size()), &out[0], &decoder);
    // The count covers only real bytes, so unlike OpenSSL's result it needs no trimming for
    // padding.
    out.resize(static_cast<size_t>(n));
    return out;
}

// Used only in the comparison; the timed libb64 run keeps its line breaks.
std::string withoutLineBreaks(std::string text) {
    std::string out;
    for (char c : text)
        if (c != '\n') out += c;
    return out;
}

// The string is created and destroyed inside the loop, so its allocation is part of the time, as
// in the other benchmarks here. DoNotOptimize keeps the compiler from dropping a result nobody
// reads.
void OursEncode(benchmark::State& state) {
    const std::string& in = plainInput();
    for (auto _ : state) {
        std::string out = vunaSaveData(in.data(), static_cast<uint32_t>(in.size()));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in.size()));
}

void OursPortableEncode(benchmark::State& state) {
    const std::string& in = plainInput();
    for (auto _ : state) {
        std::string out =
            valuecodec::encode(valuecodec::Kernel::kPortable, in.data(), static_cast<uint32_t>(in.size()));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in.size()));
}

void OpensslEncode(benchmark::State& state) {
    const std::string& in = plainInput();
    for (auto _ : state) {
        std::string out = opensslEncode(in);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in.size()));
}

void Libb64Encode(benchmark::State& state) {
    const std::string& in = plainInput();
    for (auto _ : state) {
        std::string out = libb64Encode(in);  // also writes line breaks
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
    // Counts the plain bytes produced, not the text read, which is a third longer. That puts
    // decoding rates on the same scale as encoding rates.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kInputSize));
}

void OursPortableDecode(benchmark::State& state) {
    const std::string& in = encodedInput();
    for (auto _ : state) {
        std::string out = valuecodec::decode(valuecodec::Kernel::kPortable, in);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kInputSize));
}

void OpensslDecode(benchmark::State& state) {
    const std::string& in = encodedInput();
    for (auto _ : state) {
        std::string out = opensslDecode(in);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kInputSize));
}

void Libb64Decode(benchmark::State& state) {
    const std::string& in = encodedInput();
    for (auto _ : state) {
        std::string out = libb64Decode(in);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kInputSize));
}

// Besides comparing, this builds both shared inputs, so their construction never falls into a
// timed loop. The chain stops at the first codec that differs, and the printed line does not say
// which one it was.
bool sameResults() {
    const std::string& plain = plainInput();
    const std::string& text = encodedInput();
    const std::string portable =
        valuecodec::encode(valuecodec::Kernel::kPortable, plain.data(), static_cast<uint32_t>(plain.size()));
    bool same = portable == text && opensslEncode(plain) == text &&
                withoutLineBreaks(libb64Encode(plain)) == text && vunaParseData(text) == plain &&
                valuecodec::decode(valuecodec::Kernel::kPortable, text) == plain &&
                opensslDecode(text) == plain && libb64Decode(text) == plain;
    std::printf("1 MiB of random bytes: every codec gives the same text and the same bytes back: %s\n",
                same ? "yes" : "NO");
    return same;
}

}  // namespace

int main(int argc, char** argv) {
    // A speed comparison means nothing if the results differ, so the program ends with an error
    // before any benchmark is registered.
    if (!sameResults()) return 1;
    // Registered by hand, which lets one loop give them all the same time unit.
    for (auto* b : {benchmark::RegisterBenchmark("OursEncode", OursEncode),
                    benchmark::RegisterBenchmark("OursPortableEncode", OursPortableEncode),
                    benchmark::RegisterBenchmark("OpensslEncode", OpensslEncode),
                    benchmark::RegisterBenchmark("Libb64Encode", Libb64Encode),
                    benchmark::RegisterBenchmark("OursDecode", OursDecode),
                    benchmark::RegisterBenchmark("OursPortableDecode", OursPortableDecode),
                    benchmark::RegisterBenchmark("OpensslDecode", OpensslDecode),
                    benchmark::RegisterBenchmark("Libb64Decode", Libb64Decode)})
        b->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
