/*
 * Captures log text and hub calls that may arrive on other threads, so that a test can look at
 * them afterwards. The log sink is a plain function, so its store is shared by the whole process,
 * while a hub object keeps its records under its own lock. Readers take the lock and return
 * copies, which a test can walk while writers go on. The two waits look at the records themselves
 * instead of counting wake-ups.
 */
#include "tandry/support/TandryRecorders.h"

#include <chrono>
#include <cstring>

#include "TandryManager/client/KYDebugOut.h"

namespace
{
// Host lookups log from detached threads, which may still write while the process ends: the
// store and its lock are never destroyed, so no exit-time destructor races a late message.
std::mutex& capturedLock()
{
	static auto* lock = new std::mutex();
	return *lock;
}

std::vector<std::string>& captured()
{
	static auto* store = new std::vector<std::string>();
	return *store;
}

void captureMessage(const char* message)
{
	std::lock_guard<std::mutex> hold(capturedLock());
	captured().push_back(message);
}
} // namespace

TandryLogCapture::TandryLogCapture()
{
	{
		// Cleared before the sink goes in: clearing afterwards could throw away messages of this
		// capture.
		std::lock_guard<std::mutex> hold(capturedLock());
		captured().clear();
	}
	KY_DEBUG_SetSink(captureMessage);
}

TandryLogCapture::~TandryLogCapture() { KY_DEBUG_SetSink(nullptr); }

std::vector<std::string> TandryLogCapture::messages() const
{
	std::lock_guard<std::mutex> hold(capturedLock());
	return captured();
}

bool TandryLogCapture::contains(const std::string& fragment) const
{
	// messages() returns a copy, so the lock is already free during the search. A fragment split
	// over two messages is not found, although text() would show it joined.
	for (const std::string& message : messages())
		if (message.find(fragment) != std::string::npos)
			return true;
	return false;
}

std::string TandryLogCapture::text() const
{
	std::string all;
	for (const std::string& message : messages())
		all += message;
	return all;
}

void RecordingHub::startAlert(const char* message)
{
	{
		std::lock_guard<std::mutex> hold(Lock);
		Alerts.push_back(message);
	}
	// The record changed under the lock, so a waiter cannot miss it; notifying after the unlock
	// lets the woken thread take the lock at once.
	Changed.notify_all();
}

void RecordingHub::reloadPage()
{
	{
		std::lock_guard<std::mutex> hold(Lock);
		++Reloads;
	}
	Changed.notify_all();
}

unsigned char* RecordingHub::avatarPNG(int& length)
{
	std::lock_guard<std::mutex> hold(Lock);
	if (!HasAvatar)
		return nullptr;
	// The hub keeps no pointer to this new[] array, so the receiver has to release it. The extra
	// byte is neither set nor counted in length.
	unsigned char* bytes = new unsigned char[Avatar.size() + 1];
	std::memcpy(bytes, Avatar.data(), Avatar.size());
	length = static_cast<int>(Avatar.size());
	return bytes;
}

void RecordingHub::setAvatar(const std::string& png)
{
	std::lock_guard<std::mutex> hold(Lock);
	Avatar = png;
	HasAvatar = true;
}

std::vector<std::string> RecordingHub::alerts() const
{
	std::lock_guard<std::mutex> hold(Lock);
	return Alerts;
}

int RecordingHub::reloads() const
{
	std::lock_guard<std::mutex> hold(Lock);
	return Reloads;
}

bool RecordingHub::waitForAlert(const std::string& message, int timeoutMs) const
{
	std::unique_lock<std::mutex> hold(Lock);
	// The condition is tested before sleeping too, so an alert recorded before the call returns
	// true at once.
	return Changed.wait_for(hold, std::chrono::milliseconds(timeoutMs), [&] {
		for (const std::string& alert : Alerts)
			if (alert == message)
				return true;
		return false;
	});
}

bool RecordingHub::waitForReload(int timeoutMs) const
{
	std::unique_lock<std::mutex> hold(Lock);
	// Reloads is never reset, so after the first reload this returns at once and cannot wait for a
	// second one.
	return Changed.wait_for(hold, std::chrono::milliseconds(timeoutMs), [&] { return Reloads > 0; });
}
