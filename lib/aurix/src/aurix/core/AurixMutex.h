#ifndef AURIX_CORE_AURIXMUTEX_H
#define AURIX_CORE_AURIXMUTEX_H

#include <pthread.h>

namespace aurix
{

//! The engine's lock: a plain POSIX mutex with default attributes, so it is not recursive and a
//! thread must never take it twice.
class AurixMutex
{
public:
	AurixMutex() { pthread_mutex_init(&Native, nullptr); }
	~AurixMutex() { pthread_mutex_destroy(&Native); }

	AurixMutex(const AurixMutex&) = delete;
	AurixMutex& operator=(const AurixMutex&) = delete;

	void Lock() { pthread_mutex_lock(&Native); }
	void Unlock() { pthread_mutex_unlock(&Native); }

private:
	pthread_mutex_t Native;
};

//! Holds an `AurixMutex` for the life of a scope.
class AurixLock
{
public:
	explicit AurixLock(AurixMutex& mutex) : Held(mutex) { Held.Lock(); }
	~AurixLock() { Held.Unlock(); }

	AurixLock(const AurixLock&) = delete;
	AurixLock& operator=(const AurixLock&) = delete;

private:
	AurixMutex& Held;
};

} // namespace aurix

#endif
