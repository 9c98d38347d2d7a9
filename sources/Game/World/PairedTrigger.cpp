/*
 * Runs the trigger points that hand the player over to a partner trigger. Live triggers sit in one
 * shared list, which the constructor and destructor keep up to date and pairAll() searches for
 * matching names. Each frame the camera's distance decides whether the model is in the scene; only
 * a shown trigger goes on to test the player's distance, disarm its partner and perhaps fire.
 * Firing disarms the trigger; a later frame with the player outside the radius arms it again.
 */
#include "Game/World/PairedTrigger.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Game/Camera/CameraManager.h"
#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/MiniMap.h"
#include "Game/Player/Player.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/World/ObjectRecords.h"
#include "lumora/IDevice.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/ISceneNode.h"

namespace pairedtrigger
{
//! The live triggers in construction order.
std::vector<PairedTrigger*>& triggers()
{
	static std::vector<PairedTrigger*> list;
	return list;
}

MiniMap* miniMap()
{
	return CHudManager::currentMiniMap();
}

lumora::scene::ISceneNode* sceneRoot()
{
	lumora::IDevice* device = LevelObject::device();
	auto* scenes = device != nullptr ? dynamic_cast<lumora::scene::CSceneManager*>(device->getSceneManager()) : nullptr;
	return scenes != nullptr ? scenes->getRootSceneNode() : nullptr;
}

lumora::core::vector3df playerPosition(const Player& player)
{
	const LevelObject* character = player.getCharacter();
	return character != nullptr ? character->getPosition() : player.getPosition();
}
} // namespace pairedtrigger

PairedTrigger::PairedTrigger()
{
	pairedtrigger::triggers().push_back(this);
}

PairedTrigger::~PairedTrigger()
{
	if (MiniMap* map = pairedtrigger::miniMap())
		map->removeBlip(this);
	std::vector<PairedTrigger*>& list = pairedtrigger::triggers();
	list.erase(std::remove(list.begin(), list.end(), this), list.end());
	// Several triggers can share a partner (a01 and b01 may both point to c01), so the whole list
	// is searched.
	for (PairedTrigger* other : list)
		if (other->partner == this)
			other->partner = nullptr;
}

int PairedTrigger::liveCount()
{
	return static_cast<int>(pairedtrigger::triggers().size());
}

void PairedTrigger::initFromData(SLevelObjectRecord& record, const STriggerRecord& trigger, const char* source)
{
	ProximityObject::initFromData(record, trigger);
	radius = trigger.values[4];
	if (radius < 1)
		lumora::os::Printer::logf(lumora::ELL_WARNING, "%s: paired trigger %s: radius %d is below 1; it never fires",
								  source != nullptr ? source : "a record", getName() != nullptr ? getName() : "", radius);
	if (MiniMap* map = pairedtrigger::miniMap())
		map->addBlip(this);
	// Out of the scene until the camera comes near; not shown, so that the first test puts it back.
	if (sceneNode != nullptr && sceneNode->getParent() != nullptr)
		sceneNode->remove();
	flags &= static_cast<std::uint16_t>(~kFlagShown);
}

bool PairedTrigger::namesPair(const char* first, const char* second)
{
	if (first == nullptr || second == nullptr)
		return false;
	const std::size_t length = std::strlen(first);
	// Shorter names must leave here: length - 3 below is unsigned and would wrap round.
	if (length < static_cast<std::size_t>(kShortestName) || std::strlen(second) != length)
		return false;
	// The third character from the end differs and every other is equal: "a01" pairs with "b01", not
	// with "b02".
	return std::strncmp(first, second, length - 3) == 0 && first[length - 3] != second[length - 3] &&
		   std::strcmp(first + length - 2, second + length - 2) == 0;
}

void PairedTrigger::pairAll()
{
	const std::vector<PairedTrigger*>& list = pairedtrigger::triggers();
	// A later match overwrites an earlier one: with a01, b01 and c01 in the list, a01 ends with
	// c01. A trigger without a match keeps the partner it had.
	for (PairedTrigger* p : list)
		for (PairedTrigger* q : list)
			if (p != q && namesPair(p->getName(), q->getName()))
				p->partner = q;
}

bool PairedTrigger::isInScene() const
{
	return sceneNode != nullptr && sceneNode->getParent() != nullptr;
}

void PairedTrigger::enterScene()
{
	flags |= kFlagShown;
	// A pooled model is loaded anew at each entry, as leaveScene() releases it; another model
	// keeps its node and is only hung under the root again.
	if (hasPooledModel())
		loadSceneNode(0, nullptr);
	else if (sceneNode != nullptr && sceneNode->getParent() == nullptr)
		if (lumora::scene::ISceneNode* root = pairedtrigger::sceneRoot())
			root->addChild(sceneNode);
	if (sceneNode != nullptr)
		sceneNode->setVisible(true);
}

void PairedTrigger::leaveScene()
{
	flags &= static_cast<std::uint16_t>(~kFlagShown);
	if (hasPooledModel())
		releaseSceneNode();
	else if (sceneNode != nullptr && sceneNode->getParent() != nullptr)
		sceneNode->remove();
}

void PairedTrigger::updateFrame(int frameMs)
{
	CameraManager* cameras = CameraManager::getInstance();
	if (cameras != nullptr && cameras->getCamera() != nullptr)
	{
		const float d2 = (placedPosition - cameras->getPosition()).getLengthSQ();
		const bool shown = (flags & kFlagShown) != 0;
		if (d2 > kSceneSquared && shown)
			leaveScene();
		else if (d2 <= kSceneSquared && !shown)
			enterScene();
	}
	if ((flags & kFlagShown) == 0)
		return;
	ProximityObject::updateFrame(frameMs);
	Player* player = Player::currentPlayer;
	if (player == nullptr)
		return;
	const auto p2 = static_cast<std::int64_t>((pairedtrigger::playerPosition(*player) - placedPosition).getLengthSQ());
	// 64 bits, because a radius of 50,000 squared passes the int range. With radius 200 the player
	// counts as inside for p2 from 1 to 39,999.
	const std::int64_t r2 = static_cast<std::int64_t>(radius) * radius;
	if (radius < 1 || p2 < 1 || p2 >= r2)
	{
		armed = 1;
		return;
	}
	// Repeated each frame the player is inside, also when driving, so the partner is disarmed
	// before this trigger fires.
	if (partner != nullptr)
		partner->armed = 0;
	const bool onFoot = !player->sitsInVehicle() && (player->flags & kTransitionFlag) == 0;
	// A driving player leaves the trigger armed, so getting out inside the radius still fires it.
	if (armed != 0 && onFoot)
		fire();
}

void PairedTrigger::fire()
{
	Player* player = Player::currentPlayer;
	armed = 0;
	player->stop();
	// Set before the script starts, so the target is already there when it runs; it is null for an
	// unpaired trigger.
	player->setTransferTarget(partner);
	if (Script* script = ScriptManager::getInstance()->getScript(kScriptId, kScriptBank))
		script->start();
	player->stop();
}
