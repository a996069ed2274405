// The player's options file st.000 (where it lives: game/paths.hpp).
#pragma once

#include <string>

namespace qh {

extern const char* settingsPath;

// Reads settings text into the option globals; fields that are missing keep their values.
void readSettingsText(const std::string& text);
std::string settingsText();
void makesettings();
void savesettings();

}  // namespace qh
