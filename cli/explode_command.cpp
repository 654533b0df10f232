// tallyscope-cli explode: decompresses an implode stream (a compressed save).
#include <iostream>
#include <string>

#include "cli/commands.h"
#include "cli/usage_error.h"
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
    case ExplodeStatus::Damaged:
    case ExplodeStatus::Done:
      break;
  }
  return "'" + in + "' ends early or is damaged";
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
    "Exit status: 0 decoded to the end of the stream, 1 IN cannot be read, is no\n"
    "such stream or is damaged, or OUT cannot be written (one line on standard\n"
    "error says which), 2 bad arguments.\n"};

int RunExplode(Arguments args) {
  if (args.size() != 2) return UsageError(args.size() < 2 ? "explode needs IN and OUT" : "too many arguments", kUsage);
  const std::string in(args[0]);
  const std::string out(args[1]);
  const ExplodeStatus status = Explode(in.c_str(), out.c_str());
  if (status == ExplodeStatus::Done) return 0;
  std::cerr << "tallyscope-cli: " << Problem(status, in, out) << '\n';
  return 1;
}
