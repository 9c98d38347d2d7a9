#ifndef GAME_PLAYER_PLAYERCONTROLS_H
#define GAME_PLAYER_PLAYERCONTROLS_H

class Player;

//! What the player's code asks of the control and camera managers, in one place.
namespace playercontrols
{
//! A handler switch is running.
bool transitionRunning();
//! The handlers act on nothing (a cut-scene, a menu).
bool inputLocked();
void unlockInput();
//! The control manager's frame.
void update(int dtMs);
//! Back to the player's on-foot controls; `animated` unless a cinematic runs.
void switchToPlayer(bool animated);
//! From the targeting controls back to the on-foot ones.
void switchToOnFoot(bool first, bool second);
//! The handlers follow that player.
void bindPlayer(Player* player);
void setCameraRoll(float roll);
} // namespace playercontrols

#endif
