#include "aurix/decoder/native/AurixNativeSubDecoder.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "aurix/decoder/native/NativePlaylist.h"

namespace aurix
{

namespace
{

constexpr std::int32_t kOne = 1 << 30; // Q30 1.0
// Turns at a segment's end that read nothing before the voice is given up, so damaged tables
// (an endless playlist of segments that never advance) cannot spin.
constexpr int kMaxIdleTurns = 16;
// A voice that fades out on its own without a rule takes this many frames.
constexpr std::int32_t kDefaultOlderFade = 256;

std::int32_t clampToInt32(std::int64_t value)
{
	return (std::int32_t)std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX);
}

std::int16_t saturate(std::int32_t value)
{
	return (std::int16_t)std::clamp(value, -32768, 32767);
}

} // namespace

void NativeVoice::MakeIdle()
{
	const std::int32_t keptRole = role;
	*this = NativeVoice();
	role = keptRole;
}

AurixNativeSubDecoder::AurixNativeSubDecoder(StreamCursorInterface* streamCursor, const NativeTables& tables,
	NativePlaylistSet& playlists)
	: StreamCursor(streamCursor), FormatTag(tables.header.format.formatTag), Channels(tables.header.format.channels),
	  SampleRate((std::int32_t)std::min<std::uint32_t>(tables.header.format.sampleRate, INT32_MAX)),
	  BlockAlign(tables.header.format.blockAlign), DataOffset(tables.header.dataOffset), Tables(tables),
	  Playlists(playlists), Main(&Voices[2]), Previous(&Voices[1]), Older(&Voices[0])
{
}

AurixNativeSubDecoder::~AurixNativeSubDecoder()
{
	AurixFreeBuffer(Accumulator);
}

PcmFormat AurixNativeSubDecoder::GetFormat() const
{
	PcmFormat format;
	format.channels = Channels;
	format.sampleRate = SampleRate;
	format.bitsPerSample = BitsPerSample;
	std::int64_t frames = 0;
	for (const NativeSegment& segment : Tables.segments)
		if (segment.usable)
			frames += segment.frames;
	format.totalFrames = clampToInt32(frames);
	return format;
}

NativePlaylist* AurixNativeSubDecoder::playlist(std::int32_t index) const
{
	return Playlists.Get(index);
}

const NativeRule* AurixNativeSubDecoder::rule(std::int32_t index) const
{
	return index >= 0 && (std::size_t)index < Tables.rules.size() ? &Tables.rules[index] : nullptr;
}

std::int32_t AurixNativeSubDecoder::framesOf(double seconds) const
{
	const double frames = seconds * SampleRate;
	if (!(frames == frames))
		return 0;
	// Kept well inside int32 so sums of a few of them cannot overflow.
	return (std::int32_t)std::clamp(frames, -1073741824.0, 1073741824.0);
}

void AurixNativeSubDecoder::ResetPlayback()
{
	for (std::int32_t i = 0; i < Playlists.Count(); ++i)
		if (NativePlaylist* p = Playlists.Get(i))
			p->Reset();
	Active = true;
	VoiceCount = 0;
	PendingSwitch = -1;
	LeadSilence = 0;
	PreviousRule = CurrentRule = -1;
	PreviousState = CurrentState = RequestedState = -1;
	PreviousPlaylist = CurrentPlaylist = NextPlaylist = -1;
	RestartPlaylist = true;
	const std::int32_t roles[kVoiceCount] = {ENR_OLDER, ENR_PREVIOUS, ENR_MAIN};
	for (int i = 0; i < kVoiceCount; ++i)
	{
		if (Voices[i].slot >= 0)
			ReleaseSlot(Voices[i].slot);
		Voices[i].MakeIdle();
		Voices[i].role = roles[i];
	}
	PreviousElement = CurrentElement = NextElement = NativeElement();
}

void AurixNativeSubDecoder::PositionVoice(NativeVoice& voice, std::int32_t frame)
{
	voice.framePosition = frame;
	voice.bytePosition = FrameToByte(frame);
}

