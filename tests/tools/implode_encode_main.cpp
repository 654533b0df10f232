// implode-encode IN OUT [CODE]: compresses IN into OUT as an implode stream
// with dictionary code CODE (0 to 6, default 6). For making test corpora.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/implode_encoder.h"

int main(int argc, char** argv) {
  const int code = argc == 4 ? std::atoi(argv[3]) : 6;
  if ((argc != 3 && argc != 4) || code < 0 || code > 6) {
    std::fputs("usage: implode-encode IN OUT [CODE 0..6]\n", stderr);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "implode-encode: cannot read '%s'\n", argv[1]);
    return 1;
  }
  const std::vector<std::uint8_t> data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::vector<std::uint8_t> stream = ImplodeCompress(data, code);
  std::ofstream out(argv[2], std::ios::binary);
  out.write(reinterpret_cast<const char*>(stream.data()), static_cast<std::streamsize>(stream.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "implode-encode: cannot write '%s'\n", argv[2]);
    return 1;
  }
  return 0;
}
