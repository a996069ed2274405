// A canonical dump of the game state: every field of every state aggregate
// and of the records they hold, one "name = value" entry each. Tests compare
// two dumps to find, by name, state that a restart forgot to put back.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace qh {

using xstatedump = std::map<std::string, std::string>;

// Everything but the loaded GPU and audio handles (textures, render targets,
// shaders, music streams, sounds), which have no value to compare.
xstatedump statedump();

// The names whose values differ or that only one dump holds, in name order,
// each with both values; names starting with one of `skip` are left out.
std::vector<std::string> dumpdiff(const xstatedump& a, const xstatedump& b,
                                  const std::vector<std::string>& skip = {});

}  // namespace qh
