/*
 * Keeps a score that the vehicle's condition and the wanted level wear down, and fails once it
 * drops below zero. The constructor records the starting health and wanted level, which each
 * update hands to the loss helpers; the destructor hides and resets the gauge.
 */
#include "Game/Player/Player.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/Scripts/MissionObjectives.h"
#include "Game/Scripts/ObjectiveSupport.h"

VehicleConditionObjective::VehicleConditionObjective(Vehicle* vehicle) : m_vehicle(vehicle)
{
	m_lastHealth = m_vehicle != nullptr ? m_vehicle->getHealth() : 0;
	m_lastWantedLevel = objectivesupport::wantedLevel();
	objectivesupport::setGaugeVisible(true);
	objectivesupport::selectGaugeIcon(1);
}

VehicleConditionObjective::~VehicleConditionObjective()
{
	objectivesupport::setGaugeVisible(false);
	objectivesupport::resetGauge();
}

bool VehicleConditionObjective::update(int elapsedMs)
{
	objectivesupport::selectGaugeIcon(0);
	const Player* player = Player::currentPlayer;
	// Only the gauge depends on the player sitting in this vehicle; the losses below are taken off
	// either way.
	objectivesupport::setGaugeVisible(m_vehicle != nullptr && player != nullptr &&
									  player->getCurrentVehicle() == m_vehicle);
	// A vehicle that left the game costs nothing more; only the police still do.
	if (m_vehicle != nullptr)
		m_score -= objectivesupport::vehicleConditionLoss(*m_vehicle, m_vehicle->isAirborne(), elapsedMs, m_lastHealth);
	m_score -= objectivesupport::wantedConditionLoss(elapsedMs, m_lastWantedLevel);
	// The gauge shows what is lost: a full score gives 0, half of it 0.5 and a score of zero 1,
	// which still passes.
	objectivesupport::setGaugeFill((kFullScore - m_score) / kFullScore);
	return m_score >= 0.0f;
}

void VehicleConditionObjective::forgetObject(const LevelObject* object)
{
	if (object != nullptr && object == m_vehicle)
		m_vehicle = nullptr;
}
