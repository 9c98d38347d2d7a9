/*
 * Keeps one process-wide record of session calls, with each access to the fields made under the
 * same lock. A listener installed by initialize is reached through deliverInterruption, on the
 * caller's thread or on a temporary one. The counters follow changes of the active flag, and reset
 * puts the fields back to their initial values.
 */
#include "music/HostAudioSession.h"

#include <thread>

namespace host
{

HostAudioSession& HostAudioSession::Get()
{
	static HostAudioSession session;
	return session;
}

bool HostAudioSession::initialize(InterruptionListener listener, void* context)
{
	std::lock_guard<std::mutex> guard(Lock);
	Listener = listener;
	Context = context;
	Initialised = true;
	return true;
}

void HostAudioSession::setCategory(std::uint32_t category)
{
	std::lock_guard<std::mutex> guard(Lock);
	Category = category;
}

void HostAudioSession::setActive(bool active)
{
	std::lock_guard<std::mutex> guard(Lock);
	// Only a change counts: setActive(true) twice in a row adds one activation.
	if (active && !Active)
		++Activations;
	if (!active && Active)
		++Deactivations;
	Active = active;
}

void HostAudioSession::deliverInterruption(int state)
{
	// Copied together under the lock, so the listener is called with the context it was installed
	// with.
	InterruptionListener listener;
	void* context;
	{
		std::lock_guard<std::mutex> guard(Lock);
		listener = Listener;
		context = Context;
	}
	// Called without the lock: the listener sets the session active again.
	if (listener)
		listener(context, state);
}

void HostAudioSession::deliverInterruptionOnThread(int state)
{
	std::thread platformThread([this, state]() { deliverInterruption(state); });
	// The caller blocks until the listener returns, so the listener must not wait for the calling
	// thread.
	platformThread.join();
}

bool HostAudioSession::isInitialised() const
{
	std::lock_guard<std::mutex> guard(Lock);
	return Initialised;
}

bool HostAudioSession::isActive() const
{
	std::lock_guard<std::mutex> guard(Lock);
	return Active;
}

std::uint32_t HostAudioSession::category() const
{
	std::lock_guard<std::mutex> guard(Lock);
	return Category;
}

int HostAudioSession::activations() const
{
	std::lock_guard<std::mutex> guard(Lock);
	return Activations;
}

int HostAudioSession::deactivations() const
{
	std::lock_guard<std::mutex> guard(Lock);
	return Deactivations;
}

void HostAudioSession::reset()
{
	std::lock_guard<std::mutex> guard(Lock);
	Listener = nullptr;
	Context = nullptr;
	Initialised = false;
	Active = false;
	Category = 0;
	Activations = 0;
	Deactivations = 0;
}

} // namespace host
