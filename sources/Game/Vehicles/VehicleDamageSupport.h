#ifndef GAME_VEHICLES_VEHICLEDAMAGESUPPORT_H
#define GAME_VEHICLES_VEHICLEDAMAGESUPPORT_H

#include <cstdint>

class Character;
class LevelObject;
class Vehicle;
namespace lumora
{
namespace scene
{
class ISceneNode;
}
namespace video
{
class ITexture;
}
} // namespace lumora

//! What the damage, explosion and repair steps of a vehicle share: who the player is, sounds at
//! the vehicle, the smoke and fire effects and the body's texture.
namespace vehicledamage
{
constexpr int kExplosionSound = 286;
constexpr int kFireSound = 288;
//! The share of health below which a vehicle smokes and shows its damage texture.
constexpr float kDamagedShare = 0.3f;

Character* playerCharacter();
bool isPlayersCharacter(const LevelObject* object);
//! The current player itself or its character.
bool isPlayerOrItsCharacter(const LevelObject* object);
//! The player sits in this vehicle.
bool isPlayerVehicle(const Vehicle* vehicle);
//! A one-shot sound at the vehicle; nothing without a sound manager or for a negative id.
void playAt(int id, const Vehicle& vehicle);
//! The HUD's damage indicator back to its rest, not blinking.
void resetDamageIndicator();
//! Shows the effect and, when it is not running yet, starts its animation looping at the middle
//! of its range.
void showEffect(lumora::scene::ISceneNode* node);
//! Puts the effect's animators back to their start and holds them there.
void stopEffect(lumora::scene::ISceneNode* node);
//! The texture of the node's first material; nothing without a node, material or texture.
void setFirstTexture(lumora::scene::ISceneNode* node, lumora::video::ITexture* texture);
//! Health over the maximum; a vehicle without a maximum counts as whole while alive.
float healthShare(const Vehicle& vehicle);
//! The fire loop at the vehicle: started when silent and not suppressed, else moved along.
void keepFireSound(Vehicle& vehicle);
void stopFireSound(Vehicle& vehicle);
//! The damage texture on the body once, when the health share is below the limit.
void showDamageTexture(Vehicle& vehicle, float belowShare);
} // namespace vehicledamage

#endif
