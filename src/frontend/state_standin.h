#pragma once

// Stand-ins for the game state fields the front end windows use, until the
// shared game state is in place; they keep its names and start values.

#include <cstdint>
#include <vector>

namespace standin {
extern std::uint8_t QUITS;
extern int Count;
extern int GW;
extern int GH;
extern std::uint8_t Gdepth;
extern std::uint8_t NUM;
extern std::vector<int> WID;
extern std::vector<int> HGT;
extern std::vector<std::uint8_t> DEP;
}  // namespace standin

using namespace standin;
