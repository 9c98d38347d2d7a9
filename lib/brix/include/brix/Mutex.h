#ifndef BRIX_MUTEX_H
#define BRIX_MUTEX_H

#include <pthread.h>

namespace brix {

//! One recursive lock: the thread that holds it may lock it again and must unlock it as often.
class Mutex
{
public:
	Mutex();
	~Mutex();

	Mutex(const Mutex&) = delete;
	Mutex& operator=(const Mutex&) = delete;

	void Lock();
	void Unlock();

	//! True when the lock was taken without waiting.
	bool TryLock();

	//! The system lock, for the condition variable made with this mutex.
	pthread_mutex_t* GetNative() { return &Native; }

private:
	pthread_mutex_t Native;
};

//! Holds a mutex for the life of a scope.
class ScopedLock
{
public:
	explicit ScopedLock(Mutex& mutex) : Held(mutex) { Held.Lock(); }
	~ScopedLock() { Held.Unlock(); }

	ScopedLock(const ScopedLock&) = delete;
	ScopedLock& operator=(const ScopedLock&) = delete;

private:
	Mutex& Held;
};

} // namespace brix

#endif
