#pragma once

#include <filesystem>

// The temporary files that whole files are written into before they take
// their names: ".tallyscope-" and 16 hexadecimal digits, then ".part", in
// the file's folder. The name is short whatever the file's own, so that any
// name the folder takes can be written, and its form tells a leftover of a
// write that was killed on the way as ours.

// A new temporary name in `folder`, drawn at random.
std::filesystem::path NewPartPath(const std::filesystem::path& folder);

// Removes the temporary files in `folder` that no write holds any more. What
// cannot be read or removed stays as it is.
void RemoveLeftoverParts(const std::filesystem::path& folder);

// Removes a temporary file unless a write holds it: each platform's own.
void RemoveUnlessHeld(const std::filesystem::path& part);
