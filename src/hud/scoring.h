#pragma once

// The scoring step, the last step of every world pass: scores the flight's
// events, runs the score ticker, rolls for damage and ends the sortie.
void GameScore();

// Announces the loss of the player's propeller, "PROP GONE -20", once per
// loss. The damage roll and the propeller's fall both call it; only the first
// call after NOPROP went from 0 to 1 posts the message, so a loss is charged
// once whichever of them sees it first.
void AnnouncePropLoss();
