/*
 * Wraps a pthread mutex made with the recursive type; the attributes matter only during creation.
 */
#include "brix/Mutex.h"

namespace brix {

Mutex::Mutex()
{
	pthread_mutexattr_t attributes;
	pthread_mutexattr_init(&attributes);
	pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
	pthread_mutex_init(&Native, &attributes);
	pthread_mutexattr_destroy(&attributes);
}

Mutex::~Mutex()
{
	pthread_mutex_destroy(&Native);
}

void Mutex::Lock()
{
	pthread_mutex_lock(&Native);
}

void Mutex::Unlock()
{
	pthread_mutex_unlock(&Native);
}

bool Mutex::TryLock()
{
	// Also succeeds when the calling thread already holds the lock, and then needs its own Unlock.
	return pthread_mutex_trylock(&Native) == 0;
}

} // namespace brix
