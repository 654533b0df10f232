// tallyscope-cli explode: decompresses an implode stream (a compressed save).
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "cli/commands.h"
#include "cli/usage_error.h"
#include "platform/files/file_for_reading.h"
#include "platform/files/system_reason.h"
#include "save/implode/explode.h"

namespace {

constexpr std::string_view kExplodeUsage = "tallyscope-cli explode IN OUT";

// The system's reason for the latest failure, after a colon, if it gave one.
std::string ReasonAfterColon(int number) { return number == 0 ? "" : ": " + ReasonOfErrno(number); }

// What went wrong in decoding, in words, for a status other than Done and
// the two about the output.
std::string Problem(ExplodeStatus status, const std::string& in) {
  if (status == ExplodeStatus::NotImplode) {
    return "'" + in + "' is not an implode stream this program reads (uncoded literals, dictionary code 0 to 6)";
  }
  return "'" + in + "' ends early or is damaged";
}

// Why IN cannot be read: it must be a regular file, so that reading it ends.
// Empty when it can.
std::string RefusalOf(const FileForReading& input, const std::string& in) {
  if (!input.Opened()) return "cannot open '" + in + "': " + input.reason;
  if (input.kind == FileKind::Folder) return "'" + in + "' is a folder";
  if (input.kind != FileKind::RegularFile) return "'" + in + "' is not a regular file";
  return {};
}

// Decodes the open IN into OUT, which must not be IN under any name:
// opening it for writing would empty it. Empty when all went well.
std::string ExplodeInto(std::FILE* input, const std::string& in, const std::string& out) {
  std::error_code error;
  if (std::filesystem::equivalent(in, out, error)) return "'" + out + "' is the same file as '" + in + "'";
  errno = 0;
  std::FILE* output = std::fopen(out.c_str(), "wb");
  if (output == nullptr) return "cannot create '" + out + "'" + ReasonAfterColon(errno);
  errno = 0;
  ExplodeStatus status = ExplodeStream(input, output, INT64_MAX);
  int failure = errno;
  // Closing writes what the stream still buffers, and may fail as a write can.
  if (std::fclose(output) != 0 && status == ExplodeStatus::Done) {
    status = ExplodeStatus::CannotWriteOutput;
    failure = errno;
  }
  if (status == ExplodeStatus::Done) return {};
  if (status == ExplodeStatus::CannotWriteOutput) return "cannot write '" + out + "'" + ReasonAfterColon(failure);
  return Problem(status, in);
}

}  // namespace

const CommandHelp kExplodeHelp = {
    kExplodeUsage,
    "Decompresses IN, a compressed save or another implode stream with uncoded\n"
    "literals and a dictionary code of 0 to 6, into OUT, which is created or\n"
    "overwritten.\n"
    "\n"
    "Options:\n"
    "  -h, --help   show this help\n"
    "\n"
    "Exit status: 0 decoded to the end of the stream, 1 IN cannot be read, is not\n"
    "a regular file, is no such stream or is damaged, or OUT is IN itself or\n"
    "cannot be written (one line on standard error says which), 2 bad arguments.\n"};

int RunExplode(Arguments args) {
  if (args.size() != 2) return UsageError(args.size() < 2 ? "explode needs IN and OUT" : "too many arguments", kExplodeUsage);
  const std::string in(args[0]);
  const std::string out(args[1]);
  const FileForReading input = OpenForReading(in);
  std::string problem = RefusalOf(input, in);
  if (problem.empty()) problem = ExplodeInto(input.file.get(), in, out);
  if (problem.empty()) return 0;
  std::cerr << "tallyscope-cli: " << problem << '\n';
  return 1;
}
