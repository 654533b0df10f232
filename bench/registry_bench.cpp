// The saved-games folder lookup over a Wine prefix whose system.reg is about
// 30 MB, as in prefixes with much software installed: once with the game's key
// under Software\Wow6432Node halfway through the file, once with no such key,
// so that the whole file is read.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/saves_folder.h"
#include "platform/registry/wine_registry.h"
#include "tests/support/test_files.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSections = 200000;

// Writes system.reg with kSections filler keys, sorted as Wine sorts them, and
// the game's key (when wanted) among those under Wow6432Node.
void WriteSystemReg(const fs::path& prefix, bool withGameKey) {
  std::ofstream file(prefix / "system.reg", std::ios::binary);
  file << "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win64\n\n";
  for (int i = 0; i < kSections; ++i) {
    const bool wow = i >= kSections / 2;
    if (withGameKey && i == kSections * 3 / 4) {
      file << "[Software\\\\Wow6432Node\\\\Infogrames\\\\Civ3PTW] 1700000000\n#time=1d9a2b3c4d5e6f7\n"
           << "\"Install_Path\"=\"C:\\\\Program Files (x86)\\\\Infogrames Interactive\\\\Civilization III\"\n\n";
    }
    file << "[Software\\\\" << (wow ? "Wow6432Node\\\\" : "") << "Vendor" << i % 97 << "\\\\Product" << i
         << "] 1700000000\n#time=1d9a2b3c4d5e6f7\n"
         << "\"InstallDir\"=\"C:\\\\Program Files\\\\Vendor\\\\Product " << i << "\"\n"
         << "\"Version\"=dword:00000001\n"
         << "\"Blob\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,16,17,18,\\\n"
         << "  19,1a,1b,1c,1d,1e,1f\n\n";
  }
}

void LookUpInLargePrefix(benchmark::State& state) {
  const TempDir folder;
  const fs::path& prefix = folder.Path();
  WriteSystemReg(prefix, state.range(0) != 0);
  state.counters["file_MB"] = static_cast<double>(fs::file_size(prefix / "system.reg")) / 1e6;
  for (auto _ : state) {
    WineRegistry registry(prefix);
    std::string initialDir;
    LookUpSavesFolder(registry, [](const std::string&) {}, initialDir);
    benchmark::DoNotOptimize(initialDir);
  }
}
BENCHMARK(LookUpInLargePrefix)->ArgName("game_key")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
