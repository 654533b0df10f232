// Decompression from memory to memory on real saves, beside the fastest
// decoders of deflate on the same data: 32 copies of game-259-turns.SAV one
// after the other (29 MB), compressed by our encoder with dictionary code 6
// for ours, and deflated at level 6 by zlib for zlib's uncompress and
// libdeflate's libdeflate_deflate_decompress (the same deflate bytes, without
// zlib's header and checksum). Each decodes into a buffer made once; the
// bytes per second are the output's.
#include <benchmark/benchmark.h>
#include <libdeflate.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "save/implode/explode.h"
#include "tests/support/implode_encoder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kCopies = 32;

struct BenchData {
  Bytes data;
  Bytes imploded;
  Bytes zlibStream;  // zlib's header, the deflate stream, the checksum
};

Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

Bytes Deflate(const Bytes& data) {
  uLongf size = compressBound(data.size());
  Bytes deflated(size);
  compress2(deflated.data(), &size, data.data(), data.size(), 6);
  deflated.resize(size);
  return deflated;
}

void SetBytes(benchmark::State& state, const BenchData& bench) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bench.data.size()));
}

void Ours(benchmark::State& state, const BenchData& bench) {
  Bytes output(bench.data.size() + kExplodeOverrun);
  for (auto _ : state) {
    std::size_t produced = 0;
    if (ExplodeMemory(bench.imploded, output, &produced) != ExplodeStatus::Done || produced != bench.data.size()) {
      state.SkipWithError("ExplodeMemory failed");
    }
    benchmark::DoNotOptimize(output.data());
  }
  SetBytes(state, bench);
}

void ZlibUncompress(benchmark::State& state, const BenchData& bench) {
  Bytes output(bench.data.size());
  for (auto _ : state) {
    uLongf size = output.size();
    if (uncompress(output.data(), &size, bench.zlibStream.data(), bench.zlibStream.size()) != Z_OK) {
      state.SkipWithError("uncompress failed");
    }
    benchmark::DoNotOptimize(output.data());
  }
  SetBytes(state, bench);
}

void Libdeflate(benchmark::State& state, const BenchData& bench) {
  Bytes output(bench.data.size());
  libdeflate_decompressor* decompressor = libdeflate_alloc_decompressor();
  // The raw deflate stream inside zlib's: after its 2-byte header, before its 4-byte checksum.
  const std::uint8_t* deflate = bench.zlibStream.data() + 2;
  const std::size_t deflateSize = bench.zlibStream.size() - 6;
  for (auto _ : state) {
    std::size_t size = 0;
    if (libdeflate_deflate_decompress(decompressor, deflate, deflateSize, output.data(), output.size(), &size) !=
        LIBDEFLATE_SUCCESS) {
      state.SkipWithError("libdeflate_deflate_decompress failed");
    }
    benchmark::DoNotOptimize(output.data());
  }
  libdeflate_free_decompressor(decompressor);
  SetBytes(state, bench);
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path save =
      std::filesystem::path(TALLYSCOPE_SOURCE_DIR) / ".." / "shared" / "fixtures" / "game-259-turns.SAV";
  if (!std::filesystem::is_regular_file(save)) {
    std::printf("implode_bench: skipped, no real save at %s (../shared/fixtures beside the project)\n",
                save.string().c_str());
    return 0;
  }
  BenchData bench;
  const Bytes one = ReadFile(save);
  for (int i = 0; i < kCopies; ++i) bench.data.insert(bench.data.end(), one.begin(), one.end());
  bench.imploded = ImplodeCompress(bench.data, 6);
  bench.zlibStream = Deflate(bench.data);
  std::printf("%d copies of the save: %zu bytes; imploded (code 6): %zu bytes; deflated (level 6): %zu bytes\n",
              kCopies, bench.data.size(), bench.imploded.size(), bench.zlibStream.size() - 6);

  benchmark::RegisterBenchmark("ExplodeMemory", Ours, bench)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("ZlibUncompress", ZlibUncompress, bench)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("LibdeflateDecompress", Libdeflate, bench)->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
