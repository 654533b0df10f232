/*
 * Words a failed write as one sentence, adding the final full stop.
 */
#include "platform/files/whole_file.h"

std::string DescribeWriteFailure(const std::string& path, const FileWriteResult& result) {
  return "Cannot write '" + path + "': " + result.reason + ".";
}
