/*
 * Answers who the player is and gives the damage code its effects, sounds and body texture. No
 * state is kept here: the current player and the managers are looked up at each call, and what is
 * missing ends the call quietly. showEffect and stopEffect work as a pair through the timeline's
 * speed, where zero marks an effect at rest, so both can be called every frame without disturbing
 * one already in the wanted state.
 */
#include "Game/Vehicles/VehicleDamageSupport.h"

#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/DamageIndicator.h"
#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "Game/Vehicles/Vehicle.h"
#include "IO/Audio/SoundManager.h"
#include "lumora/scene/IMeshSceneNode.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/scene/ISceneNodeAnimator.h"
#include "lumora/scene/ITimelineController.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/CMaterialRenderer.h"
#include "lumora/video/ITexture.h"

namespace vehicledamage
{
Character* playerCharacter()
{
	const Player* player = Player::currentPlayer;
	// The cast answers null when the player's object is not a Character, so callers have to test
	// the result.
	return player != nullptr ? dynamic_cast<Character*>(player->getCharacter()) : nullptr;
}

bool isPlayersCharacter(const LevelObject* object)
{
	const Player* player = Player::currentPlayer;
	return object != nullptr && player != nullptr && player->getCharacter() == object;
}

bool isPlayerOrItsCharacter(const LevelObject* object)
{
	const Player* player = Player::currentPlayer;
	return object != nullptr && player != nullptr &&
		   (object == static_cast<const Character*>(player) || object == player->getCharacter());
}

bool isPlayerVehicle(const Vehicle* vehicle)
{
	const Player* player = Player::currentPlayer;
	// A current vehicle alone does not count: the player must also be seated at this moment.
	return vehicle != nullptr && player != nullptr && player->sitsInVehicle() && player->getCurrentVehicle() == vehicle;
}

void playAt(int id, const Vehicle& vehicle)
{
	SoundManager* sounds = SoundManager::getInstance();
	if (sounds == nullptr || id < 0)
		return;
	const lumora::core::vector3df at = vehicle.getPosition();
	const float position[3] = {at.X, at.Y, at.Z};
	sounds->playSound(id, position, false, 1.0f, 0, true, 1.0f, nullptr);
}

void resetDamageIndicator()
{
	if (CHudManager* hud = CHudManager::getInstance())
		if (DamageIndicator* indicator = hud->getDamageIndicator())
			indicator->reset();
}

void showEffect(lumora::scene::ISceneNode* node)
{
	if (node == nullptr)
		return;
	// Read before the node is shown, because afterwards it would be true for every effect and a
	// hidden one with a running timeline would not be restarted.
	const bool wasShown = node->isVisible();
	node->setVisible(true);
	for (lumora::scene::ISceneNodeAnimator* animator : node->getAnimators())
		if (lumora::scene::ITimelineController* timeline = animator->getTimelineCtrl())
			if (!wasShown || timeline->getSpeed() == 0.0f)
			{
				timeline->setLoop(true);
				// A clip from 200 to 1000 starts at 600. The jump happens only on a start;
				// repeated each frame, it would pin the animation to that point.
				timeline->jumpTo((timeline->getCurrentClipStart() + timeline->getCurrentClipEnd()) / 2);
				timeline->setSpeed(1.0f);
			}
}

void stopEffect(lumora::scene::ISceneNode* node)
{
	// The node's visibility is left alone; a later showEffect restarts it because the speed is
	// zero.
	if (node == nullptr)
		return;
	for (lumora::scene::ISceneNodeAnimator* animator : node->getAnimators())
		if (lumora::scene::ITimelineController* timeline = animator->getTimelineCtrl())
		{
			// Every undamaged car stops its effects every frame: one already at rest is left alone.
			if (timeline->getSpeed() == 0.0f && timeline->getCurrentTime() == timeline->getCurrentClipStart())
				continue;
			timeline->jumpTo(timeline->getCurrentClipStart());
			timeline->setSpeed(0.0f);
		}
}

void setFirstTexture(lumora::scene::ISceneNode* node, lumora::video::ITexture* texture)
{
	// A loaded scene hangs the body's mesh under its named node.
	if (node != nullptr && node->getMaterialCount() == 0 && Vehicle::meshNodeOf(node) != nullptr)
		node = Vehicle::meshNodeOf(node);
	// Checked again because the node may have been swapped for its mesh above.
	if (node == nullptr || texture == nullptr || node->getMaterialCount() == 0)
		return;
	const boost::intrusive_ptr<lumora::video::CMaterial> material = node->getMaterial(0);
	if (!material || material->getMaterialRenderer() == nullptr)
		return;
	// The slot is looked up in the material's own renderer; a material without such a texture
	// parameter stays unchanged.
	const std::uint16_t id = material->getMaterialRenderer()->getParameterID(lumora::video::ESPT_TEXTURE, 0);
	if (id != lumora::video::INVALID_ID)
		material->setParameter(id, 0, boost::intrusive_ptr<lumora::video::ITexture>(texture));
}
} // namespace vehicledamage
