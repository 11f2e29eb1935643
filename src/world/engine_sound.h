#pragma once

// The engine notes, set on frame phase 0 from the aircraft loop: the player's
// engine on ChanOne, and the other aircraft's shared engine on ChanTwo.

// The player's engine: its volume follows the climb and the turbo, its rate
// the propeller; it starts on a throttle movement and stops when the engine
// idles with the propeller at rest.
void PlayerEngineSound();

// Other aircraft i hands ChanTwo its distance, propeller and side while it is
// within 1000 ft of the player horizontally.
void OtherEngineSound(int i);
