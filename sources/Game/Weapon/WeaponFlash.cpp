/*
 * Builds muzzle flash models, hangs them hidden under a gun's dummy node and plays them at each
 * shot. loadMuzzleFlash returns a node with its timeline; showMuzzleFlash makes the node visible
 * and registers a callback, through which onFlashEnd hides it again. Type 4 differs: its flash is
 * built on the current player's vehicle when it is first asked for. A flag shared by all weapons
 * suppresses one type 4 flash.
 */
#include <string>

#include "Game/Player/Player.h"
#include "Game/Weapon/Weapon.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/IDevice.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/scene/ISceneNodeAnimator.h"
#include "lumora/scene/ITimelineController.h"

namespace weaponflash
{
constexpr const char* kFlashDummy = "flash_dummy_gun-node";
constexpr const char* kVehicleFlashFile = "./sfx_muzzle_flash.bdae";

bool skipNextVehicleGunFlash = false;

lumora::scene::ITimelineController* firstTimeline(lumora::scene::ISceneNode* node)
{
	if (node == nullptr || node->getAnimators().empty())
		return nullptr;
	return node->getAnimators().front()->getTimelineCtrl();
}

lumora::scene::ISceneNode* build(const char* file)
{
	lumora::IDevice* d = LevelObject::device();
	lumora::video::IVideoDriver* driver = d != nullptr ? d->getVideoDriver() : nullptr;
	lumora::scene::ISceneNode* node =
		lumora::collada::CColladaDatabase::constructScene(driver, file, &lumora::collada::CColladaDatabase::DefaultFactory);
	if (node == nullptr)
		Weapon::reportUnbuilt(file, "muzzle flash", "the gun shows no flash",
							  std::string("muzzle flash ") + file + " could not be built; the gun shows none");
	return node;
}

//! Hangs the flash, hidden, under the parent's flash dummy (the parent itself without one).
void hang(lumora::scene::ISceneNode* flash, lumora::scene::ISceneNode* parent)
{
	lumora::scene::ISceneNode* dummy = Weapon::findModelNode(parent, kFlashDummy);
	(dummy != nullptr ? dummy : parent)->addChild(flash);
	flash->setVisible(false);
}
} // namespace weaponflash

void Weapon::setSkipNextVehicleGunFlash(bool value)
{
	weaponflash::skipNextVehicleGunFlash = value;
}

bool Weapon::getSkipNextVehicleGunFlash()
{
	return weaponflash::skipNextVehicleGunFlash;
}

void Weapon::loadMuzzleFlash(const char* fileName, lumora::scene::ISceneNode* parent,
							 lumora::scene::ISceneNode*& outNode, lumora::scene::ITimelineController*& outTimeline)
{
	// Both outputs are cleared first, so each early return leaves null behind, which
	// showMuzzleFlash can handle.
	outNode = nullptr;
	outTimeline = nullptr;
	if (fileName == nullptr || fileName[0] == '\0' || parent == nullptr)
		return;
	lumora::scene::ISceneNode* flash = weaponflash::build(fileName);
	if (flash == nullptr)
		return;
	parent->setVisible(true);
	weaponflash::hang(flash, parent);
	// The weapon keeps the creation's reference; the parent holds its own.
	outNode = flash;
	outTimeline = weaponflash::firstTimeline(flash);
}

// The user pointer must be the flash node itself, as registered in showMuzzleFlash.
void Weapon::onFlashEnd(lumora::scene::ITimelineController*, void* user)
{
	static_cast<lumora::scene::ISceneNode*>(user)->setVisible(false);
}

// Here the user pointer is the weapon, not the node, so the flash is not hidden. A count of 1
// drops to 0 when the flame's clip ends; other counts stay as they are.
void Weapon::onFlameFlashEnd(lumora::scene::ITimelineController*, void* user)
{
	auto* self = static_cast<Weapon*>(user);
	if (self->roundsInClip == 1)
		self->roundsInClip = 0;
}

void Weapon::showMuzzleFlash(lumora::scene::ISceneNode* node, lumora::scene::ITimelineController* timeline)
{
	if (type == 4 && weaponflash::skipNextVehicleGunFlash)
	{
		// The request is used up by the one flash it suppresses, so the next type 4 shot shows its
		// flash again.
		weaponflash::skipNextVehicleGunFlash = false;
		return;
	}
	if (node != nullptr)
	{
		node->setVisible(true);
		if (timeline != nullptr)
		{
			timeline->setLoop(false);
			// Rewinding lets a flash cut short by the next shot play in full again. Type 10 is not
			// rewound, so its flame carries on from where it stands.
			if (type != 10)
				timeline->jumpTo(timeline->getCurrentClipStart());
			if (type == 10)
				timeline->setCallback(&Weapon::onFlameFlashEnd, this);
			else
				timeline->setCallback(&Weapon::onFlashEnd, node);
		}
		return;
	}
	if (type != 4)
		return;
	// The mounted gun's flash is built on the vehicle at its first shot and shows from the next.
	Player* player = Player::currentPlayer;
	// Without a player in a vehicle that has a scene node there is nothing to hang the flash on;
	// flashNode stays null and the next shot tries again.
	LevelObject* vehicle = player != nullptr ? player->getVehicle() : nullptr;
	lumora::scene::ISceneNode* vehicleNode = vehicle != nullptr ? vehicle->getSceneNode() : nullptr;
	if (vehicleNode == nullptr)
		return;
	lumora::scene::ISceneNode* flash = weaponflash::build(weaponflash::kVehicleFlashFile);
	if (flash == nullptr)
		return;
	vehicleNode->setVisible(true);
	weaponflash::hang(flash, vehicleNode);
	flashNode = flash;
	flashTimeline = weaponflash::firstTimeline(flash);
}
