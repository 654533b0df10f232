// The whole load of a compressed save (decompress into a temporary file
// mapped into memory, read its history there) beside decompression alone
// from file to file, on the same file: a real save of about 1.5 MB
// compressed by our encoder (code 6), or a generated one of the same size
// where the real saves are absent.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "save/implode/explode.h"
#include "save/load_save.h"
#include "tests/support/implode_encoder.h"
#include "tests/support/save_images.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;

Bytes BenchSave() {
  const fs::path real = fs::path(TALLYSCOPE_SOURCE_DIR) / ".." / "shared" / "fixtures" / "game-start-8-civs.SAV";
  if (fs::is_regular_file(real)) return ReadBytes(real.string());
  std::printf("load_bench: no real save at %s; using a generated one\n", real.string().c_str());
  Bytes save = SaveImage(RisingScores(300, 10, 3));
  for (std::size_t i = save.size(); i < 1548923; ++i) save.push_back(static_cast<std::uint8_t>(i * 7 % 251 / 50));
  return save;
}

struct BenchFiles {
  std::string compressed;
  std::string output;
  std::size_t saveSize;
};

void ExplodeAlone(benchmark::State& state, const BenchFiles& files) {
  for (auto _ : state) {
    if (ExplodeFile(files.compressed.c_str(), files.output.c_str()) != 1) state.SkipWithError("ExplodeFile failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * files.saveSize));
}

void WholeLoad(benchmark::State& state, const BenchFiles& files) {
  SeriesSlots series{};
  for (auto _ : state) {
    if (LoadSave(files.compressed, series).outcome != LoadOutcome::Loaded) state.SkipWithError("LoadSave failed");
    benchmark::DoNotOptimize(series);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * files.saveSize));
}

}  // namespace

int main(int argc, char** argv) {
  const TempDir folder;
  const Bytes save = BenchSave();
  const BenchFiles files{folder.File("save.SAV"), folder.File("save.out"), save.size()};
  WriteBytes(files.compressed, ImplodeCompress(save, 6));
  std::printf("save: %zu bytes, compressed: %ju bytes\n", save.size(),
              static_cast<std::uintmax_t>(fs::file_size(files.compressed)));

  benchmark::RegisterBenchmark("ExplodeFile", ExplodeAlone, files)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("LoadSave", WholeLoad, files)->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
