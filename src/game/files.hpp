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

// Creates the folder that will hold path, and any missing parents, as 0700
// (the player's folders are the player's alone). True when it exists.
bool makeFolderFor(const std::string& path, std::string& err);

// Saves one of the player's files: makes its folder, then writes atomically.
// On failure the old file stays as it was and one line naming the file and
// the reason goes to standard output; the same failure again (every close of
// the options menu on a read-only folder) is not repeated.
bool saveUserFile(const std::string& path, const std::string& content);
// After any change to the player's folder (a save, a delete, a rename): in
// the browser the folder lives in memory until the page's storage is handed
// it. Nothing on the desktop.
void userFilesChanged();
// Set for a run that only checks (--headless, --verify): it reads the
// player's files but never writes them; saves then do nothing.
extern bool userFilesReadOnly;

// The temporary file writeFileAtomic uses for path: it carries the process
// id, so two games (or test runs) saving at once never share one.
std::string tempPathFor(const std::string& path);

// Called, when set, once the temporary file is written and flushed and
// before it is renamed: lets a test stop the process at that moment.
// resetState() clears it.
extern void (*beforeRenameHook)(const std::string& tmp);

}  // namespace qh
