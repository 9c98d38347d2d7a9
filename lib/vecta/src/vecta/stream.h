#ifndef VECTA_STREAM_H
#define VECTA_STREAM_H

//! The one reader through which every byte of a SWF movie passes: bit fields (most significant
//! bit first), little-endian integers, fixed and floating-point numbers, the variable-length
//! integer, three kinds of strings, and a stack of open tags. It sits on a qs_file it does not
//! own. Reads past the end of the input give zeros, set the overrun flag and log one line; a tag
//! whose header is cut or malformed is confined to the bytes that exist.

#include <cstdint>

#include "vecta/array.h"
#include "vecta/qs_file.h"

namespace vecta
{

class qs_string;

class stream
{
public:
	//! compressed: the input is the inflated body of a compressed movie (positions are 8 bytes
	//! before the file's offsets); the reads ignore it.
	stream(qs_file* input, bool compressed = false);
	~stream();

	stream(const stream&) = delete;
	stream& operator=(const stream&) = delete;

	//! An unsigned field of 0 to 32 bits (counts outside that range read as 0 or 32 bits).
	int read_uint(int bitcount);
	//! A two's-complement field, sign-extended from its top bit.
	int read_sint(int bitcount);
	bool read_bool() { return read_uint(1) != 0; }
	//! Discards the unread bits of the current byte.
	void align() { UnusedBits = 0; }

	// Byte-aligned reads; each first discards unread bits.
	std::uint8_t read_u8();
	std::int8_t read_s8();
	std::uint16_t read_u16();
	std::int16_t read_s16();
	std::uint32_t read_u32();
	std::int32_t read_s32() { return static_cast<std::int32_t>(read_u32()); }
	//! 16.16 fixed point.
	float read_fixed();
	//! 8.8 fixed point.
	float read_fixed8();
	//! The SWF half-precision number (exponent bias 16).
	float read_float16();
	float read_float();
	//! Eight bytes in the machine's order.
	double read_double();
	//! The variable-length integer of SWF and ActionScript 3: up to five bytes, seven bits each.
	std::uint32_t read_vu32();

	//! A zero-terminated string.
	void read_string(qs_string* out);
	//! An 8-bit length, then that many bytes.
	void read_string_with_length(qs_string* out);
	//! Exactly len bytes; the text ends at the first zero byte among them.
	void read_string_with_length(int len, qs_string* out);

	int get_position();
	//! Seeks the input and discards unread bits.
	void set_position(int pos);

	//! Reads a tag header, pushes the tag's end and answers the tag code (0 when no header is left).
	int open_tag();
	//! The end of the innermost open tag (the current position when none is open).
	int get_tag_end_position();
	//! Pops the innermost tag and seeks to its end.
	void close_tag();
	int get_open_tag_count() const { return TagStack.size(); }

	bool is_compressed() const { return Compressed; }
	qs_file* get_input() const { return Input; }
	//! Reads from another input from now on (the open tags stay); unread bits are dropped and the
	//! overrun flag starts clear.
	void set_input(qs_file* input)
	{
		Input = input;
		UnusedBits = 0;
		Overran = false;
	}
	//! The bytes from the position to the end of the innermost open tag (0 past it).
	int get_tag_bytes_left()
	{
		const int left = get_tag_end_position() - get_position();
		return left > 0 ? left : 0;
	}
	//! Whether a read went past the innermost open tag (or past the input).
	bool is_past_tag_end() { return Overran || get_position() > get_tag_end_position(); }
	//! True once a read asked for bytes the input did not have.
	bool overran() const { return Overran; }

private:
	// The next byte: straight from the input's ready window when it has one.
	std::uint8_t nextByte()
	{
		if (Input && Input->ReadCursor < Input->ReadLimit)
			return *Input->ReadCursor++;
		std::uint8_t b = 0;
		readBytes(&b, 1);
		return b;
	}
	// Reads count bytes into out, zero-filling what the input lacks.
	void readBytes(void* out, int count);
	void noteOverrun();
	void assignScratch(qs_string* out);

	bool Compressed;
	qs_file* Input;
	std::uint8_t CurrentByte = 0;
	std::uint8_t UnusedBits = 0;
	array<int> TagStack;
	array<char> Scratch;
	bool Overran = false;
};

} // namespace vecta

#endif
