#ifndef AURIX_DECODER_NATIVE_AURIXNATIVESUBDECODER_H
#define AURIX_DECODER_NATIVE_AURIXNATIVESUBDECODER_H

#include <cstdint>

#include "aurix/core/AurixObject.h"
#include "aurix/core/PcmFormat.h"
#include "aurix/decoder/native/NativeContainer.h"

namespace aurix
{

class NativePlaylist;
class NativePlaylistSet;
class StreamCursorInterface;

//! States of a segment voice.
enum E_NATIVE_VOICE_STATE
{
	ENV_STOPPED = 0,
	ENV_FINISHED = 1,
	ENV_IDLE = 2,
	ENV_PLAYING = 3,
	ENV_PLAYING_OUT = 4 //!< stops at its end frame
};

//! Roles of a segment voice.
enum E_NATIVE_VOICE_ROLE
{
	ENR_NONE = 0,
	ENR_MAIN = 1,
	ENR_PREVIOUS = 2, //!< fading out
	ENR_OLDER = 3     //!< cut within one buffer
};

//! One of the three overlapping segment voices. Fades are Q30 (1073741824 is 1.0).
struct NativeVoice
{
	std::int32_t segment = -1;
	std::int32_t role = ENR_NONE;
	std::int32_t bytePosition = 0;
	std::int32_t framePosition = 0;
	std::int32_t startFrame = 0;
	std::int32_t endFrame = 0;      //!< included
	std::int32_t totalPlays = 1;    //!< -1 endless
	std::int32_t playsLeft = 1;
	std::int32_t playToEnd = 0;     //!< the last play runs on to the segment's last cue
	std::int32_t state = ENV_IDLE;
	std::int32_t delay = 0;         //!< frames before the fade starts
	std::int32_t fadeLength = 0;
	std::int32_t fadeLeft = 0;
	std::int32_t fadeStep = 0;
	std::int32_t fadeGain = 0;
	std::int32_t slot = -1;         //!< IMA ADPCM decode slot

	//! Segment -1, idle, plays 1 and 1, everything else 0 but the role.
	void MakeIdle();
};

//! The playback of an interactive-music cursor: the music is always in one state, whose playlist
//! hands out segments; a state request goes through the transition table and its rule, at once
//! or at a cue of the playing segment, with up to three voices that cross-fade. The sample format
//! (PCM or IMA ADPCM) is the subclass's; everything else is here. Runs on one thread at a time.
class AurixNativeSubDecoder : public AurixObject
{
public:
	//! The tables and playlists must outlive the sub-decoder; call `ResetPlayback` before use.
	AurixNativeSubDecoder(StreamCursorInterface* streamCursor, const NativeTables& tables, NativePlaylistSet& playlists);
	virtual ~AurixNativeSubDecoder();

	AurixNativeSubDecoder(const AurixNativeSubDecoder&) = delete;
	AurixNativeSubDecoder& operator=(const AurixNativeSubDecoder&) = delete;

	//! Channels, rate, 16 bits and the frames of every playable segment.
	PcmFormat GetFormat() const;
	//! False once the main voice has finished: the music has ended.
	bool IsActive() const { return Active; }
	//! The music has no position to seek to.
	int Seek(std::int32_t) { return 0; }
	//! Every playlist back to its start, no state, no voice.
	void ResetPlayback();
	//! Starts a change to state `state`; false for a state outside the table (ignored).
	bool RequestState(std::int32_t state);
	//! Writes up to `bytes` of interleaved 16-bit frames; the bytes written.
	std::int32_t Mix(void* buffer, std::int32_t bytes);
	//! The main voice's total plays (-1 loops); its remaining plays stay.
	void SetMainTotalPlays(std::int32_t plays) { Main->totalPlays = plays; }

	//! Inspection for tools and tests.
	const NativeVoice& GetMainVoice() const { return *Main; }
	std::int32_t GetVoiceCount() const { return VoiceCount; }
	std::int32_t GetCurrentState() const { return CurrentState; }
	std::int32_t GetPendingSwitchFrame() const { return PendingSwitch; }

	//! Voices at once.
	static constexpr int kVoiceCount = 3;

protected:
	//! Readies a voice that starts (IMA ADPCM: decodes its block).
	virtual void PrepareVoice(NativeVoice& voice) = 0;
	//! Reads up to `frames` frames of the voice's segment from its frame position on and advances
	//! it; fewer when the segment's audio ends or cannot be read.
	virtual std::int32_t ReadFrames(NativeVoice& voice, std::int16_t* out, std::int32_t frames) = 0;
	//! Byte position of a frame within its segment.
	virtual std::int32_t FrameToByte(std::int32_t frame) const = 0;
	//! A free decode slot, or -1 (PCM needs none).
	virtual std::int32_t TakeSlot() = 0;
	virtual void ReleaseSlot(std::int32_t slot) = 0;

	//! Puts a voice at a frame of its segment.
	void PositionVoice(NativeVoice& voice, std::int32_t frame);
	const NativeSegment& segmentOf(const NativeVoice& voice) const { return Tables.segments[voice.segment]; }

	StreamCursorInterface* StreamCursor;
	std::int32_t FormatTag;
	std::int32_t Channels;
	std::int32_t SampleRate;
	std::int32_t BlockAlign;
	std::int32_t BitsPerSample = 16;
	std::int32_t DataOffset;
	const NativeTables& Tables;
	NativePlaylistSet& Playlists;

private:
	void switchSegment();
	bool chooseElement(const NativeRule& rule, NativeElement& out);
	void fadeOut(const NativeRule* rule);
	void fadeOlder(const NativeRule* rule);
	void startMain(const NativeElement& element, const NativeRule* rule, bool newSlot, const NativeVoice& oldMain);
	void startFadeIn(NativeVoice& voice, const NativeElement& element, const NativeRule& rule);
	void playOut(NativeVoice& voice);
	void stopAtOnce(NativeVoice& voice);
	void retire(NativeVoice& voice);

	std::int32_t decodeVoice(NativeVoice& voice, std::int16_t* out, std::int32_t frames);
	std::int32_t decodeMain(std::int16_t* out, std::int32_t frames);
	std::int32_t mixAll(std::int16_t* out, std::int32_t frames);
	void addVoice(NativeVoice& voice, const std::int16_t* samples, std::int32_t frames);

	std::int32_t switchFrame(std::int32_t nextSegment, bool nextFromStart) const;
	NativePlaylist* playlist(std::int32_t index) const;
	const NativeRule* rule(std::int32_t index) const;
	std::int32_t framesOf(double seconds) const;
	std::int32_t cueAfter(const NativeVoice& voice, std::size_t firstEntry) const;

	bool Active = true;
	NativeVoice Voices[kVoiceCount];
	NativeVoice* const Main;     // the records keep their places; voices move between them
	NativeVoice* const Previous;
	NativeVoice* const Older;
	std::int32_t VoiceCount = 0;
	std::int32_t PreviousState = -1, CurrentState = -1, RequestedState = -1;
	std::int32_t PreviousPlaylist = -1, CurrentPlaylist = -1, NextPlaylist = -1;
	NativeElement PreviousElement, CurrentElement, NextElement;
	std::int32_t PreviousRule = -1, CurrentRule = -1;
	bool RestartPlaylist = true;
	std::int32_t PendingSwitch = -1;
	std::int32_t LeadSilence = 0;
	std::uint32_t MainStarts = 0;        // counts `startMain`, so a read sees its voice restarted
	std::int32_t* Accumulator = nullptr; // one mix of all voices, 32 bits a sample
	std::int32_t AccumulatorSamples = 0;
};

} // namespace aurix

#endif
