#pragma once

// The scoring step, the last step of every world pass: scores the flight's
// events, runs the score ticker, rolls for damage and ends the sortie.
void GameScore();
