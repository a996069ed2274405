// --state-out: a small JSON summary of the game at exit, for checks and tests.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace qh {

nlohmann::json stateJson(uint64_t seed);
bool writeStateOut(const std::string& path, uint64_t seed, std::string& err);

}  // namespace qh
