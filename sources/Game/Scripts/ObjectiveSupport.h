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
//! The text of an id in the current language; without the application it reads as "#id".
const char* localText(int id);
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
} // namespace objectivesupport

#endif
