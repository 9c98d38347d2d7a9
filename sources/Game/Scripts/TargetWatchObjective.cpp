/*
 * Watches one level object until it dies or until its destination object is the player's character
 * or current vehicle; from then on a countdown runs, and update returns false once that is used
 * up. The constructor puts the blip on and the destructor takes it off, unless forgetObject did so
 * earlier and nulled the pointer that the destructor tests.
 */
#include "Game/Scripts/TargetWatchObjective.h"

#include "Game/HUD/CHudManager.h"
#include "Game/Player/Player.h"
#include "Game/World/LevelObject.h"

TargetWatchObjective::TargetWatchObjective(LevelObject* target, bool highlight) : m_target(target)
{
	if (m_target == nullptr)
		return;
	m_target->setHighlight(kHighlightModel);
	if (CHudManager* hud = CHudManager::getInstance())
		hud->setMinimapBlip(m_target, true, kBlipKind);
	if (!highlight)
		m_target->setHighlight(-1);
}

TargetWatchObjective::~TargetWatchObjective()
{
	if (m_target == nullptr)
		return;
	if (CHudManager* hud = CHudManager::getInstance())
		hud->setMinimapBlip(m_target, false, 0);
	m_target->setHighlight(-1);
}

void TargetWatchObjective::forgetObject(const LevelObject* object)
{
	if (object == nullptr || object != m_target)
		return;
	if (CHudManager* hud = CHudManager::getInstance())
		hud->setMinimapBlip(m_target, false, 0);
	m_target->setHighlight(-1);
	m_target = nullptr;
}

bool TargetWatchObjective::update(int elapsedMs)
{
	if (m_target == nullptr || m_target->isDead())
		return false;
	// The destination no longer matters once this is set: frames of 1500 and 500 ms take 2000 to
	// 500 and then to 0, which returns false.
	if (m_started != 0)
	{
		m_countdown -= elapsedMs;
		return m_countdown > 0;
	}
	LevelObject* reached = m_target->getDestinationObject();
	Player* player = Player::currentPlayer;
	if (reached == nullptr || player == nullptr)
		return true;
	if (reached != player->getCharacter() && reached != player->getCurrentVehicle())
		return true;
	m_started = 1;
	m_countdown = kCatchDelayMs;
	return m_countdown > 0;
}
