// tallyscope-cli explode: decompresses an implode stream (a compressed save).
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "cli/commands.h"
#include "cli/usage_error.h"
#include "save/file_kind.h"
#include "save/implode/explode.h"

namespace {

constexpr std::string_view kUsage = "tallyscope-cli explode IN OUT";

// What went wrong, in words, for a status other than Done.
std::string Problem(ExplodeStatus status, const std::string& in, const std::string& out) {
  switch (status) {
    case ExplodeStatus::CannotOpenInput:
      return "cannot open '" + in + "'";
    case ExplodeStatus::CannotOpenOutput:
      return "cannot create '" + out + "'";
    case ExplodeStatus::CannotWriteOutput:
      return "cannot write '" + out + "'";
    case ExplodeStatus::NotImplode:
      return "'" + in + "' is not an implode stream this program reads (uncoded literals, dictionary code 0 to 6)";
    case ExplodeStatus::TooLong:    // Explode sets no limit
    case ExplodeStatus::Cancelled:  // nor stops
    case ExplodeStatus::Damaged:
    case ExplodeStatus::Done:
      break;
  }
  return "'" + in + "' ends early or is damaged";
}

// Why the files cannot be used, before either is opened: IN must be a regular
// file, so that reading it ends, and OUT must not be IN under any name, which
// opening it for writing would empty. Empty when they can.
std::string RefusalOf(const std::string& in, const std::string& out) {
  switch (KindOfFile(in)) {
    case FileKind::Folder:
      return "'" + in + "' is a folder";
    case FileKind::Other:
      return "'" + in + "' is not a regular file";
    case FileKind::RegularFile:
    case FileKind::Unknown:
      break;
  }
  std::error_code error;
  if (std::filesystem::equivalent(in, out, error)) return "'" + out + "' is the same file as '" + in + "'";
  return {};
}

}  // namespace

const CommandHelp kExplodeHelp = {
    kUsage,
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
  if (args.size() != 2) return UsageError(args.size() < 2 ? "explode needs IN and OUT" : "too many arguments", kUsage);
  const std::string in(args[0]);
  const std::string out(args[1]);
  std::string problem = RefusalOf(in, out);
  if (problem.empty()) {
    const ExplodeStatus status = Explode(in.c_str(), out.c_str());
    if (status == ExplodeStatus::Done) return 0;
    problem = Problem(status, in, out);
  }
  std::cerr << "tallyscope-cli: " << problem << '\n';
  return 1;
}