bool AurixNativeSubDecoder::RequestState(std::int32_t state)
{
	if (state < 0 || (std::size_t)state >= Tables.statePlaylists.size())
		return false;
	const std::int32_t savedRequested = RequestedState, savedPlaylist = NextPlaylist, savedRule = CurrentRule;
	const bool savedRestart = RestartPlaylist;
	RequestedState = state;
	NextPlaylist = Tables.statePlaylists[state];
	if (CurrentState < 0)
	{
		switchSegment();
		return true;
	}
	const NativeTransition entry = Tables.transition(CurrentState, state);
	CurrentRule = entry.rule;
	RestartPlaylist = entry.restartPlaylist;
	const NativeRule* chosen = rule(CurrentRule);
	if (!chosen)
	{
		// No way from here to there: the request is dropped.
		RequestedState = savedRequested;
		NextPlaylist = savedPlaylist;
		CurrentRule = savedRule;
		RestartPlaylist = savedRestart;
		return true;
	}
	if (chosen->syncType != 0)
	{
		NativePlaylist* next = playlist(NextPlaylist);
		const NativeElement* peeked = next ? next->Peek() : nullptr;
		if (peeked)
		{
			// The chosen element starts from the start when the rule says so.
			PendingSwitch = switchFrame(peeked->segment, chosen->fromStart == 1);
			return true;
		}
	}
	switchSegment();
	return true;
}

std::int32_t AurixNativeSubDecoder::switchFrame(std::int32_t nextSegment, bool nextFromStart) const
{
	// Lines the next segment's entry cue up with the main voice's exit cue; a frame before the
	// segment's start means at once.
	const std::int64_t frame = (std::int64_t)Tables.cue(Main->segment, 2) - (nextFromStart ? Tables.cue(nextSegment, 1) : 0);
	return (std::int32_t)std::max<std::int64_t>(0, frame);
}

void AurixNativeSubDecoder::switchSegment()
{
	const NativeRule* current = nullptr;
	NativeElement next;
	bool hasNext = false;
	if (RequestedState == CurrentState || CurrentState < 0)
	{
		NativePlaylist* p = playlist(NextPlaylist);
		// A request for the current state whose entry restarts the playlist starts it again.
		if (p && RestartPlaylist)
		{
			p->Reset();
			RestartPlaylist = false;
		}
		if (const NativeElement* e = p ? p->Next() : nullptr)
		{
			next = *e;
			hasNext = true;
		}
	}
	else
	{
		current = rule(CurrentRule);
		if (current)
			hasNext = chooseElement(*current, next);
		else if (NativePlaylist* p = playlist(NextPlaylist))
			if (const NativeElement* e = p->Next())
			{
				next = *e;
				hasNext = true;
			}
	}

	if (hasNext)
	{
		const bool raise = VoiceCount == 0 || (current && current->syncType != 0)
			|| (current && current->syncType == 0 && framesOf(current->fadeOutLength) > 0)
			|| (!current && (CurrentElement.playToEnd == 1 || next.fromStart == 1));
		if (raise)
			VoiceCount = std::min(VoiceCount + 1, kVoiceCount);
		// Voices move down a place and the main voice's record takes the new segment, so a read
		// that switches goes on in the same record. The voice pushed out gives its slot to it.
		const NativeVoice oldMain = *Main;
		const NativeVoice* pushedOut = nullptr;
		NativeVoice dropped;
		if (VoiceCount == 3)
		{
			dropped = *Older;
			*Older = *Previous;
			*Previous = *Main;
			pushedOut = &dropped;
			fadeOlder(current);
			fadeOut(current);
		}
		else if (VoiceCount == 2)
		{
			dropped = *Previous;
			*Previous = *Main;
			pushedOut = &dropped;
			fadeOut(current);
		}
		if (pushedOut)
			Main->slot = pushedOut->slot;
		startMain(next, current, raise, oldMain);
		PrepareVoice(*Main);
		PendingSwitch = -1;
		if (Main->playsLeft == 1)
		{
			NativePlaylist* p = playlist(NextPlaylist);
			const NativeElement* peeked = p ? p->Peek() : nullptr;
			if (peeked && (peeked->fromStart == 1 || next.playToEnd == 1))
				PendingSwitch = switchFrame(peeked->segment, peeked->fromStart == 1);
		}
	}
	else
	{
		// The playlist is exhausted: the main voice plays out, or ends at once when it has nothing.
		if (Main->segment < 0)
			Main->state = ENV_FINISHED;
		else
			playOut(*Main);
		PendingSwitch = -1;
	}

	PreviousState = CurrentState;
	CurrentState = RequestedState;
	PreviousPlaylist = CurrentPlaylist;
	CurrentPlaylist = NextPlaylist;
	PreviousElement = CurrentElement;
	CurrentElement = hasNext ? next : NativeElement();
	NextElement = CurrentElement;
	PreviousRule = CurrentRule;
}

