#ifndef GAME_VEHICLES_VEHICLETUTORIAL_H
#define GAME_VEHICLES_VEHICLETUTORIAL_H

#include <cstdint>

//! The tutorials a vehicle kind shows the first time it is used: the first bike ride and the first
//! flight. Each has a process-wide marker byte, clear at start, that the save game keeps under its
//! tag. Main thread only.
class VehicleTutorial
{
public:
	enum E_VEHICLE_TUTORIAL
	{
		EVT_FIRST_RIDE,
		EVT_FIRST_FLIGHT,
		EVT_COUNT
	};
	static const char* const kNames[EVT_COUNT];
	//! The save game's tag of each marker.
	static const char* const kSaveTags[EVT_COUNT];

	//! The marker byte of a tutorial; a spare byte (always clear) out of range.
	static std::uint8_t& marker(E_VEHICLE_TUTORIAL which);
	//! Shows the tutorial's title and body once: only while the story's tutorials are on, its
	//! marker is clear and no cinematic runs. Sets the marker, closes open menus and opens the
	//! tutorial; true when it was shown.
	static bool showOnce(E_VEHICLE_TUTORIAL which, int titleId, int bodyId);
	//! Clears every marker (a new game).
	static void clearAll();

	static std::uint8_t firstRideShown;
	static std::uint8_t firstFlightShown;
};

#endif
