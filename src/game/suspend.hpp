// A run left in play is saved when the game is closed and continued from the
// title later. The file (run.sav, beside the best times) is a header, a magic,
// a version, the body's size and an FNV-1a checksum, then the body: a summary
// for the title, the world generator, the input recorded so far and every
// run field of the state records (game/fields.hpp), in their order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace qh {

constexpr uint32_t kSavedRunVersion = 1;
// A level-5 run is well under a megabyte; anything this large is not ours.
constexpr size_t kSavedRunMaxBytes = size_t{64} << 20;

// What the title says of a saved run.
struct xsavedrun {
    bool onFile = false;
    int64_t level = 0, mins = 0, secs = 0;
    bool practice = false;
};

// The run now, as the file holds it.
std::string savedRunBytes();
// Puts the saved run in place of the world's run state (the settings, the
// best times, the loaded assets and the window stay). On any failure the
// world is left as it was and err says why.
bool loadSavedRunBytes(const std::string& bytes, std::string& err);
// A body with its header (magic, version, size, checksum) in front: lets the
// fuzzer reach the body's reader past the checksum.
std::string sealSavedRunBody(const std::string& body);
// Checks the header and checksum and reads the summary alone.
bool peekSavedRunBytes(const std::string& bytes, xsavedrun& out, std::string& err);

// The file's place; "" keeps no saved run (headless checks, tests).
void useSavedRunPath(const std::string& path);
const std::string& savedRunPath();
// The saved run on file, as last found, written or deleted.
const xsavedrun& savedRunOnFile();

// At start: reads the file. One that cannot be continued (corrupt, cut short,
// another version, too large) is renamed aside, never deleted, with one line
// on stderr, and the title offers a new run.
void checkSavedRun();
// Writes the run; false (and one line on stderr) when it could not.
bool suspendRun();
// Loads the file into the world, deletes it and readies the run to go on;
// false when it cannot be read (it is then set aside).
bool continueSavedRun();
// Deletes the file: its run was continued, ended, or a new one started.
void discardSavedRun();
// After a load (and at the same frame of a replay that went through one): the
// dialog that closed the game is gone and a run that was in play waits in the
// options menu, so the player is not dropped into a fight.
void resumeRun();

// The title asked to continue; the frame loop loads the run once the frame
// has ended, so the continued run starts on a frame boundary as it was saved.
extern bool continueRequested;

}  // namespace qh