bool AurixNativeSubDecoder::chooseElement(const NativeRule& chosen, NativeElement& out)
{
	bool takenOver = true;
	if (VoiceCount > 1)
	{
		if (CurrentElement.sync && CurrentState != RequestedState)
			takenOver = !(Main->fadeGain < Previous->fadeGain);
		else if (CurrentElement.fromStart)
			takenOver = !(Main->framePosition < Tables.cue(Main->segment, 1));
	}
	NativePlaylist* next = playlist(NextPlaylist);
	const NativeElement* element = nullptr;
	if (chosen.syncPlaylist == 1)
	{
		if (takenOver)
		{
			if (NativePlaylist* now = playlist(CurrentPlaylist); now && next && now != next)
				next->TakePositionFrom(*now);
		}
		else
		{
			NativePlaylist* before = playlist(PreviousPlaylist);
			if (before && PreviousPlaylist == CurrentPlaylist)
				before->Undo();
			if (before && next && before != next)
				next->TakePositionFrom(*before);
			// The voice still heard most becomes the main voice again.
			std::swap(*Main, *Previous);
			Main->role = ENR_MAIN;
			Previous->role = ENR_PREVIOUS;
		}
		element = next ? next->CurrentElement() : nullptr;
		if (framesOf(chosen.fadeOutLength) <= 0)
		{
			stopAtOnce(*Previous);
			stopAtOnce(*Older);
		}
	}
	else
	{
		if (next && RestartPlaylist)
		{
			next->Reset();
			RestartPlaylist = false;
		}
		element = next ? next->Next() : nullptr;
	}
	if (!element)
		return false;
	out = *element;
	out.sync = chosen.syncPlaylist;
	out.fromStart = chosen.fromStart;
	return true;
}

void AurixNativeSubDecoder::playOut(NativeVoice& voice)
{
	voice.totalPlays = voice.playsLeft = 1;
	voice.state = ENV_PLAYING_OUT;
}

void AurixNativeSubDecoder::stopAtOnce(NativeVoice& voice)
{
	if (voice.state != ENV_PLAYING && voice.state != ENV_PLAYING_OUT)
		return;
	voice.state = ENV_STOPPED;
	VoiceCount = std::max(0, VoiceCount - 1);
}

std::int32_t AurixNativeSubDecoder::cueAfter(const NativeVoice& voice, std::size_t firstEntry) const
{
	if (voice.segment < 0 || (std::size_t)voice.segment >= Tables.cues.size())
		return voice.framePosition;
	const AurixVector<std::int32_t>& cues = Tables.cues[voice.segment];
	for (std::size_t i = firstEntry; i < cues.size(); ++i)
		if (cues[i] > voice.framePosition)
			return cues[i];
	return cues.back();
}

