#ifndef GAME_DEV_VEHICLETRACE_H
#define GAME_DEV_VEHICLETRACE_H

#include "Game/Dev/DevScript.h"

class WorldTrace;

//! Adds the vehicles of the object lists to the trace: `health`, `kmh` (whole km/h), `heading`
//! (degrees), `gear`, `drive` (the forward, reverse and brake bits of the drive state: 1, 2, 8),
//! `body` (1 with a chassis) and `slot` (the collision slot, -1 none), `drift`, `nav` (the kind of
//! the chassis's ground: road, walkway, junction, wall, water or none), `w0` to `w3` (the wheel
//! heights), `grounded` (bit j for wheel j), `knock` (props knocked loose now) and `collided`, beside
//! the fields every object has.
void addVehicleTrace(WorldTrace& trace);

//! Runs "halt NAME" (the vehicle stops where it is) and "immovable NAME 0|1" (its mass is raised
//! or given back); false with a log line when no vehicle has that name.
bool runVehicleCommand(const DevScript::SCommand& command);

#endif
