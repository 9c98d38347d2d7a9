/*
 * Gives the trace two sources, which addTo registers together: one reads the camera manager, the
 * other the current player and the controls. Each looks its objects up anew on every call and
 * writes nothing when its manager or player is null, so these may come and go while the trace
 * runs. The player's source also hands over to the vehicle-use and input traces, which it
 * therefore reaches only while there is a current player.
 */
#include "Game/Dev/PlayerTrace.h"

#include <cstdio>
#include <string>

#include "Core/Application.h"
#include "Game/Camera/CameraManager.h"
#include "Game/ControlHandlers/CControlManager.h"
#include "Game/Dev/VehicleUseTrace.h" // vehicle use
#include "Game/Dev/InputTrace.h" // desktop input
#include "Game/Dev/WorldTrace.h"
#include "Game/Player/Player.h"

void PlayerTrace::traceCameraManager(WorldTrace& trace)
{
	CameraManager* cameras = CameraManager::peekInstance();
	if (cameras == nullptr)
		return;
	trace.report("camera", "mode", std::to_string(cameras->getMode()));
	trace.report("camera", "blending", cameras->isBlending() ? "1" : "0");
	trace.report("camera", "ready", cameras->isCurrentCameraReady() ? "1" : "0");
	trace.report("camera", "fov", WorldTrace::coordinate(cameras->getFovDegrees()));
}

void PlayerTrace::tracePlayer(WorldTrace& trace)
{
	const Player* player = Player::currentPlayer;
	if (player == nullptr)
		return;
	const Application* app = Application::GetInstance();
	// Without an application or a control manager only the two rows in this block drop out; the
	// player's own still follow.
	if (const CControlManager* controls = app != nullptr ? app->GetControlManager() : nullptr)
	{
		trace.report("player", "handler", std::to_string(controls->getCurrentHandlerType()));
		trace.report("player", "transition", std::to_string(controls->getState()));
	}
	trace.report("player", "armour", std::to_string(player->armour));
	trace.report("player", "money", std::to_string(player->getMoney()));
	// What the level's set-up leaves: the story's own player, his ammunition counted.
	trace.report("player", "main", Player::mainPlayer == player ? "1" : "0");
	trace.report("player", "infammo", player->hasInfiniteAmmo() ? "1" : "0");
	char stick[64];
	// Angle and magnitude share one row, so a change in either shows up as a new pair: 1.5 and
	// 0.25 give "1.5000 0.2500". The size passed to snprintf keeps the text within the buffer.
	std::snprintf(stick, sizeof stick, "%.4f %.4f", static_cast<double>(player->getStickAngle()),
				  static_cast<double>(player->getStickMagnitude()));
	trace.report("player", "stick", stick);
	tracePlayerVehicleUse(trace, *player); // vehicle use
	// desktop input
	InputTrace::tracePlayerInput(trace);
}

void PlayerTrace::addTo(WorldTrace& trace)
{
	trace.addSource(&PlayerTrace::traceCameraManager);
	trace.addSource(&PlayerTrace::tracePlayer);
}
