#pragma once

// The stages of the scoring step, in the order GameScore runs them; tests
// drive them one by one.

#include <string_view>

// The points of a score message: its last four characters (the whole text
// when shorter) read as an optionally signed whole number; no digits is 0.
int MessagePoints(std::string_view message);

// Take-offs, landings, loops, stalls, speed stress and fuel use, in a frame
// of phase 5 that finds no message waiting, no crash and no pause.
void FlightEvents();

// Smooths the main-gear load and scores a passed load peak as a bump, or
// breaks the gear; in every frame that passes the same gate.
void GearBumps();

// Counts the damage counter and, once per sortie after the eleventh hit,
// rolls for a failure; in frames of phase 2.
void DamageStage();

// Shows one message at a time, adds its points once it has stood, and sounds
// the teletype while it moves.
void ScoreTicker();

// Right after the ticker takes a landing message in a mission whose goal has
// been reached: "MISSION COMPLETE +120" and the options menu.
void MissionCompletion();

// Opens the options menu once an ended flight has lasted 17 counted frames of
// phase 3 with the ticker idle.
void EndOfSortie();
