/*
 * Decodes bit fields, numbers, strings and tag headers from one input. Bit reads keep the unread
 * low bits of the last byte between calls, while the byte-sized reads call align first and then
 * fetch through nextByte or readBytes. A short read is filled with zeros and reported through
 * noteOverrun. Strings are gathered in a shared scratch buffer before they are handed out. Each
 * open_tag pushes an end position that the matching close_tag pops and seeks to, so the two calls
 * must be paired.
 */
#include "vecta/stream.h"

#include <cstring>

#include "lumora/os/Printer.h"
#include "vecta/qs_file.h"
#include "vecta/qs_string.h"

namespace vecta
{

namespace
{

// Counted strings are read in pieces, so a huge length in a damaged file costs no more memory
// than the bytes that are really there.
constexpr int kStringChunk = 4096;

} // namespace

stream::stream(qs_file* input, bool compressed)
	: Compressed(compressed), Input(input)
{
	Scratch.reserve(256);
}

stream::~stream() = default;

void stream::noteOverrun()
{
	if (!Overran)
		lumora::os::Printer::logf(lumora::ELL_WARNING, "swf stream: read past the end of the input at byte %d", get_position());
	Overran = true;
}

void stream::readBytes(void* out, int count)
{
	if (count <= 0)
		return;
	const int got = Input ? Input->read_bytes(out, count) : 0;
	// The reported count is forced into 0 to count, so that a negative or too large answer cannot
	// push the zero fill outside the caller's buffer.
	const int valid = got < 0 ? 0 : (got > count ? count : got);
	if (valid < count)
	{
		std::memset(static_cast<unsigned char*>(out) + valid, 0, static_cast<std::size_t>(count - valid));
		noteOverrun();
	}
}

int stream::read_uint(int bitcount)
{
	if (bitcount <= 0)
		return 0;
	if (bitcount > 32)
		bitcount = 32;
	// The field lies wholly inside the saved byte. With six bits left holding 110101, a 3-bit read
	// leaves rest at 3, answers 110 (6) and keeps 101 for the next call.
	if (bitcount <= UnusedBits)
	{
		const int rest = UnusedBits - bitcount;
		const std::uint32_t value = static_cast<std::uint32_t>(CurrentByte >> rest);
		CurrentByte = static_cast<std::uint8_t>(CurrentByte & ((1u << rest) - 1));
		UnusedBits = static_cast<std::uint8_t>(rest);
		return static_cast<int>(value);
	}
	// The unread bits of the current byte, then whole bytes, then the top of one more.
	std::uint32_t value = CurrentByte;
	int needed = bitcount - UnusedBits;
	while (needed >= 8)
	{
		value = (value << 8) | nextByte();
		needed -= 8;
	}
	if (needed == 0)
	{
		CurrentByte = 0;
		UnusedBits = 0;
		return static_cast<int>(value);
	}
	const std::uint8_t b = nextByte();
	// Only the top bits of this byte belong to the field; the low ones are masked and saved. A
	// field that still needs 3 bits takes the upper 3 and leaves 5.
	const int rest = 8 - needed;
	value = (value << needed) | static_cast<std::uint32_t>(b >> rest);
	CurrentByte = static_cast<std::uint8_t>(b & ((1u << rest) - 1));
	UnusedBits = static_cast<std::uint8_t>(rest);
	return static_cast<int>(value);
}

int stream::read_sint(int bitcount)
{
	if (bitcount <= 0)
		return 0;
	if (bitcount > 32)
		bitcount = 32;
	std::uint32_t value = static_cast<std::uint32_t>(read_uint(bitcount));
	// A set top bit fills all higher bits with ones: the 5-bit field 11101 (29) becomes -3. A full
	// 32-bit field is excluded because it needs no extension and a shift by 32 would be undefined.
	if (bitcount < 32 && (value & (1u << (bitcount - 1))))
		value |= ~0u << bitcount;
	return static_cast<int>(value);
}

std::uint8_t stream::read_u8()
{
	align();
	return nextByte();
}

std::int8_t stream::read_s8()
{
	return static_cast<std::int8_t>(read_u8());
}

std::uint16_t stream::read_u16()
{
	align();
	// Two separate statements fix the order of the reads; inside one expression C++ would not
	// promise that the low byte is fetched first.
	const std::uint8_t lo = nextByte();
	const std::uint8_t hi = nextByte();
	return static_cast<std::uint16_t>(lo | (hi << 8));
}

std::int16_t stream::read_s16()
{
	return static_cast<std::int16_t>(read_u16());
}

std::uint32_t stream::read_u32()
{
	align();
	std::uint8_t b[4];
	readBytes(b, 4);
	return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) | (static_cast<std::uint32_t>(b[2]) << 16) |
		(static_cast<std::uint32_t>(b[3]) << 24);
}

