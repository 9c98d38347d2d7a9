#ifndef GAME_SCRIPTS_MISSIONOBJECTIVE_H
#define GAME_SCRIPTS_MISSIONOBJECTIVE_H

class LevelObject;

//! One condition a running mission keeps: asked every update whether the mission may go on.
//! The mission manager owns it and destroys it through the virtual destructor.
class MissionObjective
{
public:
	virtual ~MissionObjective() = default;
	//! True while the mission may go on; false fails the mission with `getFailureTextId`.
	virtual bool update(int elapsedMs) = 0;
	//! The objective's own HUD drawing; most draw nothing.
	virtual void draw() {}
	//! The text id the failure screen shows when this objective fails the mission.
	virtual int getFailureTextId() const = 0;
	//! The object is leaving the game: an objective holding it lets go of it.
	virtual void forgetObject(const LevelObject* object) { (void)object; }
};

#endif
