/*
 * Keeps the running threads in a fixed array behind one lock, with the first Count slots filled
 * and no gaps between them. A thread adds itself when its run begins and is removed when it ends
 * or is stopped; StopAll walks a copy of the array.
 */
#include "core/ThreadRegistry.h"

#include <new>

#include "brix/Assert.h"
#include "brix/Thread.h"

namespace brix {

ThreadRegistry::ThreadRegistry() : Threads{}, Count(0)
{
}

void ThreadRegistry::Register(Thread* thread)
{
	ScopedLock hold(Lock);
	if (Count >= CAPACITY)
		Assert(__FILE__, __LINE__, "more than %d threads registered", CAPACITY);
	Threads[Count++] = thread;
}

void ThreadRegistry::Unregister(Thread* thread)
{
	ScopedLock hold(Lock);
	for (int i = 0; i < Count; ++i)
	{
		if (Threads[i] != thread)
			continue;
		// With A, B, C, D registered, removing B moves D into slot 1, clears slot 3 and leaves A,
		// D, C.
		Threads[i] = Threads[Count - 1];
		Threads[--Count] = nullptr;
		return;
	}
}

bool ThreadRegistry::Contains(const Thread* thread) const
{
	ScopedLock hold(Lock);
	for (int i = 0; i < Count; ++i)
		if (Threads[i] == thread)
			return true;
	return false;
}

int ThreadRegistry::GetCount() const
{
	ScopedLock hold(Lock);
	return Count;
}

void ThreadRegistry::StopAll()
{
	// Stop unregisters and waits for the thread, so it runs on a copy, outside the lock.
	Thread* running[CAPACITY];
	int count = 0;
	{
		ScopedLock hold(Lock);
		for (int i = 0; i < Count; ++i)
			running[count++] = Threads[i];
	}
	for (int i = 0; i < count; ++i)
		if (!running[i]->IsMain())
			running[i]->Stop();
}

ThreadRegistry& ThreadRegistry::Get()
{
	// Built in raw static storage, the object needs no heap and gets no destructor call at exit.
	alignas(ThreadRegistry) static unsigned char storage[sizeof(ThreadRegistry)];
	static ThreadRegistry* registry = new (storage) ThreadRegistry();
	return *registry;
}

} // namespace brix