float stream::read_fixed()
{
	// The division is done in double, so all 32 bits take part before the result is rounded to
	// float.
	return static_cast<float>(static_cast<std::int32_t>(read_u32()) / 65536.0);
}

float stream::read_fixed8()
{
	// The raw value counts 256ths, so 0x0180 gives 1.5 and 0xFF80 gives -0.5.
	return static_cast<float>(read_s16()) / 256.0f;
}

float stream::read_float16()
{
	const std::uint16_t half = read_u16();
	const std::uint32_t sign = (half >> 15) & 1u;
	const std::uint32_t exponent = (half >> 10) & 0x1Fu;
	const std::uint32_t mantissa = half & 0x3FFu;
	// Adding 111 moves the exponent from bias 16 to the bias 127 of a 32-bit float, and the shift
	// by 13 widens the mantissa from 10 to 23 bits. For 0x4000 the exponent 16 becomes 127, which
	// gives 1.0.
	const std::uint32_t bits = (sign << 31) | ((exponent ? exponent + 111 : 0) << 23) | (mantissa << 13);
	float result;
	std::memcpy(&result, &bits, sizeof(result));
	return result;
}

float stream::read_float()
{
	const std::uint32_t bits = read_u32();
	float result;
	std::memcpy(&result, &bits, sizeof(result));
	return result;
}

double stream::read_double()
{
	align();
	double result;
	readBytes(&result, sizeof(result));
	return result;
}

std::uint32_t stream::read_vu32()
{
	std::uint32_t result = 0;
	// The lowest seven bits come first: the bytes E5 8E 26 give 101 + (14 << 7) + (38 << 14) =
	// 624485. The loop ends after five bytes even if the last one has its continue bit set.
	for (int k = 0; k < 5; ++k)
	{
		const std::uint8_t b = read_u8();
		result |= static_cast<std::uint32_t>(b & 0x7F) << (7 * k);
		if (!(b & 0x80))
			break;
	}
	return result;
}

void stream::assignScratch(qs_string* out)
{
	// The text is handed over as a plain character pointer, so it needs its own terminating zero.
	Scratch.push_back(0);
	*out = Scratch.data();
}

void stream::read_string(qs_string* out)
{
	align();
	Scratch.resize(0);
	for (;;)
	{
		const std::uint8_t c = nextByte();
		if (c == 0)
			break; // the end of the input reads as zeros, so this always ends
		Scratch.push_back(static_cast<char>(c));
	}
	if (out)
		assignScratch(out);
}

void stream::read_string_with_length(qs_string* out)
{
	read_string_with_length(read_u8(), out);
}

void stream::read_string_with_length(int len, qs_string* out)
{
	align();
	Scratch.resize(0);
	// A zero or negative length skips the loop and yields an empty string.
	while (len > 0)
	{
		const int chunk = len < kStringChunk ? len : kStringChunk;
		const int old = Scratch.size();
		Scratch.resize(old + chunk);
		const int got = Input ? Input->read_bytes(Scratch.data() + old, chunk) : 0;
		const int valid = got < 0 ? 0 : (got > chunk ? chunk : got);
		// Cut back to the bytes that arrived, so a short read leaves no filler in the text.
		Scratch.resize(old + valid);
		len -= chunk;
		if (valid < chunk)
		{
			noteOverrun();
			break;
		}
	}
	if (out)
		assignScratch(out); // a zero byte among the counted bytes ends the text there
}

int stream::get_position()
{
	return Input ? Input->get_position() : 0;
}

void stream::set_position(int pos)
{
	align();
	if (Input)
		Input->set_position(pos);
}

int stream::open_tag()
{
	align();
	const int headerStart = get_position();
	const std::uint16_t header = read_u16();
	// The upper ten bits are the code and the lower six the length: 0x0243 is tag 9 with 3 bytes.
	// A length of 63 means that the real one follows in 32 bits.
	const int code = header >> 6;
	std::int64_t length = header & 0x3F;
	if (length == 0x3F)
		length = read_s32();
	if (length < 0)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "swf stream: tag %d at byte %d has a negative length", code, headerStart);
		length = 0;
	}
	// The position is taken after the header, so the end counts from the first body byte. The sum
	// is made in 64 bits and capped, because a huge length would overflow int.
	std::int64_t end = static_cast<std::int64_t>(get_position()) + length;
	if (end > 0x7FFFFFFF)
		end = 0x7FFFFFFF;
	TagStack.push_back(static_cast<int>(end));
	return code;
}

int stream::get_tag_end_position()
{
	if (TagStack.empty())
		return get_position();
	return TagStack.back();
}

void stream::close_tag()
{
	if (TagStack.empty())
	{
		lumora::os::Printer::log("swf stream: close_tag without an open tag", lumora::ELL_WARNING);
		return;
	}
	const int end = TagStack.back();
	TagStack.pop_back();
	// The seek happens whether the loader stopped early or read too far, so the next header is
	// looked for where this tag's length says it starts.
	set_position(end);
}

} // namespace vecta
