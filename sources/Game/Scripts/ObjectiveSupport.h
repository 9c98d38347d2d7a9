#ifndef GAME_SCRIPTS_OBJECTIVESUPPORT_H
#define GAME_SCRIPTS_OBJECTIVESUPPORT_H

#include "lumora/core/vector3d.h"

class LevelObject;
class Vehicle;

//! What the mission objectives and the condition gauge read of the player, the HUD and the texts.
namespace objectivesupport
{
//! Where the player is: the vehicle's place while seated in one, else the character's. False
//! without a current player.
bool playerPosition(lumora::core::vector3df& out);
//! The player sits in that vehicle (driver or passenger) as its current one.
bool playerSeatedIn(const LevelObject* vehicle);
//! The player's current vehicle, none without a player.
Vehicle* playerVehicle();
//! The player's character or current vehicle.
bool isPlayerObject(const LevelObject* object);
//! The current wanted level, 0 when nobody keeps one.
int wantedLevel();
//! The context-action widget: shown or hidden, its look (0, 1, 2), its fill, and a reset.
void setGaugeVisible(bool on);
void selectGaugeIcon(int which);
void setGaugeFill(float ratio);
void resetGauge();
//! Minimap blips through the HUD, nothing without one.
void setBlip(LevelObject* object, int kind);
void removeBlip(LevelObject* object);
//! The condition points a vehicle loses in one update: 5 per lost health point, 20 for a character
//! hit (the mark is cleared), 25 a second above 75 km/h, 50 a second in the air and 50 drifting.
float vehicleConditionLoss(Vehicle& vehicle, bool airborne, int elapsedMs, int& lastHealth);
//! The condition points the police cost: 10 a second while wanted, 100 per level risen.
float wantedConditionLoss(int elapsedMs, int& lastWantedLevel);
} // namespace objectivesupport

#endif
