#ifndef BRIX_CORE_THREADREGISTRY_H
#define BRIX_CORE_THREADREGISTRY_H

#include "brix/Mutex.h"

namespace brix {

class Thread;

//! The threads started through brix::Thread that are running now, at most 16 at a time.
//! Registering a 17th is a programming error and stops the program with a message.
class ThreadRegistry
{
public:
	static const int CAPACITY = 16;

	ThreadRegistry();

	ThreadRegistry(const ThreadRegistry&) = delete;
	ThreadRegistry& operator=(const ThreadRegistry&) = delete;

	//! Appends the thread; stops the program when 16 are already registered.
	void Register(Thread* thread);

	//! Removes the thread (the last entry takes its place); an absent thread is ignored.
	void Unregister(Thread* thread);

	bool Contains(const Thread* thread) const;
	int GetCount() const;

	//! Stops every registered thread that is not the main thread (at framework shut-down).
	void StopAll();

	//! The process-wide registry; it is never destroyed, so threads ending at exit may still
	//! unregister.
	static ThreadRegistry& Get();

private:
	mutable Mutex Lock;
	Thread* Threads[CAPACITY];
	int Count;
};

} // namespace brix

#endif
