// Small whole-file reads and crash-safe writes for the game's own files.
#pragma once

#include <string>

namespace qh {

// Reads the whole file; on failure returns false and puts the system's error text in err.
bool readWholeFile(const std::string& path, std::string& out, std::string& err);

// Writes content to a temporary file beside path, flushes it to disk and
// renames it over path, so a crash mid-write leaves the old file whole.
// New files get permission bits 0666 before the umask.
bool writeFileAtomic(const std::string& path, const std::string& content, std::string& err);

}  // namespace qh