void AurixNativeSubDecoder::fadeOut(const NativeRule* chosen)
{
	NativeVoice& voice = *Previous;
	voice.role = ENR_PREVIOUS;
	const std::int32_t length = chosen ? framesOf(chosen->fadeOutLength) : 0;
	if (!chosen || length <= 0)
	{
		voice.delay = voice.fadeLength = voice.fadeLeft = voice.fadeStep = voice.fadeGain = 0;
		playOut(voice);
		return;
	}
	voice.playToEnd = chosen->playToEnd;
	std::int64_t sync = voice.framePosition;
	if (chosen->syncType == 4)
		sync = cueAfter(voice, 1);
	else if (chosen->syncType == 5)
		sync = cueAfter(voice, 3);
	else if (chosen->syncType == 6)
		sync = Tables.cue(voice.segment, 2);
	std::int64_t delay = sync + framesOf(chosen->fadeOutDelay) - voice.framePosition;
	std::int64_t fade = length;
	if (delay < 0)
	{
		fade = std::max<std::int64_t>(0, fade + delay);
		delay = 0;
	}
	if (!(chosen->syncType == 0 && voice.playsLeft != 1))
	{
		const std::int64_t end = chosen->playToEnd == 1 ? Tables.lastCue(voice.segment) : Tables.cue(voice.segment, 2);
		fade = std::min(fade, end - sync + 1);
		playOut(voice);
	}
	if (fade <= 0)
	{
		// No room left to fade: the voice plays out as it stands.
		voice.delay = voice.fadeLength = voice.fadeLeft = voice.fadeStep = voice.fadeGain = 0;
		playOut(voice);
		return;
	}
	const std::int32_t gain = voice.fadeLeft > 0 ? voice.fadeGain : kOne;
	voice.delay = clampToInt32(delay);
	voice.fadeLength = voice.fadeLeft = (std::int32_t)fade;
	voice.fadeGain = gain;
	voice.fadeStep = -gain / (std::int32_t)fade;
}

void AurixNativeSubDecoder::fadeOlder(const NativeRule* chosen)
{
	NativeVoice& voice = *Older;
	voice.role = ENR_OLDER;
	voice.state = ENV_PLAYING_OUT;
	const bool fading = voice.fadeLeft > 0;
	std::int64_t frames = chosen ? framesOf(chosen->fadeOutLength) : (fading ? voice.fadeLeft : kDefaultOlderFade);
	const std::int32_t gain = fading ? voice.fadeGain : kOne;
	const std::int64_t end = voice.playToEnd == 1 ? Tables.lastCue(voice.segment) : Tables.cue(voice.segment, 2);
	frames = std::min<std::int64_t>(frames, end - voice.framePosition + 1);
	if (frames <= 0)
	{
		voice.state = ENV_FINISHED;
		return;
	}
	voice.fadeLength = voice.fadeLeft = (std::int32_t)frames;
	voice.fadeGain = gain;
	voice.fadeStep = -gain / (std::int32_t)frames;
}

void AurixNativeSubDecoder::startMain(const NativeElement& element, const NativeRule* chosen, bool newSlot,
	const NativeVoice& oldMain)
{
	NativeVoice& voice = *Main;
	voice.role = ENR_MAIN;
	++MainStarts;
	if (element.sync)
	{
		// The new segment continues where the old one was.
		const std::int32_t slot = voice.slot;
		voice = oldMain;
		voice.slot = slot;
		voice.role = ENR_MAIN;
		voice.segment = element.segment;
		if (voice.state != ENV_PLAYING_OUT)
			voice.state = ENV_PLAYING;
		PositionVoice(voice, voice.framePosition);
	}
	else
	{
		voice.segment = element.segment;
		voice.startFrame = element.fromStart == 1 ? Tables.cue(voice.segment, 0) : Tables.cue(voice.segment, 1);
		voice.endFrame = Tables.cue(voice.segment, 2);
		voice.totalPlays = voice.playsLeft = element.playCount;
		voice.playToEnd = element.playToEnd;
		voice.state = ENV_PLAYING;
		PositionVoice(voice, LeadSilence < 0 ? -LeadSilence : voice.startFrame);
	}
	if (newSlot || voice.slot < 0)
	{
		// The slot is taken before the old one is given back: a fourth voice finds none.
		const std::int32_t old = voice.slot;
		voice.slot = TakeSlot();
		if (old >= 0)
			ReleaseSlot(old);
	}
	voice.delay = voice.fadeLength = voice.fadeLeft = voice.fadeStep = voice.fadeGain = 0;
	if (chosen)
		startFadeIn(voice, element, *chosen);
	if (LeadSilence < 0)
		LeadSilence = 0;
}

