#ifndef GAME_SIDEMISSIONS_SIDEMISSIONWORLD_H
#define GAME_SIDEMISSIONS_SIDEMISSIONWORLD_H

#include <string>
#include <vector>

#include "lumora/core/vector3d.h"

class Character;
class LevelObject;
class Vehicle;

//! What the side missions ask of the world: the player's vehicle, markers in the ring around it,
//! the level's target objects, HUD messages, sounds and the two story scripts that hold and free
//! the player's input while the vehicle stops.
namespace sidemissionworld
{
//! The marker's navigation group (the roads, where the vehicle can reach it).
constexpr int kMarkerNavGroup = 0;
//! The radius of a target without one of its own.
constexpr float kDefaultRadius = 300.0f;
//! The category of the level's target objects.
constexpr int kTargetCategory = 9;
constexpr int kHoldInputScript = 79;
constexpr int kFreeInputScript = 78;
constexpr int kMissionMessageSlot = 9;
constexpr int kSecondMessageSlot = 11;
constexpr int kCountdownSlot = 16;

//! The vehicle the player sits in, or null on foot.
LevelObject* playerVehicle();
//! The same as a vehicle, when it is one.
Vehicle* playerVehicleBody();
//! A marker of the metatype at a navigation point between the radii around the centre, spawned
//! and on the minimap; null with a log line when the metatype or the point is missing.
LevelObject* spawnMarker(int metatype, const lumora::core::vector3df& centre, float inner, float outer);
//! Takes a spawned marker out of play and clears the pointer.
void removeMarker(LevelObject*& marker);
//! Every object of the target category with the metatype, in list order.
std::vector<LevelObject*> collectTargets(int metatype);
LevelObject* nearest(const std::vector<LevelObject*>& objects, const lumora::core::vector3df& point);
//! The point lies within the object's own radius of it.
bool reaches(const LevelObject* object, const lumora::core::vector3df& point);
//! The first of the objects the point reaches, or null.
LevelObject* firstReached(const std::vector<LevelObject*>& objects, const lumora::core::vector3df& point);
void showTargets(const std::vector<LevelObject*>& objects, bool shown);
float distance(const lumora::core::vector3df& a, const lumora::core::vector3df& b);
//! A pedestrian of the table at the point (null with a log line when none can be made).
Character* spawnPassenger(const lumora::core::vector3df& point);
void showMessage(int slot, int textId, int durationMs);
void showMessageText(int slot, const std::string& text, int durationMs);
void playSound(int id);
void startStoryScript(int index);
} // namespace sidemissionworld

#endif
