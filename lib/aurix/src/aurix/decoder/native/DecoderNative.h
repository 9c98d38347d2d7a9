#ifndef AURIX_DECODER_NATIVE_DECODERNATIVE_H
#define AURIX_DECODER_NATIVE_DECODERNATIVE_H

#include "aurix/decoder/DecoderInterface.h"
#include "aurix/decoder/native/NativeContainer.h"
#include "aurix/decoder/native/NativePlaylist.h"

namespace aurix
{

//! Decoder type 4: the engine's own interactive-music container ("ArxN"): one body of PCM or IMA
//! ADPCM audio cut into segments with cue points, playlists of segment groups, named states bound
//! to playlists, and the transition table and rules between states. The first cursor parses the
//! file; later cursors share the tables and copy the playlists, so each plays from the start.
class DecoderNative : public DecoderInterface
{
public:
	//! A `DecoderNativeCursor`; its format is all 0 when the file is not a playable container.
	DecoderCursorInterface* CreateCursor(StreamCursorInterface* streamCursor) override;
	int GetDecoderType() const override { return EDT_NATIVE; }

	//! Reads the container once; later calls do nothing.
	void Parse(StreamCursorInterface* streamCursor);

	bool NeedsParse() const { return NeedParse; }
	const NativeTables& GetTables() const { return Tables; }
	//! The playlists as the file gives them; playback only ever changes the cursors' copies.
	const NativePlaylistSet& GetPlaylists() const { return Playlists; }
	//! The state of a name, or -1.
	std::int32_t FindState(const char* name) const;

private:
	NativeTables Tables;
	NativePlaylistSet Playlists;
	bool NeedParse = true;
};

} // namespace aurix

#endif
