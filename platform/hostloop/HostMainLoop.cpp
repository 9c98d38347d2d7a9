#include "hostloop/HostMainLoop.h"

#include <chrono>
#include <cstdio>

#include "host/HostClock.h"

namespace host
{

struct HostMainLoop::SWorker
{
	std::thread thread;
	std::atomic<bool> finished{false};
};

namespace
{
constexpr double kNsPerSecond = 1e9;

uint64_t toNs(double seconds) { return seconds <= 0 ? 0 : static_cast<uint64_t>(seconds * kNsPerSecond + 0.5); }
} // namespace

void HostTimer::invalidate()
{
	if (Loop != nullptr)
		Loop->removeTimer(this);
}

HostMainLoop& HostMainLoop::Get()
{
	static HostMainLoop loop;
	return loop;
}

HostMainLoop::HostMainLoop() : MainThread(std::this_thread::get_id()) {}

HostMainLoop::~HostMainLoop() { reapWorkers(true); }

void HostMainLoop::useVirtualClock(bool on)
{
	if (!LiveTimers.empty())
		std::fprintf(stderr, "host: the main loop's clock changed with %d timers pending\n", static_cast<int>(LiveTimers.size()));
	Virtual = on;
}

uint64_t HostMainLoop::nowNs() const
{
	if (Virtual)
		return VirtualNs;
	static const SHostClock monotonic = SHostClock::Monotonic();
	return monotonic.now(monotonic.user);
}

double HostMainLoop::now() const { return static_cast<double>(nowNs()) / kNsPerSecond; }

bool HostMainLoop::isMainThread() const { return std::this_thread::get_id() == MainThread.load(); }

void HostMainLoop::makeCurrentThreadMain() { MainThread.store(std::this_thread::get_id()); }

void HostMainLoop::post(Task task)
{
	{
		std::lock_guard<std::mutex> hold(Lock);
		Posted.push_back(std::move(task));
	}
	Changed.notify_all();
}

void HostMainLoop::postAndWait(Task task)
{
	if (isMainThread())
	{
		task();
		return;
	}
	auto done = std::make_shared<bool>(false);
	post([this, task = std::move(task), done] {
		task();
		{
			std::lock_guard<std::mutex> hold(Lock);
			*done = true;
		}
		Changed.notify_all();
	});
	std::unique_lock<std::mutex> hold(Lock);
	Changed.wait(hold, [&] { return *done; });
}

std::shared_ptr<HostTimer> HostMainLoop::scheduleTimer(double seconds, bool repeats, HostTimer::Task task)
{
	std::shared_ptr<HostTimer> timer(new HostTimer(this, seconds, repeats, std::move(task)));
	timer->Id = Timers.AddTimer(nowNs(), toNs(seconds), repeats, false, &HostMainLoop::fireTimer, timer.get());
	if (timer->Id == HostRunLoop::kInvalidTimer)
	{
		timer->Loop = nullptr;
		return nullptr;
	}
	LiveTimers[timer->Id] = timer;
	return timer;
}

void HostMainLoop::removeTimer(HostTimer* timer)
{
	Timers.Invalidate(timer->Id);
	timer->Loop = nullptr;
	LiveTimers.erase(timer->Id);
}

void HostMainLoop::fireTimer(void* user)
{
	HostTimer* raw = static_cast<HostTimer*>(user);
	HostMainLoop* loop = raw->Loop;
	auto found = loop->LiveTimers.find(raw->Id);
	if (found == loop->LiveTimers.end())
		return;
	// Held for the call, so the task may invalidate (and drop) its own timer.
	std::shared_ptr<HostTimer> timer = found->second;
	if (!timer->Repeats)
	{
		timer->Loop = nullptr;
		loop->LiveTimers.erase(found);
	}
	if (timer->Fire)
		timer->Fire(timer.get());
}

void HostMainLoop::runInBackground(std::function<Task()> work)
{
	auto worker = std::make_unique<SWorker>();
	SWorker* self = worker.get();
	std::lock_guard<std::mutex> hold(Lock);
	++Outstanding;
	worker->thread = std::thread([this, self, work = std::move(work)] {
		Task answer = work();
		{
			std::lock_guard<std::mutex> inner(Lock);
			// The answer is counted as outstanding until it has run on the main thread.
			Posted.push_back([this, answer = std::move(answer)] {
				if (answer)
					answer();
				std::lock_guard<std::mutex> last(Lock);
				--Outstanding;
			});
		}
		self->finished.store(true);
		Changed.notify_all();
	});
	Workers.push_back(std::move(worker));
}

int HostMainLoop::outstandingWork() const
{
	std::lock_guard<std::mutex> hold(Lock);
	return Outstanding;
}

void HostMainLoop::reapWorkers(bool all)
{
	std::vector<std::unique_ptr<SWorker>> done;
	{
		std::lock_guard<std::mutex> hold(Lock);
		for (auto it = Workers.begin(); it != Workers.end();)
		{
			if (all || (*it)->finished.load())
			{
				done.push_back(std::move(*it));
				it = Workers.erase(it);
			}
			else
			{
				++it;
			}
		}
	}
	for (auto& worker : done)
		worker->thread.join();
}

bool HostMainLoop::runPosted()
{
	bool ran = false;
	for (;;)
	{
		Task task;
		{
			std::lock_guard<std::mutex> hold(Lock);
			if (Posted.empty())
				return ran;
			task = std::move(Posted.front());
			Posted.pop_front();
		}
		task();
		ran = true;
	}
}

void HostMainLoop::fireDue() { Timers.FireDue(nowNs()); }

void HostMainLoop::pump()
{
	runPosted();
	fireDue();
	reapWorkers(false);
}

bool HostMainLoop::runUntilIdle(int realTimeoutMs)
{
	const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(realTimeoutMs);
	for (;;)
	{
		pump();
		std::unique_lock<std::mutex> hold(Lock);
		if (Posted.empty() && Outstanding == 0)
			return true;
		if (!Changed.wait_until(hold, deadline, [&] { return !Posted.empty(); }))
			return false;
	}
}

bool HostMainLoop::advance(double seconds, int realTimeoutMs)
{
	const uint64_t target = nowNs() + toNs(seconds);
	for (;;)
	{
		if (!runUntilIdle(realTimeoutMs))
			return false;
		const uint64_t next = Timers.NextDeadline();
		if (next > target)
			break;
		if (Virtual)
		{
			if (next > VirtualNs)
				VirtualNs = next;
		}
		else
		{
			const SHostClock monotonic = SHostClock::Monotonic();
			monotonic.waitUntil(monotonic.user, next);
		}
		fireDue();
	}
	if (Virtual)
		VirtualNs = target;
	else
	{
		const SHostClock monotonic = SHostClock::Monotonic();
		monotonic.waitUntil(monotonic.user, target);
	}
	fireDue();
	return runUntilIdle(realTimeoutMs);
}

void HostMainLoop::reset()
{
	runUntilIdle();
	reapWorkers(true);
	{
		std::lock_guard<std::mutex> hold(Lock);
		Posted.clear();
		Outstanding = 0;
	}
	while (!LiveTimers.empty())
		LiveTimers.begin()->second->invalidate();
}

} // namespace host
