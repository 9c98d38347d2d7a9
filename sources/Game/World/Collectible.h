#ifndef GAME_WORLD_COLLECTIBLE_H
#define GAME_WORLD_COLLECTIBLE_H

#include <cstdint>

#include "Game/World/PlacedObject.h"
#include "lumora/core/vector3d.h"

struct SCollectibleRecord;
namespace lumora
{
namespace scene
{
class ISceneNode;
class ITimelineController;
} // namespace scene
} // namespace lumora

//! A pickup lying in the world (object type 24): money, armour, health, the hidden collectibles and
//! badges counted for achievements, wanted-level reducers and weapons with ammunition. It shows its
//! model and glow only within 5,000 units of the camera, recharges after being taken (a one-shot
//! drop is destroyed instead), applies its effect to the player, plays its sound and saves the game.
//! The numbering of kinds 1-4 and the two family registries start again at each level load.
class Collectible : public PlacedObject
{
public:
	// Kinds.
	static constexpr int kMoney = 0;
	static constexpr int kArmour = 1;
	static constexpr int kHealth = 2;
	static constexpr int kHidden = 3;
	static constexpr int kBadge = 4;
	static constexpr int kReducer = 5;
	static constexpr int kFirstWeapon = 6;
	static constexpr int kLastKind = 15;
	//! Flag bit of a run-time drop: destroyed when taken.
	static constexpr std::uint16_t kFlagOneShot = 0x200;
	// Metatypes with a meaning of their own.
	static constexpr int kBadgeMetatype = 23;
	static constexpr int kHiddenMetatype = 28;
	static constexpr int kMoneyMetatype = 32;
	static constexpr int kMoneyDropMetatype = 33;
	//! Items of each hidden family.
	static constexpr int kFamilyTotal = 10;
	static constexpr int kBadgeTextId = 12606;
	static constexpr int kHiddenTextId = 12608;
	static constexpr int kHudTextSlot = 19;
	static constexpr int kMessageMs = 1000;
	//! Script types 0-16.
	static constexpr int kScriptTypes = 17;
	static constexpr const char* kGlowDummy = "collectible_glow_dummy-node";
	static constexpr const char* kBadgeGlowDummy = "badge_glow_dummy-node";
	static constexpr const char* kGlowModel = "./sfx_glow_collectible.bdae";
	static constexpr const char* kBadgeGlowModel = "./sfx_glow_badge.bdae";
	//! The pickup sounds by kind: money, armour, health and the families, reducer, weapons.
	static constexpr int kSoundMoney = 261;
	static constexpr int kSoundHealth = 262;
	static constexpr int kSoundReducer = 263;
	static constexpr int kSoundArmour = 264;
	static constexpr int kSoundWeapon = 265;

	//! Where pickup sounds go; the sound manager's listener-relative play by default.
	using FPlaySound = void (*)(int id);
	static void setSoundPlayer(FPlaySound player);

	Collectible();
	//! Releases the model and the glow and leaves the family and script registries.
	~Collectible() override;

	//! The placed load with 2 words of instance data (the glow dummy and the glow resource), then the
	//! glow instance at the dummy; the animation loops when there is a glow dummy, plays once for the
	//! animated money drop.
	lumora::scene::ISceneNode* loadSceneNode(int count = 0, InstanceWord** outData = nullptr) override;
	void releaseSceneNode() override;
	//! Finds the glow dummy of a new model instance and registers the matching glow model.
	FReleaseInstanceData initInstanceData(int resourceIndex, lumora::scene::ISceneNode* root, int count,
										  InstanceWord* data) override;
	//! The factory's once-call: reserves the 2 data words on the pooled model's instances.
	void update() override;
	using LevelObject::update;
	//! Stores the position and moves the node when there is one.
	void setPosition(const lumora::core::vector3df& position) override;
	//! Distance test, recharge and the reducer's rule.
	void updateFrame(int frameMs) override;
	void debugDraw() override {}

	//! The navigation head, kind, value (held to 16 bits) and recharge; numbering and the save's bits.
	//! Log lines about bad values name the source file when one is given.
	void initFromRecord(SLevelObjectRecord& record, const SCollectibleRecord& pickup, const char* source = nullptr);
	//! Available: the charge reached a recharge time that is not 0.
	bool isReady() const { return rechargeTime != 0 && charge >= rechargeTime; }
	//! The running number within kinds 1-4; -1 otherwise.
	int getIndex() const { return collectIndex; }
	int getKind() const { return kind; }
	int getValue() const { return value; }
	int getRechargeTime() const { return rechargeTime; }
	int getCharge() const { return charge; }
	bool isCollected() const { return collected != 0; }
	lumora::scene::ISceneNode* getGlowNode() const { return glowNode; }

	//! The player's touch: the kind's condition, then collect, sound, takeAway and reportAndSave.
	bool tryCollect();
	//! Applies the effect of the kind.
	void collect();
	void playPickupSound();
	//! Out of play after being taken: a one-shot is destroyed (do not use it after), others recharge.
	void takeAway();
	//! Back in play: model, glow, blip, list 0.
	void show();
	//! The family count in HUD slot 19 for hidden ones and badges, then the save.
	void reportAndSave();
	//! What the end of the money drop's clip does: at the next frame the drop leaves a money pickup
	//! of its value where it lies and goes.
	void endDropAnimation();
	//! Gives the weapon and takes it into the hand when the player may use it and it ranks higher.
	static void giveWeapon(int index);

	//! A one-shot pickup for a dropped item's metatype (mapped through the pickup table), enabled in
	//! list 1; null when the metatype makes nothing. Scatter puts it 30 units out and 75 up.
	static Collectible* dropPickup(int metatype, const lumora::core::vector3df& position, int value, bool scatter);
	//! The script command's collectible type 0-16 at the position; null for other types.
	static Collectible* createForScript(int type, const lumora::core::vector3df& position);
	//! Destroys every collectible createForScript made.
	static void destroyAll();
	//! The pickup metatype of a dropped item's metatype.
	static int pickupMetatype(int metatype, int value);

	//! Level load: the numbering of kinds 1-4 starts at 0 and the family registries are emptied.
	static void resetLevelState();
	//! How many of a family (kind 3 or 4) were taken, over the current level's registry.
	static int countCollected(int kind);
	//! The family registry's size (kind 3 or 4; 0 for others).
	static int familySize(int kind);

private:
	void hideModel();
	void placeGlow();
	void setMinimapBlip(bool add);
	bool hasBlip() const;
	static void onDropAnimationEnd(lumora::scene::ITimelineController* controller, void* user);

	lumora::scene::ISceneNode* glowNode = nullptr;
	std::int32_t kind = -1;
	std::int32_t rechargeTime = 0;
	std::int32_t charge = -1;
	lumora::scene::ISceneNode* glowDummy = nullptr;
	std::int16_t value = 0;
	std::int16_t glowResource = -1;
	std::uint8_t collected = 0;
	std::int32_t collectIndex = -1;
	// The money drop's animation end, acted on in updateFrame outside the animator: the pickup it
	// leaves is made, then the drop goes.
	static constexpr std::uint8_t kDropNone = 0;
	static constexpr std::uint8_t kDropEnded = 1;
	static constexpr std::uint8_t kDropMade = 2;
	std::uint8_t dropState = kDropNone;
};

#endif
