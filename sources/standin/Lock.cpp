/*
 * Creates one Lock on the first getInstance call and keeps it until destroyInstance. A later
 * getInstance builds a new one, so pointers must not be kept across destroyInstance.
 */
#include "Game/Kestrane/Lock.h"

#include "standin/CallRecorder.h"

namespace
{
Lock* gLockMarker = nullptr;
}

Lock* Lock::getInstance()
{
	if (gLockMarker == nullptr)
		gLockMarker = new Lock();
	return gLockMarker;
}

void Lock::destroyInstance()
{
	delete gLockMarker;
	gLockMarker = nullptr;
	CallRecorder::Record("Lock::destroyInstance");
}

void Lock::update()
{
	CallRecorder::Record("Lock::update");
}

void Lock::clearTarget()
{
	target = nullptr;
	CallRecorder::Record("Lock::clearTarget");
}
