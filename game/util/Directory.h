// Directory helpers for the local files: make a directory (and its missing
// parents), make the directory a file will go in, cut a path to its
// parent, and name the cache directory. Both "/" and "\\" count as
// separators.
#pragma once

#include <string>

// True when the path exists already; otherwise creates it (mode 0770),
// logging "Create directory: %s", and returns whether that worked.
bool MakeDirectory(const std::string& strPath);
// Creates the path with every missing parent; a path with no separator
// that cannot be made fails.
bool MakeDirectoryRecursive(const std::string& strPath);
// Creates the directory part of a file path (cut at its last separator).
bool MakeDirectoryFromFilePath(const std::string& strFilePath);
// The parent directory, with its trailing separator: the text is cut after
// the last separator before the final character (so a trailing one is
// ignored). Unchanged when no inner character is a separator.
std::string UpOneDirectory(const std::string& strPath);
// The cache directory's name inside the writable path.
constexpr const char* CACHE_FOLDER_NAME = "cache";
// The cache directory of a writable path: "cache/" inside it, among the
// game's own folders (never beside them, where the parent may be shared).
std::string CacheDirectoryFor(const std::string& strWritablePath);
