/*
 * Plays one movie against a clock that its caller moves. The constructor examines the file at
 * once; each Advance then moves the position, decodes pictures and hands out sound up to that
 * moment, and reports through Post. Play, Pause and Stop change the state and leave a pending mark
 * that the next Advance turns into a notification. A failure found while examining the file waits
 * in mOpenFailure until the first Advance reports it. An observer may delete the player during a
 * notification, so Advance returns at once, touching no member, when Post answers false.
 */
#include "movie/HostMoviePlayer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "movie/HostMovieCenter.h"
#include "movie/HostMovieDecoder.h"
#include "movie/HostMovieSound.h"

namespace host
{
namespace
{

// Only the start of a file is searched for its movie header; a logo movie is far smaller.
constexpr std::size_t kMaxExaminedBytes = 16u * 1024u * 1024u;
// Sound is handed out in pieces of this many frames.
constexpr int kSoundBlockFrames = 4096;

// Big-endian, the byte order of MP4 fields, whatever the host's own order: 00 00 02 58 gives 600.
std::uint32_t be32(const unsigned char* p)
{
	return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
}

std::uint64_t be64(const unsigned char* p)
{
	return (std::uint64_t(be32(p)) << 32) | be32(p + 4);
}

} // namespace

HostMoviePlayer::HostMoviePlayer(const char* path) : mPath(path != nullptr ? path : "")
{
	ExamineFile();
	// Post later asks the centre about this serial, not the address, which a newer player could be
	// given again.
	mSerial = HostMovieCenter::Get().Register(this);
}

HostMoviePlayer::~HostMoviePlayer()
{
	HostMovieCenter::Get().Unregister(this);
}

// Leaves one of three results: mOpenFailure set; a decoder, perhaps with a sound; or neither,
// which plays as black. mLengthMs keeps its default when the file gives no length.
void HostMoviePlayer::ExamineFile()
{
	// The plain open comes first to tell a missing file from one that is there but that the
	// decoder refuses.
	std::FILE* file = std::fopen(mPath.c_str(), "rb");
	if (file == nullptr)
	{
		mOpenFailure = EFR_FILE_MISSING;
		return;
	}
	mDecoder = std::make_unique<HostMovieDecoder>();
	if (!mDecoder->Open(mPath))
	{
		std::fclose(file);
		// Fetched before the reset below destroys the decoder that knows the reason.
		mProblem = mDecoder->Error();
		mDecoder.reset();
		mOpenFailure = EFR_UNPLAYABLE;
		return;
	}
	if (mDecoder->HasPictures())
	{
		std::fclose(file);
		if (mDecoder->LengthMs() != 0)
			mLengthMs = mDecoder->LengthMs();
		mSound = std::make_unique<HostMovieSound>();
		// No track: a movie without sound plays silent; a broken one is named on the first step.
		if (!mSound->Open(mPath) && mSound->Problem().empty())
			mSound.reset();
		return;
	}
	mDecoder.reset();
	std::fseek(file, 0, SEEK_END);
	const long size = std::ftell(file);
	std::fseek(file, 0, SEEK_SET);
	// A failed ftell answers -1, which like an empty file leaves the buffer empty and ends as
	// unplayable.
	std::vector<unsigned char> bytes(size > 0 ? std::min<std::size_t>(static_cast<std::size_t>(size), kMaxExaminedBytes) : 0);
	const std::size_t got = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), file);
	std::fclose(file);
	if (got == 0)
	{
		mOpenFailure = EFR_UNPLAYABLE;
		return;
	}
	const std::uint32_t length = ReadMp4LengthMs(bytes.data(), got);
	if (length != 0)
		mLengthMs = length;
}

