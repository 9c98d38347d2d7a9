#ifndef BRIX_CORE_THREADIMPL_H
#define BRIX_CORE_THREADIMPL_H

#include <pthread.h>

#include "brix/Thread.h"

namespace brix {

//! The system part of a brix::Thread: the POSIX handle and the scheduling priority.
class Thread::Impl
{
public:
	//! For the calling thread (main) or for a thread still to be created.
	Impl(Thread* owner, bool isMain);
	virtual ~Impl();

	//! Clamps to the range of the thread's scheduling policy and applies it with that policy;
	//! remembers the priority applied.
	virtual void SetPriority(int priority);

	//! The priority the system reports for the handle.
	int ReadPriority() const;

	//! Waits for a created thread to end, unless the caller is that thread; each created
	//! thread is waited for once.
	void Join();

	Thread* Owner;
	pthread_t Handle;
	bool IsMain;
	int Priority;
	bool Joinable;   // created and not yet waited for
};

} // namespace brix

#endif
