/*
 * Wraps the POSIX calls behind a Thread: reading and setting its priority, waiting for its end and
 * giving up its handle. Joinable records that the handle still has to be released, by Join or by
 * the destructor.
 */
#include "core/ThreadImpl.h"

#include <sched.h>

namespace brix {

Thread::Impl::Impl(Thread* owner, bool isMain)
	: Owner(owner), Handle(isMain ? pthread_self() : pthread_t()), IsMain(isMain), Priority(0),
	  Joinable(false)
{
	if (IsMain)
		Priority = ReadPriority();
}

Thread::Impl::~Impl()
{
	// Destroyed from its own thread: nobody is left to wait for it.
	if (Joinable && pthread_equal(Handle, pthread_self()))
		pthread_detach(Handle);
}

void Thread::Impl::SetPriority(int priority)
{
	int policy = 0;
	sched_param parameters{};
	if (pthread_getschedparam(Handle, &policy, &parameters) != 0)
		return;
	const int lowest = sched_get_priority_min(policy);
	const int highest = sched_get_priority_max(policy);
	if (priority < lowest)
		priority = lowest;
	if (priority > highest)
		priority = highest;
	parameters.sched_priority = priority;
	// Priority keeps its old value when the system refuses the change.
	if (pthread_setschedparam(Handle, policy, &parameters) == 0)
		Priority = priority;
}

int Thread::Impl::ReadPriority() const
{
	int policy = 0;
	sched_param parameters{};
	if (pthread_getschedparam(Handle, &policy, &parameters) != 0)
		return 0;
	return parameters.sched_priority;
}

void Thread::Impl::Join()
{
	// A thread that joined itself could never finish waiting, and joining the same handle twice is
	// undefined.
	if (!Joinable || pthread_equal(Handle, pthread_self()))
		return;
	pthread_join(Handle, nullptr);
	Joinable = false;
}

} // namespace brix
