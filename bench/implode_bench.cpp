// Decompression from file to file on a real save: ExplodeFile on the save
// compressed by our encoder (dictionary code 6), beside zlib's inflate of the
// same save deflated at level 6. Both read 16384-byte blocks and write
// 4096-byte blocks through stdio streams; bytes_per_second is the output's.
#include <benchmark/benchmark.h>
#include <unistd.h>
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

constexpr std::size_t kInputBlock = 16384;
constexpr std::size_t kOutputBlock = 4096;

struct BenchFiles {
  std::string imploded;
  std::string deflated;
  std::string output;
  std::size_t saveSize = 0;
};

Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes Deflate(const Bytes& data) {
  uLongf size = compressBound(data.size());
  Bytes deflated(size);
  compress2(deflated.data(), &size, data.data(), data.size(), 6);
  deflated.resize(size);
  return deflated;
}

// zlib's inflate from file to file, block by block like ExplodeFile.
bool InflateFile(const char* inputPath, const char* outputPath) {
  static unsigned char input[kInputBlock];
  static unsigned char output[kOutputBlock];
  std::FILE* in = std::fopen(inputPath, "rb");
  if (in == nullptr) return false;
  std::FILE* out = std::fopen(outputPath, "wb");
  if (out == nullptr) {
    std::fclose(in);
    return false;
  }
  z_stream stream{};
  inflateInit(&stream);
  int status = Z_OK;
  while (status == Z_OK) {
    if (stream.avail_in == 0) {
      stream.avail_in = static_cast<uInt>(std::fread(input, 1, kInputBlock, in));
      stream.next_in = input;
      if (stream.avail_in == 0) break;
    }
    stream.next_out = output;
    stream.avail_out = kOutputBlock;
    status = inflate(&stream, Z_NO_FLUSH);
    std::fwrite(output, 1, kOutputBlock - stream.avail_out, out);
  }
  inflateEnd(&stream);
  std::fclose(in);
  std::fclose(out);
  return status == Z_STREAM_END;
}

void ExplodeSave(benchmark::State& state, const BenchFiles& files) {
  for (auto _ : state) {
    if (ExplodeFile(files.imploded.c_str(), files.output.c_str()) != 1) state.SkipWithError("ExplodeFile failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * files.saveSize));
}

void InflateSave(benchmark::State& state, const BenchFiles& files) {
  for (auto _ : state) {
    if (!InflateFile(files.deflated.c_str(), files.output.c_str())) state.SkipWithError("inflate failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * files.saveSize));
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
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  const std::string stem = "implode-bench-" + std::to_string(::getpid());
  BenchFiles files{(folder / (stem + ".imp")).string(), (folder / (stem + ".z")).string(),
                   (folder / (stem + ".out")).string()};
  const Bytes data = ReadFile(save);
  files.saveSize = data.size();
  const Bytes imploded = ImplodeCompress(data, 6);
  const Bytes deflated = Deflate(data);
  WriteFile(files.imploded, imploded);
  WriteFile(files.deflated, deflated);
  std::printf("save: %zu bytes; imploded (code 6): %zu bytes; deflated (level 6): %zu bytes\n", data.size(),
              imploded.size(), deflated.size());

  benchmark::RegisterBenchmark("ExplodeFile", ExplodeSave, files)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("ZlibInflateFile", InflateSave, files)->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const std::string& path : {files.imploded, files.deflated, files.output}) std::remove(path.c_str());
  return 0;
}
