#include "save/temporary_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;

// The file is created by Create() itself and handed on by moves: each move
// must leave the file to the new owner alone, or the moved-from object
// removes it and a later open by name creates it anew, unguarded.
TEST(TemporaryFile, IsCreatedEmptyKeptThroughMovesAndRemovedByItsLastOwner) {
  ScratchFolders scratch;
  std::optional<TemporaryFile> created = TemporaryFile::Create();
  ASSERT_TRUE(created);
  const std::string path = created->Path();
  EXPECT_EQ(fs::path(path).parent_path(), scratch.Temporary());
  EXPECT_TRUE(fs::is_regular_file(path));
  EXPECT_EQ(fs::file_size(path), 0u);
  EXPECT_NE(TemporaryFile::Create()->Path(), path);
  {
    const TemporaryFile owner(std::move(*created));
    created.reset();
    EXPECT_EQ(owner.Path(), path);
    EXPECT_TRUE(fs::exists(path));
  }
  EXPECT_FALSE(fs::exists(path));
}

}  // namespace
