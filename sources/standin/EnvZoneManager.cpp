/*
 * Publishes the most recently constructed manager through getInstance, which creates nothing
 * itself and answers null until a manager exists.
 */
#include "Game/Kestrane/EnvZone.h"

#include <string>

#include "standin/CallRecorder.h"

namespace
{
EnvZoneManager* gEnvZoneManagerInstance = nullptr;
}

EnvZoneManager::EnvZoneManager()
{
	gEnvZoneManagerInstance = this;
	CallRecorder::Record("EnvZoneManager::EnvZoneManager");
}

EnvZoneManager::~EnvZoneManager()
{
	// With A and then B constructed, destroying A leaves B published, while destroying B leaves
	// null even if A still lives.
	if (gEnvZoneManagerInstance == this)
		gEnvZoneManagerInstance = nullptr;
	CallRecorder::Record("EnvZoneManager::~EnvZoneManager");
}

EnvZoneManager* EnvZoneManager::getInstance()
{
	return gEnvZoneManagerInstance;
}

void EnvZoneManager::update(int dtMs, const lumora::core::vector3d<float>& /*cameraPosition*/)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("EnvZoneManager::update", std::to_string(dtMs));
}

void EnvZoneManager::restartAmbientSound()
{
	CallRecorder::Record("EnvZoneManager::restartAmbientSound");
}
