#ifndef BRIX_CONDITION_H
#define BRIX_CONDITION_H

#include <pthread.h>

#include "brix/Mutex.h"

namespace brix {

//! A condition variable bound to one brix::Mutex, with a time-out in milliseconds measured on
//! the program's clock (brix::Clock), so a test that installs a manual clock steps the time-out.
//! A signal wakes exactly one waiter that is waiting at the time; with nobody waiting it is lost.
class Condition
{
public:
	explicit Condition(Mutex& mutex);
	~Condition();

	Condition(const Condition&) = delete;
	Condition& operator=(const Condition&) = delete;

	//! The caller holds the mutex (once). 0 waits without limit; otherwise waits until signalled
	//! or until the milliseconds have passed on the clock. True when signalled, false on time-out.
	//! The installed clock must stay installed for the whole wait.
	bool Wait(unsigned milliseconds);

	//! Wakes one waiter. Takes the mutex (it is recursive, so a holder may signal).
	void Signal();

private:
	Mutex& Lock;            // the mutex every waiter and signaller shares
	pthread_cond_t Native;  // waits on the monotonic system clock
	unsigned Waiters;       // threads inside Wait
	unsigned Wakeups;       // signals given to waiters and not yet taken (never above Waiters)
};

} // namespace brix

#endif
