// The desktop icon, drawn from the knight.
#pragma once

#include <string>

#include "canvas.hpp"

namespace art {

inline constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

Spr iconImage(int size);
// Writes <dir>/<n>x<n>/apps/<name>.png for every size.
bool writeIcons(const std::string& dir, const std::string& name);

}  // namespace art
