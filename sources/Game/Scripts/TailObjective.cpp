/*
 * Keeps the player within a distance band behind a target: too far loses it, while coming too
 * close or being attacked by it counts as noticed. update checks this, sets m_failText before it
 * returns false and otherwise shows the position in the band on a gauge. The gauge is shared HUD
 * state, shown by the constructor and hidden by the destructor even without a target.
 */
#include <cmath>

#include "Game/Characters/Character.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/Scripts/MissionObjectives.h"
#include "Game/Scripts/ObjectiveSupport.h"
#include "Game/World/LevelObject.h"

namespace tailobjective
{
//! Whom the target attacks: a character's own target, a vehicle's driver's.
const LevelObject* attackTargetOf(LevelObject* target)
{
	if (auto* character = dynamic_cast<Character*>(target))
		return character->target;
	// A vehicle has no target of its own here, so one without a character at the wheel gives null.
	if (auto* vehicle = dynamic_cast<Vehicle*>(target))
		if (auto* driver = dynamic_cast<Character*>(vehicle->getDriver()))
			return driver->target;
	return nullptr;
}
} // namespace tailobjective

TailObjective::TailObjective(LevelObject* target, float maxDistance, float minDistance)
	: m_target(target), m_maxDistance(maxDistance), m_minDistance(minDistance)
{
	objectivesupport::resetGauge();
	objectivesupport::setGaugeVisible(true);
	if (m_target == nullptr)
		return;
	m_target->setHighlight(kHighlight);
	objectivesupport::setBlip(m_target, kBlipKind);
}

TailObjective::~TailObjective()
{
	objectivesupport::setGaugeVisible(false);
	if (m_target == nullptr)
		return;
	objectivesupport::removeBlip(m_target);
	m_target->setHighlight(-1);
}

bool TailObjective::update(int elapsedMs)
{
	(void)elapsedMs;
	// A target out of the streamed world (or gone) cannot be followed or lost.
	if (m_target == nullptr || m_target->getSceneNode() == nullptr)
		return true;
	// A dead target fails with the same text as a noticed player, before any distance is measured.
	if (m_target->isDead())
	{
		m_failText = kNoticedText;
		return false;
	}
	lumora::core::vector3df at;
	if (!objectivesupport::playerPosition(at))
		return true;
	const float d = static_cast<float>(at.getDistanceFrom(m_target->getPosition()));
	if (d > m_maxDistance)
	{
		m_failText = kLostText;
		return false;
	}
	if (d >= m_minDistance && !objectivesupport::isPlayerObject(tailobjective::attackTargetOf(m_target)))
	{
		// Here the distance lies between the two limits, so the fill runs from 0 to 1: with limits
		// 10 and 50, a distance of 20 gives 10 / 40 = 0.25. maxDistance must be above minDistance
		// for the division to work.
		objectivesupport::setGaugeFill((d - m_minDistance) / (m_maxDistance - m_minDistance));
		return true;
	}
	m_failText = kNoticedText;
	return false;
}

void TailObjective::forgetObject(const LevelObject* object)
{
	if (object == nullptr || object != m_target)
		return;
	objectivesupport::removeBlip(m_target);
	// From here on update returns true without measuring, so the loss of the object alone does not
	// fail the objective.
	m_target = nullptr;
}
