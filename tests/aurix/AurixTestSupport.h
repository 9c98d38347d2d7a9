#ifndef KESTRANE_TESTS_AURIX_AURIXTESTSUPPORT_H
#define KESTRANE_TESTS_AURIX_AURIXTESTSUPPORT_H

#include <cstdint>
#include <string>
#include <vector>

#include "aurix/decoder/DecoderInterface.h"
#include "aurix/stream/StreamInterface.h"
#include "fixtures/WavWriter.h"

namespace aurixtest
{

//! Runs a shell command quietly; true when it exits with 0.
bool run(const std::string& command);

// The RIFF helpers of the WAV writer: little-endian values, chunks, "fmt " bodies, whole files
// and 16-bit ramps.
using wav_writer::chunk;
using wav_writer::fmtBody;
using wav_writer::putLE16;
using wav_writer::putLE32;
using wav_writer::rampPcm16;
using wav_writer::riffWave;

//! A memory stream with one stream cursor and one decoder cursor over bytes the object keeps.
struct MemorySound
{
	MemorySound(const std::string& bytes, aurix::DecoderInterface* decoder);
	~MemorySound();
	MemorySound(const MemorySound&) = delete;
	MemorySound& operator=(const MemorySound&) = delete;

	std::string Bytes;
	aurix::StreamInterface* Stream = nullptr;
	aurix::StreamCursorInterface* StreamCursor = nullptr;
	aurix::DecoderInterface* Decoder = nullptr;
	aurix::DecoderCursorInterface* Cursor = nullptr;
};

//! Decodes in requests of `requestBytes` until the cursor has no data or a request yields nothing,
//! for at most `maxCalls` calls (so a decoder that never ends still ends the test).
std::string decodeAll(aurix::DecoderCursorInterface* cursor, int requestBytes = 4096, int maxCalls = 100000);

//! The body of the first "data" chunk of a RIFF WAVE file, or empty.
std::string wavData(const std::string& file);

//! The bytes of a file, or empty.
std::string readFile(const std::string& path);

//! Int16 samples of bytes.
std::vector<std::int16_t> toSamples(const std::string& bytes);

} // namespace aurixtest

#endif
