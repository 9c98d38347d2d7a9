/*
 * Stores the player's text and compares, hashes and converts it. Changes of length go through
 * resize, which picks the inline or heap form; assign and append call it first and copy the
 * characters afterwards. Neither resize nor assign touches the cached hash, so code that changes
 * the text must invalidate the hash or take over one known to match. The UTF-8 methods step
 * through the text with a decoder that yields 0 at the end, and build their results by appending.
 */
#include "vecta/qs_string.h"

#include <cctype>
#include <cstring>
#include <strings.h>

#include "vecta/utf8.h"
#include "vecta/vecta_memory.h"

namespace vecta
{

namespace
{

// The smallest multiple of 16 above n.
std::int32_t heapCapacityFor(int n)
{
	// Always leaves room for the terminator: length 15 gives 16 bytes, an exact fit, and length 16
	// gives 32.
	return (n + 16) & ~15;
}

} // namespace

qs_string::qs_string()
	: Flags(kHashUnset)
{
	std::memset(&Storage, 0, sizeof(Storage));
	// The size counts the terminator, so 1 is the empty text; a size of 0 would read as length -1.
	Storage.local.size = 1;
}

qs_string::qs_string(const char* text)
	: qs_string()
{
	if (text)
		assign(text, static_cast<int>(std::strlen(text)));
	invalidate_hashi();
}

qs_string::qs_string(const qs_string& other)
	: qs_string()
{
	assign(other.c_str(), other.length());
	// The hash stays valid because the text is the same; an unset hash is copied as unset and
	// computed later if needed.
	Flags = other.Flags & ~kPermanentFlag;
}

qs_string::~qs_string()
{
	freeHeap();
}

// Returns the string to the empty inline form, so a second call finds nothing to free. Buffer and
// capacity are passed on before the memset wipes them.
void qs_string::freeHeap()
{
	if (!isHeap())
		return;
	free_internal(Storage.heap.buffer, Storage.heap.capacity);
	std::memset(&Storage, 0, sizeof(Storage));
	Storage.local.size = 1;
}

qs_string& qs_string::operator=(const qs_string& other)
{
	if (this == &other)
		return *this;
	// Asking the source first stores the hash there too, so further copies of the same source need
	// no new computation.
	const std::uint32_t hash = other.get_hashi();
	assign(other.c_str(), other.length());
	Flags = (Flags & ~kHashMask) | hash;
	return *this;
}

qs_string& qs_string::operator=(const char* text)
{
	if (text == c_str())
		return *this;
	assign(text ? text : "", text ? static_cast<int>(std::strlen(text)) : 0);
	invalidate_hashi();
	return *this;
}

// Leaves the hash field to the callers: the constructor and assignment from a C string invalidate
// it, the ones from another string carry the source's hash over.
void qs_string::assign(const char* text, int length)
{
	// text may lie inside this string's own buffer only for self-assignment, refused above.
	resize(length);
	std::memcpy(get_buffer(), text, static_cast<std::size_t>(length));
	get_buffer()[length] = 0;
}

void qs_string::append(const char* text, int count)
{
	if (count <= 0)
		return;
	const int old = length();
	const char* own = c_str();
	// The range includes the terminator, as size() is length + 1. The copy has its own storage, so
	// the nested call fails this test and goes on to the plain append.
	if (text >= own && text < own + size())
	{
		// Appending part of ourselves: the buffer may move while resizing.
		qs_string copy(text);
		append(copy.c_str(), count);
		return;
	}
	// Keeps the old characters and puts the terminator at old + count, so the memcpy has only the
	// new bytes to write.
	resize(old + count);
	std::memcpy(get_buffer() + old, text, static_cast<std::size_t>(count));
	invalidate_hashi();
}

qs_string& qs_string::operator+=(const char* text)
{
	if (text)
		append(text, static_cast<int>(std::strlen(text)));
	return *this;
}

qs_string& qs_string::operator+=(const qs_string& other)
{
	if (&other == this)
	{
		qs_string copy(other);
		append(copy.c_str(), copy.length());
	}
	else
		append(other.c_str(), other.length());
	return *this;
}

qs_string& qs_string::operator+=(char c)
{
	const char text[2] = {c, 0};
	append(text, 1);
	return *this;
}

bool qs_string::operator==(const qs_string& other) const
{
	return std::strcmp(c_str(), other.c_str()) == 0;
}

bool qs_string::operator==(const char* text) const
{
	return std::strcmp(c_str(), text ? text : "") == 0;
}

bool qs_string::operator<(const qs_string& other) const
{
	return std::strcmp(c_str(), other.c_str()) < 0;
}

// Handles four cases: inline to inline, inline to heap, heap to heap and heap back to inline.
// Added characters read as zero until the caller fills them. Pointers from c_str or get_buffer
// must be fetched again afterwards, since the text may have moved.
void qs_string::resize(int n)
{
	if (n < 0)
		n = 0;
	const int old = length();
	if (n == old)
		return;
	if (!isHeap())
	{
		if (n <= kInlineCapacity)
		{
			if (n > old)
				std::memset(Storage.local.text + old, 0, static_cast<std::size_t>(n - old));
			// At the limit of 14 the size is 15 and the terminator takes text[14], the last inline
			// byte.
			Storage.local.size = static_cast<signed char>(n + 1);
			Storage.local.text[n] = 0;
			return;
		}
		// The new buffer is filled before any heap field is set, because those fields share the
		// union's bytes with the inline text. Zeroing it also supplies the terminator.
		const std::int32_t capacity = heapCapacityFor(n);
		char* buffer = static_cast<char*>(malloc_internal(static_cast<std::size_t>(capacity)));
		std::memset(buffer, 0, static_cast<std::size_t>(capacity));
		std::memcpy(buffer, Storage.local.text, static_cast<std::size_t>(old));
		// isHeap reads this byte as the local size; -1 can't be an inline size, which runs from 1
		// to 15.
		Storage.heap.marker = -1;
		Storage.heap.size = n + 1;
		Storage.heap.capacity = capacity;
		Storage.heap.buffer = buffer;
		return;
	}
	if (n > kInlineCapacity)
	{
		const std::int32_t capacity = heapCapacityFor(n);
		// Shrinking reallocates as well: going from length 40 to 20 takes the capacity from 48 to
		// 32, while 40 to 45 keeps 48.
		if (capacity != Storage.heap.capacity)
		{
			Storage.heap.buffer = static_cast<char*>(realloc_internal(Storage.heap.buffer, static_cast<std::size_t>(capacity),
				static_cast<std::size_t>(Storage.heap.capacity)));
			Storage.heap.capacity = capacity;
		}
		if (n > old)
			std::memset(Storage.heap.buffer + old, 0, static_cast<std::size_t>(n - old));
		Storage.heap.size = n + 1;
		Storage.heap.buffer[n] = 0;
		return;
	}
	// Pointer and capacity are saved, and the inline form is built aside, because copying it into
	// the union overwrites the heap fields. The old buffer is freed last, once its text has been
	// taken.
	char* buffer = Storage.heap.buffer;
	const std::int32_t capacity = Storage.heap.capacity;
	SLocal local;
	std::memcpy(local.text, buffer, sizeof(local.text)); // a heap buffer holds at least 16 bytes
	local.size = static_cast<signed char>(n + 1);
	local.text[n] = 0;
	std::memcpy(&Storage, &local, sizeof(local));
	free_internal(buffer, static_cast<std::size_t>(capacity));
}

void qs_string::computeHashi() const
{
	// Replaces only the low 24 bits, so the permanent flag and the bits above it survive. Flags is
	// mutable, which lets a const string cache its hash.
	Flags = (Flags & ~kHashMask) | compute_hashi(c_str(), length());
}

void qs_string::set_permanent(bool permanent)
{
	Flags = permanent ? (Flags | kPermanentFlag) : (Flags & ~kPermanentFlag);
}

int qs_string::stricmp(const char* a, const char* b)
{
	return strcasecmp(a ? a : "", b ? b : "");
}

std::uint32_t qs_string::compute_hash(const char* text, int length)
{
	std::uint32_t h = 5381;
	for (int i = length - 1; i >= 0; --i)
		h = (h * 33) ^ static_cast<unsigned char>(text[i]);
	return h;
}

// Folds ASCII capitals only; bytes of multi-byte characters enter unchanged. "A" and "a" both give
// (5381 * 33) ^ 97 = 177604.
std::uint32_t qs_string::compute_hashi(const char* text, int length)
{
	std::uint32_t h = 5381;
	for (int i = length - 1; i >= 0; --i)
	{
		unsigned char c = static_cast<unsigned char>(text[i]);
		if (c >= 'A' && c <= 'Z')
			c = static_cast<unsigned char>(c - 'A' + 'a');
		h = (h * 33) ^ c;
	}
	return h & kHashMask;
}

int qs_string::utf8_char_count(const char* bytes, int byteCount)
{
	if (!bytes || byteCount <= 0)
		return 0;
	const char* end = bytes + byteCount;
	const char* p = bytes;
	int count = 0;
	while (p < end && *p)
	{
		if (decode_next_unicode_character(&p, end) == 0)
			break;
		++count;
	}
	return count;
}

unsigned qs_string::utf8_char_at(int index) const
{
	if (index < 0)
		return 0;
	const char* p = c_str();
	for (int i = 0;; ++i)
	{
		const unsigned c = decode_next_unicode_character(&p);
		// The zero test ends the walk at the terminator, so an index past the last character gives
		// 0.
		if (c == 0 || i == index)
			return c;
	}
}

// Finds byte positions for the character indices in one walk: for "abcd" with 1 and 3, the start
// is noted before decoding 'b' and the end after decoding 'c', giving "bc".
qs_string qs_string::utf8_substring(int start, int end) const
{
	if (start == end)
		return qs_string();
	const char* text = c_str();
	const char* p = text;
	const char* startPointer = text;
	const char* endPointer = nullptr;
	for (int i = 0;; ++i)
	{
		// Must come before the decoder moves p on, or the first wanted character would be lost.
		if (i == start)
			startPointer = p;
		if (decode_next_unicode_character(&p) == 0)
		{
			if (end > i)
				endPointer = p;
			break;
		}
		if (i == end - 1)
		{
			endPointer = p;
			break;
		}
	}
	qs_string result;
	if (endPointer && endPointer > startPointer)
		result.append(startPointer, static_cast<int>(endPointer - startPointer));
	return result;
}

namespace
{

qs_string mapCodePoints(const qs_string& source, int (*map)(int))
{
	qs_string result;
	const char* p = source.c_str();
	while (unsigned c = decode_next_unicode_character(&p))
	{
		// The C library maps single bytes only; other code points stay as they are.
		if (c < 0x80)
			c = static_cast<unsigned>(map(static_cast<int>(c)));
		result.append_wide_char(c);
	}
	return result;
}

// Works in two passes, measuring and then encoding, so the target is resized only once.
template <typename Unit>
void encodeWide(qs_string* target, const Unit* wide)
{
	if (!target)
		return;
	if (!wide)
	{
		*target = "";
		return;
	}
	int total = 0;
	for (const Unit* w = wide;; ++w)
	{
		// The zero unit is measured before the loop stops and counts as one byte, hence the total
		// - 1 below.
		total += encoded_unicode_length(static_cast<unsigned>(*w));
		if (*w == 0)
			break;
	}
	target->resize(total - 1);
	char* out = target->get_buffer();
	int index = 0;
	for (const Unit* w = wide; *w; ++w)
		encode_unicode_character(out, &index, static_cast<unsigned>(*w));
	out[total - 1] = 0;
	// The characters were written straight into the buffer, and resize leaves the hash alone, so
	// an old hash could otherwise survive.
	target->invalidate_hashi();
}

} // namespace

qs_string qs_string::utf8_to_lower() const
{
	return mapCodePoints(*this, [](int c) { return std::tolower(c); });
}

qs_string qs_string::utf8_to_upper() const
{
	return mapCodePoints(*this, [](int c) { return std::toupper(c); });
}

void qs_string::append_wide_char(unsigned codePoint)
{
	char buffer[8];
	int index = 0;
	encode_unicode_character(buffer, &index, codePoint);
	append(buffer, index);
	invalidate_hashi();
}

void qs_string::encode_utf8_from_wchar(qs_string* target, const std::uint16_t* wideText)
{
	encodeWide(target, wideText);
}

void qs_string::encode_utf8_from_wchar(qs_string* target, const wchar_t* wideText)
{
	encodeWide(target, wideText);
}

} // namespace vecta
