#include "Game/Kestrane/Player.h"
#include "Game/Kestrane/Vehicle/Vehicle.h"
#include "Game/Scripts/MissionObjectives.h"
#include "Game/Scripts/ObjectiveSupport.h"

namespace vehiclecondition
{
//! Bit 1 of the vehicle's collision byte: it hit a character.
constexpr std::uint8_t kCharacterHit = 0x2;
constexpr float kSpeedLimitKmh = 75.0f;

//! Points for a time at a rate per second.
float perSecond(int elapsedMs, int rate)
{
	return static_cast<float>(elapsedMs * rate) / 1000.0f;
}
} // namespace vehiclecondition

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
	using namespace vehiclecondition;
	objectivesupport::selectGaugeIcon(0);
	const Player* player = Player::currentPlayer;
	objectivesupport::setGaugeVisible(m_vehicle != nullptr && player != nullptr &&
									  player->getCurrentVehicle() == m_vehicle);
	// A vehicle that left the game takes no more damage; the score stays where it was.
	if (m_vehicle != nullptr)
	{
		const int health = m_vehicle->getHealth();
		if (health != m_lastHealth)
		{
			if (health < m_lastHealth)
				m_score -= static_cast<float>((m_lastHealth - health) * 5);
			m_lastHealth = health;
		}
		if ((m_vehicle->collisionHold & kCharacterHit) != 0)
		{
			m_vehicle->collisionHold = static_cast<std::uint8_t>(m_vehicle->collisionHold & ~kCharacterHit);
			m_score -= 20.0f;
		}
		if (m_vehicle->getSpeed() > kSpeedLimitKmh)
			m_score -= perSecond(elapsedMs, 25);
		if (m_vehicle->isAirborne())
			m_score -= perSecond(elapsedMs, 50);
		if (m_vehicle->drift > 0.0f)
			m_score -= perSecond(elapsedMs, 50);
	}
	const int level = objectivesupport::wantedLevel();
	if (level > 0)
		m_score -= perSecond(elapsedMs, 10);
	if (level != m_lastWantedLevel)
	{
		if (level > m_lastWantedLevel)
			m_score -= static_cast<float>((level - m_lastWantedLevel) * 100);
		m_lastWantedLevel = level;
	}
	objectivesupport::setGaugeFill((kFullScore - m_score) / kFullScore);
	return m_score >= 0.0f;
}

void VehicleConditionObjective::forgetObject(const LevelObject* object)
{
	if (object != nullptr && object == m_vehicle)
		m_vehicle = nullptr;
}