// Searches for the tag byte by byte instead of walking the boxes, from offset 4 because a box's
// size field stands before its tag. The first match decides the answer, even when that is 0.
std::uint32_t HostMoviePlayer::ReadMp4LengthMs(const unsigned char* bytes, std::size_t size)
{
	if (bytes == nullptr)
		return 0;
	for (std::size_t p = 4; p + 4 <= size; ++p)
	{
		if (std::memcmp(bytes + p, "mvhd", 4) != 0)
			continue;
		const std::size_t body = p + 4;
		if (body + 1 > size)
			return 0;
		const unsigned version = bytes[body];
		// version 0: 4-byte times, scale, 4-byte duration; version 1: 8-byte times and duration.
		const std::size_t need = version == 1 ? 4 + 16 + 4 + 8 : 4 + 8 + 4 + 4;
		if (body + need > size)
			return 0;
		// Skips the version and flags. The scale follows two times, so it lies at 8 in version 0
		// and at 16 in version 1.
		const unsigned char* fields = bytes + body + 4;
		std::uint32_t scale = 0;
		std::uint64_t duration = 0;
		if (version == 1)
		{
			scale = be32(fields + 16);
			duration = be64(fields + 20);
		}
		else
		{
			scale = be32(fields + 8);
			duration = be32(fields + 12);
		}
		if (scale == 0)
			return 0;
		// A 64-bit duration can be too long for any 32-bit length; saturate before the product wraps.
		if (duration / scale > 0xFFFFFFFFull / 1000u)
			return 0xFFFFFFFFu;
		// Whole seconds and the rest are scaled apart, so neither product overflows. Scale 600 and
		// duration 1500 give 2 * 1000 + 300 * 1000 / 600 = 2500 ms.
		const std::uint64_t ms = duration / scale * 1000u + duration % scale * 1000u / scale;
		// The rest can still pass the limit: 4294967 whole seconds get through the check above,
		// but half a second more makes 4294967500, over 4294967295.
		return ms > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<std::uint32_t>(ms);
	}
	return 0;
}

bool HostMoviePlayer::IsShowing() const
{
	return mLoaded && mFinish == EFR_NONE && mOpenFailure == EFR_NONE && mState != EPS_STOPPED;
}

const HostMovieDecoder* HostMoviePlayer::Pictures() const { return mDecoder.get(); }

bool HostMoviePlayer::HasSound() const { return mSound != nullptr && mSound->Problem().empty(); }

// A track that merely ended has no problem text and is kept. The reset makes the line appear once.
void HostMoviePlayer::DropBrokenSound()
{
	if (mSound == nullptr || mSound->Problem().empty())
		return;
	std::fprintf(stderr, "movie: %s: its sound is not played: %s\n", mPath.c_str(), mSound->Problem().c_str());
	HostMovieCenter::Get().log.push_back("problem " + mPath + " sound");
	mSound.reset();
}

void HostMoviePlayer::PlaySoundToPosition()
{
	HostMovieCenter& center = HostMovieCenter::Get();
	// Counted from the movie's start, not per step, so rounding does not add up over many short
	// steps.
	const std::uint64_t due = std::uint64_t(mPositionMs) * HostMovieSound::kRate / 1000u;
	// Without an output the track is still read on, so an output set later plays in step.
	if (mSound == nullptr || mSound->Ended())
	{
		// The count follows the clock even with nothing to hand out; being non-zero, it also makes
		// Rewind reopen a track that has ended.
		mSoundFrames = std::max(mSoundFrames, due);
		DropBrokenSound();
		return;
	}
	std::vector<std::int16_t> block;
	while (mSoundFrames < due && mSound != nullptr)
	{
		const int frames = static_cast<int>(std::min<std::uint64_t>(due - mSoundFrames, kSoundBlockFrames));
		block.resize(static_cast<std::size_t>(frames) * HostMovieSound::kChannels);
		mSound->Render(block.data(), frames);
		// The whole block is passed on whatever Render answered, since Render fills the part it
		// has no sound for with silence.
		center.PlaySound(block.data(), frames);
		mSoundFrames += static_cast<std::uint64_t>(frames);
		DropBrokenSound();
	}
	mSoundFrames = std::max(mSoundFrames, due);
}

void HostMoviePlayer::Play()
{
	if (mOpenFailure != EFR_NONE || mState == EPS_PLAYING)
		return;
	if (mFinish == EFR_ENDED)
	{
		mFinish = EFR_NONE;
		Rewind();
	}
	SetState(EPS_PLAYING);
}

