/*
 * Runs Run on a POSIX thread of its own and follows its life through the atomic Status: stopped,
 * starting, running and stopped again. Start creates the system thread, whose entry MyRun
 * registers it, waits briefly, calls Run and unregisters it. Stop ends nothing by force: it
 * changes Status, calls WakeForStop and waits, so Run has to return by itself.
 */
#include "brix/Thread.h"

#include <climits>
#include <pthread.h>

#include "brix/Console.h"
#include "brix/Time.h"
#include "core/ThreadImpl.h"
#include "core/ThreadRegistry.h"

namespace brix {
namespace {

// A new thread waits this long before it runs, as the framework always has.
const unsigned kStartDelayMilliseconds = 10;

} // namespace

Thread::Thread()
	: Runnable(this), StackBuffer(nullptr), StackSize(0), Status(STATUS_RUNNING), Priority(0),
	  UserSlots{}, UserSlotCount(0), UserSlotPointers{}, Platform(std::make_unique<Impl>(this, true))
{
	// Platform reads the calling thread's real priority while it is built, so the value can be
	// copied only now.
	Priority = Platform->Priority;
}

Thread::Thread(char* stackBuffer, unsigned stackSize)
	: Runnable(this), StackBuffer(stackBuffer), StackSize(stackSize), Status(STATUS_STOPPED),
	  Priority(0), UserSlots{}, UserSlotCount(0), UserSlotPointers{}, Platform(std::make_unique<Impl>(this, false))
{
}

Thread::~Thread()
{
	Stop();
}

bool Thread::Start(int priority)
{
	if (Platform->IsMain || Status != STATUS_STOPPED)
	{
		Console::Print("brix::Thread::Start: thread already running (status %d)\n", int(Status));
		return false;
	}
	// A run that ended by itself is waited for before the handle is reused.
	Platform->Join();

	Runnable = this;
	Status = STATUS_STARTING;
	Priority = priority;

	pthread_attr_t attributes;
	pthread_attr_init(&attributes);
	pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_JOINABLE);
	// A size below the system minimum would be refused, so such a thread gets the default stack
	// size.
	if (StackSize >= PTHREAD_STACK_MIN)
		pthread_attr_setstacksize(&attributes, StackSize);
	const int result = pthread_create(&Platform->Handle, &attributes, &Thread::MyRun, this);
	pthread_attr_destroy(&attributes);
	if (result != 0)
	{
		Console::Print("brix::Thread::Start: could not create a thread (error %d)\n", result);
		Status = STATUS_STOPPED;
		return false;
	}
	Platform->Joinable = true;
	Platform->SetPriority(priority);
	return true;
}

void Thread::Stop()
{
	// A thread stopped while starting never calls Run.
	const int status = Status;
	if (status == STATUS_RUNNING || status == STATUS_STARTING)
	{
		// Status changes before the wake-up, so a thread that wakes and checks it already sees the
		// stop.
		Status = STATUS_STOPPED;
		ThreadRegistry::Get().Unregister(this);
		WakeForStop();
	}
	Platform->Join();
}

bool Thread::IsMain() const
{
	return Platform->IsMain;
}

void Thread::Sleep(unsigned milliseconds)
{
	brix::Sleep(milliseconds);
}

void Thread::Yield()
{
	brix::Yield();
}

void* Thread::MyRun(void* self)
{
	Thread* thread = static_cast<Thread*>(self);
	ThreadRegistry::Get().Register(thread);
	Sleep(kStartDelayMilliseconds);
	int starting = STATUS_STARTING;
	// The exchange succeeds only while Status is still starting. A plain store would overwrite a
	// Stop made during the delay, and Run would begin after all.
	if (thread->Status.compare_exchange_strong(starting, STATUS_RUNNING))
		thread->Runnable->Run();
	thread->Status = STATUS_STOPPED;
	ThreadRegistry::Get().Unregister(thread);
	return nullptr;
}

} // namespace brix
