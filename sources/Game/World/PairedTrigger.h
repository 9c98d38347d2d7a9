#ifndef GAME_WORLD_PAIREDTRIGGER_H
#define GAME_WORLD_PAIREDTRIGGER_H

#include <cstdint>

#include "Game/World/ProximityObject.h"

//! A trigger point (object type 22): a placed model with a minimap blip and a radius, paired with
//! the trigger whose name differs from its own only in the third character from the end (such as
//! "…a01" and "…b01"). When the player walks (not drives) into the radius, the player is given the
//! partner as transfer target and story script 106 starts; the partner stays disarmed while the
//! player stands inside, so arriving there does not fire it back. The model is in the scene only
//! within 5,000 units of the camera.
class PairedTrigger : public ProximityObject
{
public:
	static constexpr int kScriptId = 106;
	static constexpr int kScriptBank = 0;
	//! The character's flag of a vehicle transition in progress.
	static constexpr std::uint32_t kTransitionFlag = 0x10000;
	//! 5,000 units, squared.
	static constexpr float kSceneSquared = 2.5e7f;
	//! Names of fewer characters have no third character from the end and never pair.
	static constexpr int kShortestName = 3;

	//! Armed, without a partner, appended to the list of live triggers.
	PairedTrigger();
	//! Removes the blip and only this trigger from the list; a partner pointing here forgets it.
	~PairedTrigger() override;

	//! The proximity record with its fifth value as the radius (below 1: never fires, a log line),
	//! a minimap blip, the model out of the scene until the camera comes near.
	void initFromData(SLevelObjectRecord& record, const STriggerRecord& trigger, const char* source = nullptr);
	//! Scene presence by the camera's distance, then the player's entry.
	void updateFrame(int frameMs) override;

	//! Pairs every trigger of the list with the one named like it; run after each level file.
	static void pairAll();
	//! Whether the names differ exactly at the third character from the end and nowhere else.
	static bool namesPair(const char* first, const char* second);
	static int liveCount();

	bool isArmed() const { return armed != 0; }
	PairedTrigger* getPartner() const { return partner; }
	//! Its model hangs under a scene node (the root): it is drawn and can be seen.
	bool isInScene() const;

private:
	void enterScene();
	void leaveScene();
	void fire();

	std::uint8_t armed = 1;
	PairedTrigger* partner = nullptr;
};

#endif
