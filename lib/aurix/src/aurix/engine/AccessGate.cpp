/*
 * Keeps the counts of shared and exclusive holders under a mutex that is held only to test and
 * change them, not for the length of a hold.
 */
#include "aurix/engine/AccessGate.h"

#include "brix/Thread.h"

namespace aurix
{

void AccessGate::EnterShared()
{
	for (;;)
	{
		Mutex.Lock();
		if (Writers == 0)
		{
			++Readers;
			Mutex.Unlock();
			return;
		}
		// Released before sleeping, since the present holder needs this mutex to leave.
		Mutex.Unlock();
		brix::Thread::Sleep(1);
	}
}

void AccessGate::LeaveShared()
{
	AurixLock lock(Mutex);
	if (Readers > 0)
		--Readers;
}

void AccessGate::EnterExclusive()
{
	for (;;)
	{
		Mutex.Lock();
		if (Writers == 0 && Readers == 0)
		{
			Writers = 1;
			Mutex.Unlock();
			return;
		}
		Mutex.Unlock();
		brix::Thread::Sleep(1);
	}
}

void AccessGate::LeaveExclusive()
{
	AurixLock lock(Mutex);
	Writers = 0;
}

} // namespace aurix
