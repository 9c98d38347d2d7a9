#ifndef PLATFORM_HOSTLOOP_HOSTMAINLOOP_H
#define PLATFORM_HOSTLOOP_HOSTMAINLOOP_H

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "host/HostRunLoop.h"
#include "hostloop/HostTimer.h"

namespace host
{

//! The main thread's run loop of the platform views (the phone's main run loop): tasks posted
//! from any thread, timers, and work run on threads of its own whose answers come back as main
//! thread tasks. On the virtual clock time moves only when advance() is called, so a test of a
//! 25 s watchdog takes no real time; background work still runs in real time, and the loop waits
//! for it (with a real deadline) before it moves the clock on.
class HostMainLoop
{
public:
	typedef std::function<void()> Task;

	//! The process's main loop; the thread that first asks for it is its main thread.
	static HostMainLoop& Get();

	HostMainLoop();
	//! Waits for the background threads.
	~HostMainLoop();
	HostMainLoop(const HostMainLoop&) = delete;
	HostMainLoop& operator=(const HostMainLoop&) = delete;

	//! Switches between the virtual clock and the monotonic clock (main thread, no timer pending).
	void useVirtualClock(bool on);
	bool usesVirtualClock() const { return Virtual; }
	//! Seconds on the loop's clock.
	double now() const;

	bool isMainThread() const;
	//! Makes the calling thread the main thread.
	void makeCurrentThreadMain();

	//! Runs task on the main thread at the loop's next turn (any thread; never waits).
	void post(Task task);
	//! Runs task on the main thread and returns once it has run: at once when called on the main
	//! thread, else when the main thread next turns the loop.
	void postAndWait(Task task);

	//! A timer firing seconds from now, once or repeating (main thread); null for a repeating
	//! timer of no interval.
	std::shared_ptr<HostTimer> scheduleTimer(double seconds, bool repeats, HostTimer::Task task);

	//! Runs work on a thread of its own; the task it answers then runs on the main thread. The
	//! loop counts it as outstanding until that task has run.
	void runInBackground(std::function<Task()> work);
	int outstandingWork() const;

	//! Runs the posted tasks and the timers due now, without waiting (the host's frame calls it).
	void pump();
	//! Runs posted tasks, due timers and the answers of background work until nothing is left;
	//! false when the real deadline passed first.
	bool runUntilIdle(int realTimeoutMs = 10000);
	//! Moves the clock forward by seconds, firing each timer at its own deadline in order and
	//! running until idle after each; false when background work outlived the real deadline.
	bool advance(double seconds, int realTimeoutMs = 10000);

	//! Waits for background work, then drops every timer and posted task (between tests).
	void reset();

private:
	struct SWorker;

	uint64_t nowNs() const;
	bool runPosted();
	void fireDue();
	void reapWorkers(bool all);
	static void fireTimer(void* user);
	void removeTimer(HostTimer* timer);
	friend class HostTimer;

	bool Virtual = false;
	uint64_t VirtualNs = 1000000000ull;
	std::atomic<std::thread::id> MainThread;

	mutable std::mutex Lock;                         // the posted tasks, the worker list, Outstanding
	std::condition_variable Changed;
	std::deque<Task> Posted;
	int Outstanding = 0;
	std::vector<std::unique_ptr<SWorker>> Workers;

	HostRunLoop Timers;
	std::map<int, std::shared_ptr<HostTimer>> LiveTimers;
};

} // namespace host

#endif
