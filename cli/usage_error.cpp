#include "cli/usage_error.h"

#include <iostream>

int UsageError(std::string_view problem, std::string_view usage) {
  std::cerr << "tallyscope-cli: " << problem << '\n' << "usage: " << usage << '\n';
  return 2;
}
