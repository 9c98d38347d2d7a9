#ifndef KESTRANE_TESTS_AURIX_AURIXTESTSUPPORT_H
#define KESTRANE_TESTS_AURIX_AURIXTESTSUPPORT_H

#include <cstdint>
#include <string>
#include <vector>

#include "aurix/decoder/DecoderInterface.h"
#include "aurix/stream/StreamInterface.h"

namespace aurixtest
{

//! Runs a shell command quietly; true when it exits with 0.
bool run(const std::string& command);

//! Little-endian writers for hand-made files.
void putLE16(std::string& out, std::uint16_t value);
void putLE32(std::string& out, std::uint32_t value);

//! One RIFF chunk: id, size (the body's length unless given), body, and a pad byte after an odd body.
std::string chunk(const char* id, const std::string& body, bool pad = true);
//! A "fmt " body of 16 bytes (or longer, zero-filled up to `size`).
std::string fmtBody(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t blockAlign,
	std::uint16_t bits, std::uint32_t size = 16);
//! "RIFF" + size + "WAVE" + the chunks.
std::string riffWave(const std::string& chunks);
//! Interleaved 16-bit samples counting up from `first`, as bytes.
std::string rampPcm16(int frames, int channels, int first = 0);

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
