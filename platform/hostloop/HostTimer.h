#ifndef PLATFORM_HOSTLOOP_HOSTTIMER_H
#define PLATFORM_HOSTLOOP_HOSTTIMER_H

#include <functional>
#include <memory>

namespace host
{

class HostMainLoop;

//! A timer of the main loop (the phone's scheduled timer): runs its task on the main thread once,
//! or every interval, until it is invalidated. The loop holds it while it is valid; a holder that
//! keeps the pointer can still ask whether it is. Main thread only.
class HostTimer
{
public:
	typedef std::function<void(HostTimer*)> Task;

	double interval() const { return Interval; }
	bool repeats() const { return Repeats; }
	//! False once invalidated, or once a one-shot timer has fired.
	bool isValid() const { return Loop != nullptr; }
	//! Stops the timer; safe from its own task and on a timer that has stopped already.
	void invalidate();

	HostTimer(const HostTimer&) = delete;
	HostTimer& operator=(const HostTimer&) = delete;

private:
	friend class HostMainLoop;
	HostTimer(HostMainLoop* loop, double interval, bool repeats, Task task)
		: Loop(loop), Interval(interval), Repeats(repeats), Fire(std::move(task))
	{
	}

	HostMainLoop* Loop;      // null once stopped
	double Interval;         // seconds
	bool Repeats;
	Task Fire;
	int Id = -1;             // the loop's timer id
};

//! Stops the held timer, if any, and lets go of it.
inline void stopTimer(std::shared_ptr<HostTimer>& timer)
{
	if (timer)
		timer->invalidate();
	timer.reset();
}

} // namespace host

#endif
