#ifndef AURIX_DECODER_NATIVE_DECODERNATIVECURSOR_H
#define AURIX_DECODER_NATIVE_DECODERNATIVECURSOR_H

#include "aurix/core/AurixMutex.h"
#include "aurix/decoder/DecoderInterface.h"
#include "aurix/decoder/native/NativePlaylist.h"

namespace aurix
{

class AurixNativeSubDecoder;
class DecoderNative;

//! One playing instance of interactive music: its own copy of the playlists and a PCM or IMA
//! ADPCM sub-decoder over the decoder's shared tables. The music starts in state 0 on the first
//! `Decode`; state requests may be posted from any thread and are taken by the next `Decode`,
//! which carries out the newest and drops the older ones, so the music ends in the state asked
//! for last. Without a playable format (not "ArxN", another format tag) it plays nothing.
class DecoderNativeCursor : public DecoderCursorInterface
{
public:
	DecoderNativeCursor(DecoderNative* decoder, StreamCursorInterface* streamCursor);
	~DecoderNativeCursor() override;

	DecoderNativeCursor(const DecoderNativeCursor&) = delete;
	DecoderNativeCursor& operator=(const DecoderNativeCursor&) = delete;

	//! Takes the newest state request (or starts state 0), then mixes; the bytes written.
	std::int32_t Decode(void* buffer, std::int32_t bytes) override;
	//! False once the music has ended.
	bool HasData() override;
	//! Back to the start: no state, every playlist reset, pending requests dropped; 0.
	int Rewind() override;
	//! The music has no position: nothing changes; 0.
	int Seek(std::int32_t) override { return 0; }
	//! Sets the main voice's total plays to -1 (true) or 0 (false).
	void SetLoop(bool loop) override;

	//! Asks for a change to `state` at the next `Decode`; false when no state has that index.
	bool PostStateRequest(std::int32_t state);
	//! The same by the state's name; false for a name the container does not have.
	bool PostStateRequest(const char* name);
	//! Requests waiting for the next `Decode`.
	int GetPendingRequestCount();

	AurixNativeSubDecoder* GetSubDecoder() const { return SubDecoder; }

private:
	NativePlaylistSet Playlists;
	AurixNativeSubDecoder* SubDecoder = nullptr;
	bool Started = false;
	AurixVector<std::int32_t> Requests; // under RequestMutex
	AurixMutex RequestMutex;
};

} // namespace aurix

#endif
