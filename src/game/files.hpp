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

// The temporary file writeFileAtomic uses for path: it carries the process
// id, so two games (or test runs) saving at once never share one.
std::string tempPathFor(const std::string& path);

// Called, when set, once the temporary file is written and flushed and
// before it is renamed: lets a test stop the process at that moment.
// resetState() clears it.
extern void (*beforeRenameHook)(const std::string& tmp);

}  // namespace qh
