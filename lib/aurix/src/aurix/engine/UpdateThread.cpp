/*
 * Runs a callback periodically on a worker thread until asked to stop. Start publishes the
 * callback and flags, then creates a Worker whose Run enters the loop; Stop clears the flags
 * first, so the loop can end, then stops and deletes the worker. The mutex guards the flags and
 * LastTime but not the Thread pointer, so Start and Stop must not overlap.
 */
#include "aurix/engine/UpdateThread.h"

#include "brix/Thread.h"
#include "brix/Time.h"
#include "lumora/os/Printer.h"

namespace aurix
{

double GetTime()
{
	return (double)brix::GetMicroseconds() / 1000000.0;
}

class UpdateThread::Worker : public brix::Thread
{
public:
	explicit Worker(UpdateThread& owner) : brix::Thread(nullptr, 0), Owner(owner) {}
	~Worker() override { Stop(); }

protected:
	void Run() override { Owner.run(); }

private:
	UpdateThread& Owner;
};

UpdateThread::UpdateThread() = default;

UpdateThread::~UpdateThread()
{
	Stop();
}

bool UpdateThread::Start(Callback callback, void* argument, void* userValue)
{
	if (Thread)
		return false;
	if (!callback)
	{
		AurixLock lock(Mutex);
		Running = false;
		return false;
	}
	{
		// These are set before the worker exists, because run reads the callback and its arguments
		// without the lock.
		AurixLock lock(Mutex);
		Function = callback;
		Argument = argument;
		UserValue = userValue;
		Active = true;
		Running = true;
		LastTime = 0.0;
	}
	Thread = new Worker(*this);
	if (!Thread || !Thread->Start(brix::Thread::PRIORITY_NORM))
	{
		lumora::os::Printer::log("aurix: the update thread cannot be started", lumora::ELL_ERROR);
		delete Thread;
		Thread = nullptr;
		AurixLock lock(Mutex);
		Active = Running = false;
		return false;
	}
	return true;
}

void UpdateThread::Stop()
{
	{
		AurixLock lock(Mutex);
		Active = false;
		Running = false;
	}
	if (Thread)
	{
		Thread->Stop();
		delete Thread;
		Thread = nullptr;
	}
}

bool UpdateThread::IsRunning()
{
	AurixLock lock(Mutex);
	return Running;
}

void UpdateThread::run()
{
	Mutex.Lock();
	bool active = Active, running = Running;
	Mutex.Unlock();
	while (running)
	{
		// The mutex is free here, so a long callback does not block IsRunning.
		if (active)
			Function(Argument, UserValue);
		double now = GetTime();
		Mutex.Lock();
		// This spans the end of the previous callback to the end of this one, sleep included: 10
		// ms gives a 23 ms sleep, 40 ms gives 1.
		int elapsedMs = (int)((now - LastTime) * 1000.0);
		LastTime = now;
		Mutex.Unlock();
		int sleepMs = 33 - elapsedMs;
		brix::Thread::Sleep(sleepMs < 1 ? 1 : (unsigned)sleepMs);
		Mutex.Lock();
		active = Active;
		running = Running;
		Mutex.Unlock();
	}
}

} // namespace aurix