void AurixNativeSubDecoder::startFadeIn(NativeVoice& voice, const NativeElement& element, const NativeRule& chosen)
{
	std::int64_t length = framesOf(chosen.fadeInLength);
	if (length <= 0)
		return;
	std::int64_t delay = 0;
	if (chosen.syncType == 0)
		delay = framesOf((double)chosen.fadeInEnd - chosen.fadeInLength);
	else if (chosen.syncType == 6 && !element.sync)
		delay = (std::int64_t)LeadSilence + framesOf(chosen.fadeInEnd)
			+ (element.fromStart == 1 ? Tables.cue(voice.segment, 1) : 0) - length;
	if (delay < 0)
	{
		length = std::max<std::int64_t>(0, length + delay);
		delay = 0;
	}
	if (voice.playsLeft == 1)
	{
		const std::int64_t end = chosen.playToEnd == 1 ? Tables.lastCue(voice.segment) : Tables.cue(voice.segment, 2);
		std::int64_t base = 0;
		if (chosen.syncType == 0 || chosen.syncType == 6)
			base = element.sync ? voice.framePosition : (element.fromStart == 1 ? 0 : Tables.cue(voice.segment, 1));
		length = std::min(length, end - base + 1);
	}
	if (length <= 0)
		return;
	voice.delay = clampToInt32(delay);
	voice.fadeLength = voice.fadeLeft = (std::int32_t)length;
	voice.fadeGain = 0;
	voice.fadeStep = kOne / (std::int32_t)length;
}

std::int32_t AurixNativeSubDecoder::decodeVoice(NativeVoice& voice, std::int16_t* out, std::int32_t frames)
{
	std::int32_t done = 0;
	int idleTurns = 0;
	while (done < frames)
	{
		if (voice.state != ENV_PLAYING && voice.state != ENV_PLAYING_OUT)
			break;
		if (!Tables.isUsable(voice.segment))
		{
			voice.state = ENV_FINISHED;
			break;
		}
		if (voice.framePosition <= voice.endFrame)
		{
			const std::int32_t want = std::min(frames - done, voice.endFrame - voice.framePosition + 1);
			const std::int32_t got = ReadFrames(voice, out + (std::size_t)done * Channels, want);
			done += got;
			if (got < want)
			{
				// The segment's audio ran out early: a damaged file ends the voice here.
				voice.state = ENV_FINISHED;
				break;
			}
			idleTurns = 0;
			continue;
		}
		if (++idleTurns > kMaxIdleTurns)
		{
			voice.state = ENV_FINISHED;
			break;
		}
		// Past the end frame: the part before the entry cue is heard on the first pass only.
		if ((std::uint32_t)voice.totalPlays > 1 && voice.totalPlays == voice.playsLeft)
			voice.startFrame = Tables.cue(voice.segment, 1);
		bool last = voice.playsLeft == 0;
		if (voice.playsLeft > 0)
			last = --voice.playsLeft == 0;
		if (last)
		{
			if (voice.playToEnd)
				voice.endFrame = Tables.lastCue(voice.segment);
			if (&voice == Main)
			{
				const std::uint32_t starts = MainStarts;
				switchSegment();
				// The main record goes on with the next segment, already positioned.
				if (MainStarts != starts)
					continue;
			}
		}
		if (voice.endFrame < voice.framePosition && (voice.state == ENV_PLAYING_OUT || voice.playsLeft == 0))
		{
			voice.state = ENV_FINISHED;
			break;
		}
		if (voice.state == ENV_PLAYING && voice.playsLeft != 0)
			PositionVoice(voice, voice.startFrame);
	}
	return done;
}

std::int32_t AurixNativeSubDecoder::decodeMain(std::int16_t* out, std::int32_t frames)
{
	const std::int32_t lead = std::clamp(LeadSilence, 0, frames);
	std::memset(out, 0, (std::size_t)lead * Channels * 2);
	LeadSilence -= lead;
	return lead + decodeVoice(*Main, out + (std::size_t)lead * Channels, frames - lead);
}

