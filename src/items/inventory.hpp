// The inventory: collecting items into it and using them up.
#pragma once

#include <cstdint>
#include <string>

namespace qh {

void collectInven(int64_t blokNum);       // entry blokNum of the current room's etc
void delInven(const std::string& name);   // uses up one of a stacked kind
void clearinven(const std::string& name); // removes the entry with this name

}  // namespace qh
