/*
 * Defines the front end's state fields in namespace standin, each zero or empty at start.
 */
#include "frontend/state_standin.h"

namespace standin {
std::uint8_t QUITS = 0;
int Count = 0;
int GW = 0;
int GH = 0;
std::uint8_t Gdepth = 0;
std::uint8_t NUM = 0;
std::vector<int> WID;
std::vector<int> HGT;
std::vector<std::uint8_t> DEP;
}  // namespace standin
