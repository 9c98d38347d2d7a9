/*
 * Manages a weapon's scene nodes, its held projectiles and the rules that follow from its type
 * number. The weapon holds its own reference to the left gun and flash nodes, which setModelNodes
 * swaps and the destructor gives back. One bit mask answers the firearm question and, with type 2
 * added, decides whether showModel and hideModel touch anything. Left-gun queries fall back to the
 * weapon's own position and direction when there is no second node.
 */
#include "Game/Weapon/Weapon.h"

#include <cstring>

#include "Game/Achievements/Achievements.h"
#include "Game/Player/Player.h"
#include "Game/States/GS3DStuff.h"
#include "Game/Weapon/Grenade.h"
#include "Game/Weapon/Molotov.h"
#include "Game/Weapon/Rocket.h"
#include "lumora/core/CMatrix4.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/scene/ITimelineController.h"

namespace weapon
{
constexpr std::uint32_t kDebugColour = 0xFF00FF00u;
constexpr float kDebugLength = 200.0f;

//! The +X axis (first row) of a node's absolute transformation.
lumora::core::vector3df xAxisOf(const lumora::scene::ISceneNode* node)
{
	const auto& m = node->getAbsoluteTransformation();
	return lumora::core::vector3df(m[0], m[1], m[2]);
}

// Depth-first and including the start node, so the first match in child order wins; unnamed nodes
// are passed over but their children are still searched.
lumora::scene::ISceneNode* findByName(lumora::scene::ISceneNode* node, const char* name)
{
	if (node->getName() != nullptr && std::strcmp(node->getName(), name) == 0)
		return node;
	for (lumora::scene::ISceneNode* child : node->getChildren())
		if (lumora::scene::ISceneNode* found = findByName(child, name))
			return found;
	return nullptr;
}

void unhook(lumora::scene::ITimelineController* timeline)
{
	if (timeline != nullptr)
		timeline->setCallback(nullptr, nullptr);
}

// Leaves the parent first, while the weapon's own reference still keeps the node alive, then gives
// that reference back. The caller's pointer becomes null, so a second call does nothing.
void detach(lumora::scene::ISceneNode*& node)
{
	if (node == nullptr)
		return;
	if (node->getParent() != nullptr)
		node->remove();
	node->drop();
	node = nullptr;
}
} // namespace weapon

bool isMeleeWeaponType(int type)
{
	return type == 1 || type == 2;
}

Weapon::Weapon() = default;

Weapon::~Weapon()
{
	// Callbacks are cleared before the nodes go, so a timeline that outlives the weapon has
	// nothing left to call.
	weapon::unhook(flashTimeline);
	weapon::unhook(leftFlashTimeline);
	flashTimeline = nullptr;
	leftFlashTimeline = nullptr;
	weapon::detach(flashNode);
	weapon::detach(leftFlashNode);
	weapon::detach(leftGunNode);
	// A projectile still held at this point belongs to the weapon; deleting a null pointer is
	// harmless.
	delete heldRocket;
	delete heldMolotov;
	delete heldGrenade;
	heldRocket = nullptr;
	heldMolotov = nullptr;
	heldGrenade = nullptr;
}

lumora::scene::ISceneNode* Weapon::findModelNode(lumora::scene::ISceneNode* root, const char* name)
{
	if (root == nullptr || name == nullptr)
		return nullptr;
	if (lumora::scene::ISceneNode* byId = root->getSceneNodeFromUID(name))
		return byId;
	return weapon::findByName(root, name);
}

bool Weapon::isCurrentPlayer(const Character* holder)
{
	// Both the Player object itself and the character it plays count as the current player.
	const Player* player = Player::currentPlayer;
	return holder != nullptr && player != nullptr &&
		   (holder == player || static_cast<const LevelObject*>(holder) == player->getCharacter());
}

void Weapon::setTwoHanded(bool value)
{
	weaponFlags = value ? (weaponFlags | kFlagTwoHanded) : (weaponFlags & ~kFlagTwoHanded);
}

bool Weapon::isFirearm() const
{
	// The range test comes first because shifting by a negative or too large count is undefined.
	// The mask covers 3 and 5 to 14: for type 4, 0x7FE8 >> 4 is 0x7FE, whose low bit is 0, while
	// type 5 gives 0x3FF and passes.
	return type > 0 && type < 16 && ((kFirearmMask >> type) & 1u) != 0;
}

bool Weapon::hasVisibleModel(int value)
{
	return value == 2 || (value > 0 && value < 16 && ((kFirearmMask >> value) & 1u) != 0);
}

lumora::core::vector3df Weapon::getLeftGunPosition() const
{
	return leftGunNode != nullptr ? leftGunNode->getAbsolutePosition() : getPosition();
}

lumora::core::vector3df Weapon::getLeftGunDirection() const
{
	return leftGunNode != nullptr ? weapon::xAxisOf(leftGunNode) : getDirection();
}

void Weapon::setModelNodes(lumora::scene::ISceneNode* leftGun, lumora::scene::ISceneNode* flash,
						   lumora::scene::ISceneNode* leftFlash)
{
	lumora::scene::ISceneNode* const given[3] = {leftGun, flash, leftFlash};
	lumora::scene::ISceneNode** const kept[3] = {&leftGunNode, &flashNode, &leftFlashNode};
	for (int i = 0; i < 3; ++i)
	{
		// The new node is grabbed before the old one is released, so handing in the node already
		// kept cannot destroy it.
		if (given[i] != nullptr)
			given[i]->grab();
		weapon::detach(*kept[i]);
		*kept[i] = given[i];
	}
	weapon::unhook(flashTimeline);
	weapon::unhook(leftFlashTimeline);
	flashTimeline = nullptr;
	leftFlashTimeline = nullptr;
}

void Weapon::unlock()
{
	Achievements::setStatBit(type, false);
	locked = 0;
}

void Weapon::lock()
{
	Achievements::setStatBit(type, true);
	locked = 1;
}

void Weapon::showModel()
{
	// Showing respects the object's shown flag; hiding below does not ask for it.
	if ((flags & kFlagShown) == 0 || !hasVisibleModel(type))
		return;
	if (sceneNode != nullptr)
		sceneNode->setVisible(true);
	if (isDualWield() && leftGunNode != nullptr)
		leftGunNode->setVisible(true);
}

void Weapon::hideModel()
{
	if (!hasVisibleModel(type))
		return;
	if (sceneNode != nullptr)
		sceneNode->setVisible(false);
	// No dual-wield test here, so a left gun made visible earlier is hidden even if the flag has
	// since been cleared.
	if (leftGunNode != nullptr)
		leftGunNode->setVisible(false);
}

lumora::core::vector3df Weapon::getDirection() const
{
	return -getSideVector();
}

void Weapon::debugDraw()
{
	const lumora::core::vector3df from = getPosition();
	GS3DStuff::DebugDrawLine(from, from + getDirection() * weapon::kDebugLength, weapon::kDebugColour);
	if (isDualWield() && leftGunNode != nullptr)
	{
		const lumora::core::vector3df left = leftGunNode->getAbsolutePosition();
		GS3DStuff::DebugDrawLine(left, left + weapon::xAxisOf(leftGunNode) * weapon::kDebugLength,
								 weapon::kDebugColour);
	}
}
