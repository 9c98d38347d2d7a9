#ifndef GAME_DEV_SCRIPTEDDRIVETRACE_H
#define GAME_DEV_SCRIPTEDDRIVETRACE_H

#include <string>

class Character;
class Vehicle;
class WorldTrace;

//! What scripted drivers leave, in rows only once a value has left its resting one (so the traces
//! of runs without scripted driving stay as they were), then on each change. For a vehicle
//! `throttle` (two decimals), `steer` ("direction:amount", the amount with two decimals) and
//! `cruise` (the speed cap, two decimals); for a character `seat` (0 none, 1 driver, 2 passenger)
//! and `flags` (its state word in hex).
class ScriptedDriveTrace
{
public:
	static void traceVehicle(WorldTrace& trace, const std::string& subject, const Vehicle& vehicle);
	static void traceCharacter(WorldTrace& trace, const std::string& subject, const Character& character);
	//! The seat field's value: 1 for the driver's flag, 2 for the passenger's, else 0.
	static int seatOf(const Character& character);

private:
	//! A row when the value differs from the resting one or the field already has rows.
	static void reportAwake(WorldTrace& trace, const std::string& subject, const char* field,
							const std::string& value, const char* resting);
};

#endif
