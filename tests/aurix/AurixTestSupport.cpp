/*
 * Gives the audio tests quiet shell commands, a decoder reading from memory, and ways to turn
 * files and WAV bytes into samples. MemorySound takes over the decoder it is given and builds
 * stream, stream cursor and decoder cursor in that order, then releases them in reverse.
 */
#include "aurix/AurixTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "aurix/stream/StreamMemoryBuffer.h"

namespace aurixtest
{

bool run(const std::string& command)
{
	return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

MemorySound::MemorySound(const std::string& bytes, aurix::DecoderInterface* decoder) : Bytes(bytes), Decoder(decoder)
{
	aurix::MemoryStreamDesc desc;
	desc.data = Bytes.data();
	desc.size = (std::int32_t)Bytes.size();
	// No copy is asked for, so Bytes must outlive the stream; the destructor deletes the stream
	// before the members go.
	desc.copy = false;
	Stream = new aurix::StreamMemoryBuffer(&desc);
	StreamCursor = Stream->CreateCursor();
	if (Decoder)
		Cursor = Decoder->CreateCursor(StreamCursor);
}

MemorySound::~MemorySound()
{
	// A null decoder is allowed; then only the stream and its cursor exist.
	if (Decoder)
	{
		Decoder->DestroyCursor(Cursor);
		delete Decoder;
	}
	Stream->DestroyCursor(StreamCursor);
	delete Stream;
}

std::string decodeAll(aurix::DecoderCursorInterface* cursor, int requestBytes, int maxCalls)
{
	std::string out;
	std::vector<char> buffer((size_t)requestBytes);
	for (int i = 0; i < maxCalls && cursor->HasData(); ++i)
	{
		const int n = cursor->Decode(buffer.data(), requestBytes);
		if (n <= 0)
			break;
		out.append(buffer.data(), (size_t)n);
	}
	return out;
}

std::string wavData(const std::string& file)
{
	// Chunks start after the 12 bytes of "RIFF", file size and "WAVE".
	std::size_t at = 12;
	while (at + 8 <= file.size())
	{
		std::uint32_t size = 0;
		std::memcpy(&size, file.data() + at + 4, 4);
		if (file.compare(at, 4, "data") == 0)
			return file.substr(at + 8, std::min<std::size_t>(size, file.size() - at - 8));
		// Chunk bodies are padded to even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
		at += 8 + size + (size & 1);
	}
	return std::string();
}

std::string readFile(const std::string& path)
{
	std::ifstream in(path, std::ios::binary);
	std::stringstream s;
	s << in.rdbuf();
	return s.str();
}

std::vector<std::int16_t> toSamples(const std::string& bytes)
{
	// An odd last byte is dropped: 5 bytes give 2 samples.
	std::vector<std::int16_t> out(bytes.size() / 2);
	std::memcpy(out.data(), bytes.data(), out.size() * 2);
	return out;
}

} // namespace aurixtest
