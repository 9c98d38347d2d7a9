#ifndef PLATFORM_MOVIE_HOSTMOVIESOUNDQUEUE_H
#define PLATFORM_MOVIE_HOSTMOVIESOUNDQUEUE_H

#include <cstdint>
#include <deque>
#include <mutex>

namespace host
{

//! The movies' sound on its way to the audio output: the main thread pushes each step's frames
//! (16-bit stereo), the output's thread pulls them, silence where none wait. It holds at most two
//! seconds, dropping the oldest, so an output that does not pull cannot make it grow. It also
//! counts what was pulled, so a test can see the sound went out.
class HostMovieSoundQueue
{
public:
	static constexpr int kChannels = 2;
	static constexpr int kMaxFrames = 2 * 44100;

	void Push(const std::int16_t* samples, int frames);
	//! Writes frames * kChannels samples.
	void Pull(std::int16_t* out, int frames);
	void Clear();

	//! Frames of sound pulled since the process began (silence not counted).
	std::uint64_t FramesPulled() const;

	//! The audio output's callback; user is the queue.
	static void Fill(void* user, std::int16_t* out, int frames);

private:
	mutable std::mutex mLock;
	std::deque<std::int16_t> mSamples;
	std::uint64_t mPulled = 0;
};

} // namespace host

#endif
