#ifndef GAME_AI_NPC_H
#define GAME_AI_NPC_H

#include <cstdint>

#include "Game/Characters/Character.h"

class Behavior;
class GameEvent;
class ObjectRecordReader;

//! Every character that is not the player: pedestrians, police, gang members and the characters
//! missions place. Read from the character record (object type 8), it runs its behaviour, carries
//! a weapon in its hands, reports crimes when the player hurts it, alerts its allies when it is
//! attacked, takes turns at attacking the player and drops its money when it dies.
class NPC : public Character
{
public:
	//! Object type 8.
	static constexpr int kObjectType = 8;
	//! Bit of `npcFlags`: the minimap blip and the highlight are shown.
	static constexpr std::uint32_t kMissionMarker = 0x200000;
	//! Bits of `npcFlags` weapon and script code set; cleared on every activation and deactivation.
	static constexpr std::uint32_t kTransientFlags = 0x1F0000;
	//! Inventory indices of the weapon table.
	static constexpr int kWeaponIndexCount = 16;
	//! How far an alert reaches an ally on foot and one in a vehicle.
	static constexpr float kAlertReach = 1000.0f;
	static constexpr float kAlertReachSeated = 2000.0f;
	//! A token holder that stops refreshing loses the token after this long (ms).
	static constexpr std::int32_t kTokenHoldMs = 3000;
	//! The money pickup, and the animated one dropped under the vehicle that hit the character.
	static constexpr int kMoneyPickup = 32;
	static constexpr int kMoneyPickupUnderVehicle = 33;
	//! The footprint widening of the test under the last vehicle.
	static constexpr float kFootprintMargin = 50.0f;
	//! Crimes an ambient NPC reports (crime kinds of the wanted level).
	static constexpr int kCrimeAimAtPolice = 0;
	static constexpr int kCrimeHurtPolice = 4;
	static constexpr int kCrimeKillCivilian = 8;
	static constexpr int kCrimeKillPolice = 9;
	//! The voice of a character the player starts aiming at.
	static constexpr int kVoiceAimedAt = 5;

	NPC();
	~NPC() override;

	//! The character record after the common head, read into the fields the record fills.
	//! Values outside their tables become the defaults with a log line each; false (with the
	//! reader's line) for a short or damaged record.
	bool readRecord(ObjectRecordReader& reader);
	//! The character's initialisation, the behaviour of the record, the model bound to its
	//! animation set and the hand nodes found; a character the record leaves enabled is activated.
	void initFromData(SLevelObjectRecord& record) override;

	// The character's operations an NPC does its own way.
	lumora::scene::ISceneNode* loadSceneNode(int count = 0, InstanceWord** outData = nullptr) override;
	void releaseSceneNode() override;
	void disable() override;
	void updateFrame(int dtMs) override;
	void spawn() override;
	void despawn() override;
	void onActivate() override;
	void onDeactivate() override;
	//! Allies do no harm (0); otherwise the character's damage, the crimes of an ambient NPC,
	//! and the source taken as the target with an alert to the allies nearby.
	int applyDamage(int amount, int kind, LevelObject* source) override;
	void debugDraw() override;
	//! True unless the target is the player's character; then whether this NPC holds the token.
	bool mayAttack() override;
	//! The character's death, the marker removed, the weapon hung again and the loot dropped.
	void die(bool animated, bool dropLoot) override;
	//! The alert of an attacked ally (19); the removed-vehicle events (21, 22) drop every
	//! reference to that vehicle.
	void forgetObject(const GameEvent& event) override;
	bool isTargetable() override;

	//! Shows or removes the minimap blip and the highlight of a mission character.
	void setMissionMarker(bool on);
	//! Makes the weapon of `weaponIndex` again and hangs it in the hands.
	void equipCarriedWeapon();
	//! A dying NPC's weapon that drops as a pickup lies where it fell, and leaves the hands.
	void dropCarriedWeapon();
	//! The player's lock-on target changed to (or away from) this NPC.
	void onAimedAt(bool aimed, Character* aimer);
	//! The right to attack the player: kept while refreshed (and for 3000 ms after), taken from a
	//! holder that is down, dying, dead, away, after someone else, or farther from the player.
	bool takeAttackerToken(bool refresh);

	// What the behaviours ask of an NPC.
	//! The shooting burst timer: inside a burst, or past its pause (five times as long seated).
	bool isBurstReady();
	//! The player's character when this NPC sees it (its facing and view distance, or inside the
	//! near radius, then a clear line), else none.
	LevelObject* canSeePlayer();
	//! Lies inside the footprint (widened by 50) of the vehicle that last hit it.
	bool isUnderLastHitVehicle();
	void stampTime();
	//! The shared "Shutdown" behaviour, or the own behaviour again.
	void setBehaviourOverride(bool on);
	//! One of the player's two models.
	bool isInSetD() const;
	//! The money pickup a death would drop now: 33 under the vehicle that last hit it, else 32;
	//! -1 without money.
	int moneyPickupMetatype();
	//! The own behaviour (of `behaviourId`), none when it names none.
	Behavior* ownBehaviour() const;

	//! The NPC that may attack the player now, and when it took or last refreshed the token.
	static NPC* getAttackerToken() { return attackerToken; }
	static std::int32_t getAttackerTokenTime() { return attackerTokenTime; }
	static void releaseAttackerToken() { attackerToken = nullptr; }

	lumora::scene::ISceneNode* leftHandWeaponNode = nullptr;
	lumora::scene::ISceneNode* rightHandWeaponNode = nullptr;
	std::uint32_t npcFlags = 0;
	std::int32_t moneyCarried = 0;
	std::int32_t loopSoundId = -1;
	std::int32_t loopSoundHandle = -1;

private:
	//! Binds the model, fills the animation table from the character's set and finds the hands.
	void bindModel();
	//! Drops every reference to a removed object.
	void forgetRemovedObject(const LevelObject* object);
	//! The alert of an attacked NPC, answered by taking over its target.
	void answerAlert(const NPC* attacked);
	//! NPCs of the active list that target this NPC lose their target; with `players`, player
	//! characters too (with the lock when it marks this NPC).
	void clearTargetsOnMe(bool players);
	//! The current player's target, and the lock, when they are this NPC.
	void clearPlayerTargetOnMe();
	void stopLoopSound();
	//! Reports a crime of the player to the wanted level.
	static void reportCrime(int kind);
	//! Seated in a vehicle: a rider's bit and a vehicle.
	bool seatedForAi() const { return isSeatedInVehicle(); }

	bool alertListening = false;

	static NPC* attackerToken;
	static std::int32_t attackerTokenTime;
};

#endif
