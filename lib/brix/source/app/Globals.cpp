/*
 * Creates the shared globals on first request and deletes them on demand; teardown stops the
 * registered threads before the main thread is unregistered.
 */
#include "brix/Globals.h"

#include "core/ThreadRegistry.h"

namespace brix
{

Globals* gGlobals = nullptr;

GlobalsBase::GlobalsBase()
{
	ThreadRegistry::Get().Register(&mainThread);
}

GlobalsBase::~GlobalsBase()
{
	ThreadRegistry::Get().StopAll();
	ThreadRegistry::Get().Unregister(&mainThread);
}

Globals* CreateGlobals()
{
	if (!gGlobals)
		gGlobals = new Globals();
	return gGlobals;
}

void DestroyGlobals()
{
	delete gGlobals;
	gGlobals = nullptr;
}

} // namespace brix
