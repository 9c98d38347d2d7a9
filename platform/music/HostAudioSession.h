#ifndef PLATFORM_MUSIC_HOSTAUDIOSESSION_H
#define PLATFORM_MUSIC_HOSTAUDIOSESSION_H

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace host
{

//! The phone's audio session as a recording stand-in: it remembers the category and whether it is
//! active, and delivers interruptions (calls, alarms) to the listener when a test asks for them,
//! on the caller's thread or on a thread of its own as the phone does.
class HostAudioSession
{
public:
	//! (context, state): 1 an interruption begins, 0 it ends.
	using InterruptionListener = void (*)(void* context, int state);

	static HostAudioSession& Get();

	//! Installs the interruption listener; true.
	bool initialize(InterruptionListener listener, void* context);
	//! The audio category, a four-character code such as "ambi".
	void setCategory(std::uint32_t category);
	void setActive(bool active);

	//! Calls the listener with `state` on this thread.
	void deliverInterruption(int state);
	//! Calls the listener with `state` on a new thread and waits for it to end.
	void deliverInterruptionOnThread(int state);

	bool isInitialised() const;
	bool isActive() const;
	std::uint32_t category() const;
	//! Times the session was made active (after the first activation).
	int activations() const;
	int deactivations() const;
	//! Forgets the listener and every recorded value.
	void reset();

private:
	mutable std::mutex Lock;
	InterruptionListener Listener = nullptr;
	void* Context = nullptr;
	bool Initialised = false;
	bool Active = false;
	std::uint32_t Category = 0;
	int Activations = 0;
	int Deactivations = 0;
};

//! A four-character code from its text ("ambi").
constexpr std::uint32_t fourCharCode(const char (&text)[5])
{
	return (std::uint32_t)(unsigned char)text[0] << 24 | (std::uint32_t)(unsigned char)text[1] << 16 |
		   (std::uint32_t)(unsigned char)text[2] << 8 | (std::uint32_t)(unsigned char)text[3];
}

} // namespace host

#endif
