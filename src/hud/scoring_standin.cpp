// Stand-in until scoring lands: nothing is scored.
#include "hud/scoring.h"

void GameScore() {}
