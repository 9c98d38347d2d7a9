/*
 * Fails the objective when the player stays too far from an object for longer than a grace time.
 * Each update measures the distance, drives the warning and timer texts and reports whether time
 * is left, while draw moves the highlight between a character and the vehicle it rides in. Coming
 * back within range refills the whole grace time.
 */
#include "Game/Characters/Character.h"
#include "Game/Menus/MenuManager.h"
#include "Core/GameText.h"
#include "Game/Scripts/MissionObjectives.h"
#include "Game/Scripts/ObjectiveSupport.h"
#include "Game/World/LevelObject.h"

namespace staynear
{
void hideSlot(int slot)
{
	MenuManager::getInstance().setHudText(slot, nullptr);
}

bool slotShows(int slot)
{
	const char* text = MenuManager::getInstance().getHudText(slot);
	return text != nullptr && *text != '\0';
}
} // namespace staynear

using staynear::hideSlot;
using staynear::slotShows;

// The limit is kept squared in units of 100, with the remainder dropped: a distance of 2550 gives
// 25 * 25 = 625. update scales its value the same way, so no square root is needed. Places are
// highlighted but get no blip.
StayNearObjective::StayNearObjective(LevelObject* object, int distance, int warningText)
	: m_object(object), m_maxDistanceSq((distance / 100) * (distance / 100)), m_warningText(warningText)
{
	if (m_object == nullptr)
		return;
	m_object->setHighlight(kHighlight);
	if (m_object->getCategory() != kPlaceCategory)
		objectivesupport::setBlip(m_object, kBlipKind);
}

StayNearObjective::~StayNearObjective()
{
	if (m_object != nullptr)
	{
		objectivesupport::removeBlip(m_object);
		m_object->setHighlight(-1);
	}
	if (m_highlightedVehicle != nullptr)
		m_highlightedVehicle->setHighlight(-1);
	// Both texts are hidden even when the object has already been forgotten, because the HUD slots
	// outlive this objective.
	hideSlot(kObjectiveTimerSlot);
	hideSlot(kObjectiveWarningSlot);
}

bool StayNearObjective::update(int elapsedMs)
{
	// A distance of -1 never counts as outside: an object without a model cannot be left behind.
	long long d = -1;
	lumora::core::vector3df at;
	if (m_object != nullptr && (m_object->getCategory() == kPlaceCategory || m_object->getSceneNode() != nullptr) &&
		objectivesupport::playerPosition(at))
	{
		const lumora::core::vector3df delta = at - m_object->getPosition();
		// With a limit of 625, a player 2501 units away gives 6255001 / 10000, cut to 625, and is
		// still inside; at 2600 units the result is 676 and the time runs.
		const double squared = static_cast<double>(delta.X) * delta.X + static_cast<double>(delta.Y) * delta.Y +
							   static_cast<double>(delta.Z) * delta.Z;
		// Far beyond any limit saturates rather than overflowing the integer.
		d = squared / 10000.0 < 2.0e9 ? static_cast<long long>(squared / 10000.0) : 2000000000LL;
	}
	MenuManager& menus = MenuManager::getInstance();
	if (d > m_maxDistanceSq)
	{
		m_timeLeft -= elapsedMs;
		// Written only into an empty slot, so a text already showing there is not replaced.
		if (!slotShows(kObjectiveWarningSlot))
			menus.setHudText(kObjectiveWarningSlot, gameText(m_warningText));
	}
	else
	{
		m_timeLeft = m_graceTime;
		if (slotShows(kObjectiveWarningSlot))
			hideSlot(kObjectiveWarningSlot);
	}
	// A full timer means the player is in range, so no countdown is displayed.
	if (m_timeLeft == m_graceTime)
		hideSlot(kObjectiveTimerSlot);
	else
	{
		if (m_timeLeft < 0)
			m_timeLeft = 0;
		menus.setHudText(kObjectiveTimerSlot, formatMissionTime(m_timeLeft).c_str());
	}
	return m_timeLeft > 0;
}

void StayNearObjective::draw()
{
	auto* character = dynamic_cast<Character*>(m_object);
	if (character == nullptr)
		return;
	LevelObject* vehicle = character->getVehicle();
	// A character that still has its highlight while in a vehicle has just got in: the highlight
	// moves to the vehicle. The vehicle is remembered because getVehicle gives null after the
	// character gets out, and its highlight must still be removed then.
	if (vehicle != nullptr && character->getHighlightIndex() != LevelObject::kNone8)
	{
		vehicle->setHighlight(character->getHighlightIndex());
		character->setHighlight(-1);
		m_highlightedVehicle = vehicle;
	}
	else if (vehicle == nullptr && character->getHighlightIndex() == LevelObject::kNone8)
	{
		if (m_highlightedVehicle != nullptr)
			m_highlightedVehicle->setHighlight(-1);
		m_highlightedVehicle = nullptr;
		character->setHighlight(kHighlight);
	}
}

void StayNearObjective::forgetObject(const LevelObject* object)
{
	// Checked apart from the objective's own object, since the vehicle can go first; draw and the
	// destructor would otherwise use a pointer to something gone.
	if (object != nullptr && object == m_highlightedVehicle)
		m_highlightedVehicle = nullptr;
	if (object == nullptr || object != m_object)
		return;
	// The object is going away with its own blip and highlight; only the HUD texts are ours.
	objectivesupport::removeBlip(m_object);
	m_object = nullptr;
}
