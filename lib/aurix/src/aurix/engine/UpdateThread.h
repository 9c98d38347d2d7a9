#ifndef AURIX_ENGINE_UPDATETHREAD_H
#define AURIX_ENGINE_UPDATETHREAD_H

#include "aurix/core/AurixMutex.h"
#include "aurix/core/AurixObject.h"

namespace aurix
{

//! The engine's update thread: calls its callback, then sleeps 33 ms minus the length of the
//! previous round (at least 1 ms), measured on the program's monotonic clock.
class UpdateThread : public AurixObject
{
public:
	using Callback = void (*)(void* argument, void* userValue);

	UpdateThread();
	~UpdateThread();

	UpdateThread(const UpdateThread&) = delete;
	UpdateThread& operator=(const UpdateThread&) = delete;

	//! Starts the thread; without a callback (or when the thread cannot be made) nothing runs and
	//! the answer is false.
	bool Start(Callback callback, void* argument, void* userValue);
	//! Ends the loop and waits for the thread.
	void Stop();
	bool IsRunning();

private:
	class Worker;
	void run();

	Callback Function = nullptr;
	void* Argument = nullptr;
	void* UserValue = nullptr;
	AurixMutex Mutex;
	bool Active = false;
	bool Running = false;
	double LastTime = 0.0;
	Worker* Thread = nullptr;
};

//! Seconds of the program's monotonic clock.
double GetTime();

} // namespace aurix

#endif