void AurixNativeSubDecoder::addVoice(NativeVoice& voice, const std::int16_t* samples, std::int32_t frames)
{
	std::int32_t* acc = Accumulator;
	const int channels = Channels;
	std::int32_t i = 0;
	if (voice.delay > 0)
	{
		const std::int32_t n = std::min(voice.delay, frames);
		// Before its fade a voice fading out plays at full level, one fading in is silent.
		if (voice.fadeStep < 0)
			for (std::int32_t k = 0; k < n * channels; ++k)
				acc[k] += samples[k];
		i = n;
		voice.delay = std::max(0, voice.delay - frames);
	}
	if (voice.fadeLeft > 0 && i < frames)
	{
		const std::int32_t remaining = frames - i;
		if (voice.role == ENR_OLDER && voice.fadeLeft > remaining)
			voice.fadeStep = -voice.fadeGain / remaining;
		const std::int32_t n = std::min(voice.fadeLeft, remaining);
		for (std::int32_t f = i; f < i + n; ++f)
		{
			const std::int64_t gain = voice.fadeGain >> 15;
			for (int c = 0; c < channels; ++c)
				acc[f * channels + c] += (std::int32_t)((samples[f * channels + c] * gain) >> 15);
			voice.fadeGain += voice.fadeStep;
		}
		voice.fadeLeft -= n;
		i += n;
	}
	if (voice.fadeLeft == 0)
	{
		const bool fadedOut = voice.fadeStep < 0;
		voice.delay = voice.fadeLength = voice.fadeStep = voice.fadeGain = 0;
		if (fadedOut)
			voice.state = ENV_FINISHED;
		else
			for (std::int32_t k = i * channels; k < frames * channels; ++k)
				acc[k] += samples[k];
	}
	if (voice.role == ENR_OLDER)
		voice.state = ENV_FINISHED;
}

std::int32_t AurixNativeSubDecoder::mixAll(std::int16_t* out, std::int32_t frames)
{
	const std::int32_t samples = frames * Channels;
	if (AccumulatorSamples < samples)
	{
		AurixFreeBuffer(Accumulator);
		Accumulator = static_cast<std::int32_t*>(AurixAllocBuffer((std::size_t)samples * 4));
		AccumulatorSamples = Accumulator ? samples : 0;
		if (!Accumulator)
			return 0;
	}
	std::memset(Accumulator, 0, (std::size_t)samples * 4);
	std::int32_t largest = 0;
	NativeVoice* behind[2] = {Older, Previous};
	for (NativeVoice* voice : behind)
		if (voice->state == ENV_PLAYING || voice->state == ENV_PLAYING_OUT)
		{
			const std::int32_t d = decodeVoice(*voice, out, frames);
			addVoice(*voice, out, d);
			largest = std::max(largest, d);
		}
	const std::int32_t d = decodeMain(out, frames);
	addVoice(*Main, out, d);
	largest = std::max(largest, d);
	for (std::int32_t k = 0; k < largest * Channels; ++k)
		out[k] = saturate(Accumulator[k]);
	return largest;
}

void AurixNativeSubDecoder::retire(NativeVoice& voice)
{
	if (voice.state != ENV_STOPPED && voice.state != ENV_FINISHED)
		return;
	if (voice.slot >= 0)
		ReleaseSlot(voice.slot);
	if (voice.state == ENV_FINISHED)
		VoiceCount = std::max(0, VoiceCount - 1);
	if (voice.role == ENR_MAIN)
		Active = false;
	voice.MakeIdle();
	voice.role = ENR_NONE;
}

std::int32_t AurixNativeSubDecoder::Mix(void* buffer, std::int32_t bytes)
{
	const std::int32_t frameBytes = Channels * 2;
	const std::int32_t frames = frameBytes > 0 && bytes > 0 ? bytes / frameBytes : 0;
	if (!buffer || frames < 1)
		return 0;
	std::int16_t* out = static_cast<std::int16_t*>(buffer);
	if (PendingSwitch >= 0 && (std::int64_t)Main->framePosition + frames >= PendingSwitch)
	{
		LeadSilence = PendingSwitch - Main->framePosition;
		switchSegment();
	}
	std::int32_t written = 0;
	if (VoiceCount > 1 || (VoiceCount == 1 && Main->fadeLeft > 0))
		written = mixAll(out, frames);
	else if (VoiceCount == 1)
		written = decodeVoice(*Main, out, frames);
	retire(*Older);
	retire(*Previous);
	retire(*Main);
	// Nothing left playing is the end of the music, whatever the count says.
	bool playing = false;
	for (const NativeVoice& voice : Voices)
		playing = playing || voice.state == ENV_PLAYING || voice.state == ENV_PLAYING_OUT;
	if (!playing)
	{
		VoiceCount = 0;
		Active = false;
	}
	return written * frameBytes;
}

} // namespace aurix