void HostMoviePlayer::Pause()
{
	if (mState == EPS_PLAYING)
		SetState(EPS_PAUSED);
}

// Both counters tell whether anything has moved, so they are cleared last; a movie still at its
// start is not reopened. Pictures or sound that fail to reopen are dropped, and the clock goes on
// without them.
void HostMoviePlayer::Rewind()
{
	// Pictures are decoded forwards only: the start is read again from the file.
	if (mDecoder && mPositionMs != 0 && !mDecoder->Open(mPath))
		mDecoder.reset();
	if (mSound && mSoundFrames != 0)
	{
		HostMovieCenter::Get().DropSound();
		if (!mSound->Open(mPath))
			mSound.reset();
	}
	mSoundFrames = 0;
	mPositionMs = 0;
}

void HostMoviePlayer::Stop()
{
	Rewind();
	if (mState != EPS_STOPPED)
		SetState(EPS_STOPPED);
}

void HostMoviePlayer::SetState(E_PLAYBACK_STATE state)
{
	mState = state;
	mStateChangePending = true;
}

bool HostMoviePlayer::Post(const char* name, void (IHostMovieObserver::*notify)(HostMoviePlayer&))
{
	HostMovieCenter& center = HostMovieCenter::Get();
	center.log.push_back(std::string(name) + " " + mPath);
	if (mObserver == nullptr)
		return true;
	// Copied to the stack because mSerial cannot be read once the observer has deleted this
	// player.
	const std::uint64_t serial = mSerial;
	(mObserver->*notify)(*this);
	return center.IsAlive(serial);
}

bool HostMoviePlayer::Advance(std::uint32_t ms)
{
	if (mFinish == EFR_NONE && mOpenFailure != EFR_NONE)
	{
		mFinish = mOpenFailure;
		const char* what = mOpenFailure == EFR_FILE_MISSING ? "not found" : "cannot be played";
		// A missing file is named by whoever asked for the movie, with the data it missed.
		if (mOpenFailure != EFR_FILE_MISSING)
			std::fprintf(stderr, "movie: %s %s: %s\n", mPath.c_str(), what, mProblem.empty() ? "it is empty" : mProblem.c_str());
		HostMovieCenter::Get().log.push_back(std::string("problem ") + mPath + " " + what);
		return Post("finished", &IHostMovieObserver::MovieFinished);
	}
	if (mOpenFailure != EFR_NONE)
		return true;
	if (!mLoaded)
	{
		mLoaded = true;
		DropBrokenSound();
		if (!Post("loadStateChanged", &IHostMovieObserver::MovieLoadStateChanged))
			return false;
		if (!Post("preloaded", &IHostMovieObserver::MoviePreloaded))
			return false;
		// The step that loaded the movie does not play it yet.
		ms = 0;
	}
	if (mStateChangePending)
	{
		// Cleared before posting, so a change the observer makes inside the notification waits for
		// the next step. Several changes between two steps are posted as one, with the latest
		// state.
		mStateChangePending = false;
		if (!Post("playbackStateChanged", &IHostMovieObserver::MoviePlaybackStateChanged))
			return false;
	}
	if (mState != EPS_PLAYING || mFinish != EFR_NONE)
		return true;
	// Added in 64 bits so a large step cannot wrap. Reaching the length exactly is the end: 2990 +
	// 10 on a 3000 ms movie finishes it.
	const std::uint64_t position = std::uint64_t(mPositionMs) + ms;
	if (position < mLengthMs)
	{
		mPositionMs = static_cast<std::uint32_t>(position);
		if (mDecoder)
			mDecoder->DecodeUntil(mPositionMs);
		PlaySoundToPosition();
		return true;
	}
	mPositionMs = mLengthMs;
	PlaySoundToPosition();
	// Set directly, as SetState would leave a pending mark and post the same change again on the
	// next step. Both fields are set before the first notification, so the observer sees a
	// finished movie in it.
	mState = EPS_STOPPED;
	mFinish = EFR_ENDED;
	if (!Post("playbackStateChanged", &IHostMovieObserver::MoviePlaybackStateChanged))
		return false;
	return Post("finished", &IHostMovieObserver::MovieFinished);
}

} // namespace host
