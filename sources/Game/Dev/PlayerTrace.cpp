#include "Game/Dev/PlayerTrace.h"

#include <string>

#include "Game/Camera/CameraManager.h"
#include "Game/Dev/WorldTrace.h"
#include "Game/Kestrane/Player.h"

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
	trace.report("player", "money", std::to_string(player->getMoney()));
}

void PlayerTrace::addTo(WorldTrace& trace)
{
	trace.addSource(&PlayerTrace::traceCameraManager);
	trace.addSource(&PlayerTrace::tracePlayer);
}
