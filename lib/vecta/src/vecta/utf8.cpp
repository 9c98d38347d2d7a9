/*
 * Decodes and encodes single UTF-8 characters, including the old five- and six-byte forms that
 * reach up to 0x7FFFFFFF. Both public decoders share decode, which takes the lead byte's payload
 * from sequenceLength, adds six bits for each following byte and lets checkDecoded judge the
 * result.
 */
#include "vecta/utf8.h"

namespace vecta
{

namespace
{

constexpr unsigned kReplacement = 0xFFFD;

// Length and payload mask of a lead byte; 0 for a byte that cannot lead.
int sequenceLength(unsigned char lead, unsigned* payload)
{
	if (lead >= 0xC0 && lead <= 0xDF) { *payload = lead & 0x1F; return 2; }
	if (lead >= 0xE0 && lead <= 0xEF) { *payload = lead & 0x0F; return 3; }
	if (lead >= 0xF0 && lead <= 0xF7) { *payload = lead & 0x07; return 4; }
	if (lead >= 0xF8 && lead <= 0xFB) { *payload = lead & 0x03; return 5; }
	if (lead >= 0xFC && lead <= 0xFD) { *payload = lead & 0x01; return 6; }
	return 0;
}

unsigned checkDecoded(unsigned value, int length)
{
	// Indexed by sequence length: the smallest value that needs that many bytes. C0 80 decodes to
	// 0, which is below 0x80, and is refused.
	static const unsigned kSmallest[7] = {0, 0, 0x80, 0x800, 0x10000, 0x200000, 0x4000000};
	if (value < kSmallest[length])
		return kReplacement; // overlong
	if (length == 3 && ((value >= 0xD800 && value <= 0xDFFF) || value == 0xFFFE || value == 0xFFFF))
		return kReplacement;
	return value;
}

unsigned decode(const char** cursor, const char* end)
{
	const unsigned char* p = reinterpret_cast<const unsigned char*>(*cursor);
	const unsigned char* limit = reinterpret_cast<const unsigned char*>(end);
	// The cursor does not move here, so calling again at the end keeps answering 0.
	if ((limit && p >= limit) || *p == 0)
		return 0;
	const unsigned char lead = *p++;
	*cursor = reinterpret_cast<const char*>(p);
	if (lead < 0x80)
		return lead;
	unsigned value = 0;
	const int length = sequenceLength(lead, &value);
	if (length == 0)
		return kReplacement;
	for (int i = 1; i < length; ++i)
	{
		if (limit && p >= limit)
		{
			*cursor = end;
			return kReplacement;
		}
		// The cursor has moved past the accepted bytes only, so a breaking byte is decoded next on
		// its own. E2 82 AC runs 2, 0x82, 0x20AC.
		const unsigned char b = *p;
		if (b == 0)
			return 0; // the text ends inside the sequence; the cursor stays on the terminator
		if (b < 0x80 || b > 0xBF)
			return kReplacement;
		value = (value << 6) | (b & 0x3F);
		*cursor = reinterpret_cast<const char*>(++p);
	}
	return checkDecoded(value, length);
}

} // namespace

unsigned decode_next_unicode_character(const char** cursor)
{
	return decode(cursor, nullptr);
}

unsigned decode_next_unicode_character(const char** cursor, const char* end)
{
	return decode(cursor, end);
}

int encoded_unicode_length(unsigned u)
{
	if (u < 0x80) return 1;
	if (u < 0x800) return 2;
	if (u < 0x10000) return 3;
	if (u < 0x200000) return 4;
	if (u < 0x4000000) return 5;
	if (u < 0x80000000u) return 6;
	return 0;
}

void encode_unicode_character(char* buffer, int* index, unsigned u)
{
	static const unsigned char kLead[7] = {0, 0, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC};
	const int length = encoded_unicode_length(u);
	if (length == 0)
		return;
	if (length == 1)
	{
		buffer[(*index)++] = static_cast<char>(u);
		return;
	}
	// The lead byte carries the topmost bits: 0x20AC has length 3, so 0xE0 | (0x20AC >> 12) gives
	// E2, and the loop adds 82 and AC.
	buffer[(*index)++] = static_cast<char>(kLead[length] | (u >> (6 * (length - 1))));
	for (int shift = 6 * (length - 2); shift >= 0; shift -= 6)
		buffer[(*index)++] = static_cast<char>(0x80 | ((u >> shift) & 0x3F));
}

} // namespace vecta
