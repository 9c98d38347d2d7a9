#ifndef AURIX_DECODER_NATIVE_NATIVECONTAINER_H
#define AURIX_DECODER_NATIVE_NATIVECONTAINER_H

#include <cstdint>

#include "aurix/core/AurixAllocator.h"

namespace aurix
{

//! Sample formats of the interactive-music container.
enum E_NATIVE_FORMAT_TAG
{
	ENF_PCM = 1,
	ENF_IMA_ADPCM = 17,
};

//! The "Afmt" record; bits per sample always reads as 16.
struct NativeFormat
{
	std::uint16_t formatTag = 0;
	std::uint16_t channels = 0;
	std::uint32_t sampleRate = 0;
	std::uint16_t blockAlign = 0;
	std::uint16_t bitsPerSample = 0;
};

//! The container's header as read: magic, header length, the 16 header bytes (the audio data
//! offset is their last word), the "Afmt" id and size, and the format.
struct NativeHeader
{
	char magic[4] = {};
	std::int32_t headerLength = 0;
	std::uint8_t headerBytes[16] = {};
	char formatId[4] = {};
	std::int32_t formatSize = 0;
	NativeFormat format;
	std::int32_t dataOffset = 0; //!< D: file offset of the first byte of audio
};

//! One "Segm" record: where its audio lies (from D) and its length. A segment whose audio lies
//! outside the file or that has no frames is not usable: nothing plays it.
struct NativeSegment
{
	std::int32_t offset = 0;
	std::int32_t size = 0;
	std::int32_t frames = 0;
	bool usable = false;
};

//! One "Rule" record: how a state change is carried out.
struct NativeRule
{
	std::int32_t syncPlaylist = 0;
	std::int32_t syncType = 0;    //!< 0 at once; 4 next cue; 5 next sync cue (entry 3 on); 6 exit cue
	std::int32_t fromStart = 0;
	std::int32_t playToEnd = 0;
	float fadeInLength = 0.0f;    //!< seconds
	float fadeInEnd = 0.0f;
	float fadeOutLength = 0.0f;
	float fadeOutDelay = 0.0f;
};

//! One entry of the transition table: the rule from a source state to a destination state.
struct NativeTransition
{
	std::int32_t rule = -1;       //!< -1: no rule, the request is dropped
	bool restartPlaylist = false;
};

//! One "Grpe" element as playback uses it; the sync and from-start flags of an element chosen
//! through a rule are the rule's.
struct NativeElement
{
	std::int32_t segment = -1;
	std::int32_t sync = 0;
	std::int32_t fromStart = 0;
	std::int32_t playToEnd = 0;
	std::int32_t playCount = 0;   //!< -1 endless
};

//! The container's read-only tables, shared by every cursor of one decoder.
struct NativeTables
{
	NativeHeader header;
	AurixVector<NativeSegment> segments;
	AurixVector<std::int32_t> statePlaylists;            //!< per state; -1 for a playlist outside the table
	AurixVector<NativeRule> rules;
	AurixVector<AurixVector<std::int32_t>> cues;         //!< per segment: [0, entry, exit, ..., last]
	AurixVector<AurixVector<NativeTransition>> transitions; //!< per source state, by destination
	AurixMap<AurixString, std::int32_t> stateNames;      //!< byte-wise ordered

	//! Cue `index` of a segment, the last cue past the end; 0 for a segment outside the table.
	std::int32_t cue(std::int32_t segment, std::size_t index) const;
	//! The last cue of a segment (its last frame).
	std::int32_t lastCue(std::int32_t segment) const;
	//! The segment can be played.
	bool isUsable(std::int32_t segment) const;
	//! The entry from `source` to `destination`; rule -1 when the table has none.
	NativeTransition transition(std::int32_t source, std::int32_t destination) const;
};

} // namespace aurix

#endif
