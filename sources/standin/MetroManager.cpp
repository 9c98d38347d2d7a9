/*
 * Registers the MetroManager built last and records its calls. getInstance creates nothing and
 * returns null while no manager is registered.
 */
#include "Game/Kestrane/Metro.h"

#include <string>

#include "standin/CallRecorder.h"

namespace
{
MetroManager* gMetroManagerInstance = nullptr;
}

MetroManager::MetroManager()
{
	gMetroManagerInstance = this;
	CallRecorder::Record("MetroManager::MetroManager");
}

MetroManager::~MetroManager()
{
	// Only the registered object clears the pointer: if A is built, then B, destroying A leaves B
	// registered.
	if (gMetroManagerInstance == this)
		gMetroManagerInstance = nullptr;
	CallRecorder::Record("MetroManager::~MetroManager");
}

MetroManager* MetroManager::getInstance()
{
	return gMetroManagerInstance;
}

void MetroManager::load()
{
	CallRecorder::Record("MetroManager::load");
}

void MetroManager::destroy()
{
	CallRecorder::Record("MetroManager::destroy");
}

void MetroManager::updatePrePhysics(int dtMs)
{
	// The number is turned into text only while the recorder listens.
	if (CallRecorder::Listening())
		CallRecorder::Record("MetroManager::updatePrePhysics", std::to_string(dtMs));
}

void MetroManager::updatePostPhysics(int dtMs)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("MetroManager::updatePostPhysics", std::to_string(dtMs));
}
