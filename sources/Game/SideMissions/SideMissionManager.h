#ifndef GAME_SIDEMISSIONS_SIDEMISSIONMANAGER_H
#define GAME_SIDEMISSIONS_SIDEMISSIONMANAGER_H

//! Stands in for the side missions until they are built: offers none.
class SideMissionManager
{
public:
	static SideMissionManager* createInstance();
	//! The manager, or null while there is none.
	static SideMissionManager* getInstance();
	static void destroyInstance();
	//! The missions a seat in a taxi, ambulance or police car offers.
	void updateVehicleMission(int dtMs);
	//! Ends the side mission under way, if any (recorded).
	void endActiveMission();
};

#endif
