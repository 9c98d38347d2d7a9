#ifndef GAME_KESTRANE_NPC_H
#define GAME_KESTRANE_NPC_H

#include <cstdint>

#include "Game/Kestrane/Character.h"

class ObjectRecordReader;

//! Stands in for the non-player character until its behaviours come: a character read from the
//! whole character record, its model bound to an animation set, standing and walking as its
//! movement and animation requests say. It fights, speaks and thinks not at all yet.
class NPC : public Character
{
public:
	//! Object type 8.
	static constexpr int kObjectType = 8;

	NPC() = default;
	~NPC() override = default;

	//! The character record after the common head, read into the fields the record fills.
	//! Values outside their tables become the defaults with a log line each; false (with the
	//! reader's line) for a short or damaged record.
	bool readRecord(ObjectRecordReader& reader);
	//! The character's initialisation, then the model bound to its animation set; a character
	//! the record leaves enabled is activated at once, as nothing else brings it into play.
	void initFromData(SLevelObjectRecord& record) override;
	//! The character's activation, the skinned meshes' layer, a body for an enabled character
	//! (while there is a physics world) and the per-activation fields cleared.
	void onActivate() override;

	//! The base load, then a newly taken model is bound to the animation set.
	lumora::scene::ISceneNode* loadSceneNode(int count = 0, InstanceWord** outData = nullptr) override;
	//! What standing and walking need each frame: the model, a pending show, the speed value, the
	//! deferred requests, the animation step with a queued reaction, and the motion update.
	void updateFrame(int dtMs) override;

	lumora::scene::ISceneNode* leftHandWeaponNode = nullptr;
	lumora::scene::ISceneNode* rightHandWeaponNode = nullptr;
	std::uint32_t npcFlags = 0;
	std::int32_t moneyCarried = 0;
	std::int32_t loopSoundId = -1;
	std::int32_t loopSoundHandle = -1;

private:
	//! Binds the model and fills the animation table from the character's set.
	void bindModel();
};

#endif
