#ifndef VECTA_QS_STRING_H
#define VECTA_QS_STRING_H

//! The player's string: 8-bit characters (normally UTF-8), always zero-terminated. Texts of up to
//! 14 characters live inline; longer ones in a heap buffer whose capacity is a multiple of 16.
//! A 32-bit word keeps the cached case-insensitive hash (24 bits, 0xFFFFFF until computed) and
//! the permanent flag (bit 24) of strings owned by a permanent_string_cache.
//! Strings are relocated by byte copy inside the player's arrays; nothing points into the object.

#include <cstdint>

namespace vecta
{

class qs_string
{
public:
	static constexpr int kInlineCapacity = 14;          //!< longest inline text
	static constexpr std::uint32_t kHashUnset = 0xFFFFFF; //!< hash field before first computation
	static constexpr std::uint32_t kHashMask = 0xFFFFFF;
	static constexpr std::uint32_t kPermanentFlag = 1u << 24;

	qs_string();
	//! Null gives the empty string.
	qs_string(const char* text);
	//! Copies text and cached hash; the copy is never permanent.
	qs_string(const qs_string& other);
	~qs_string();

	//! Resizes to the source, copies its text and takes over its hash (computed into the source
	//! first when missing); keeps this string's permanent flag.
	qs_string& operator=(const qs_string& other);
	qs_string& operator=(const char* text);

	//! Appends and invalidates the hash.
	qs_string& operator+=(const char* text);
	qs_string& operator+=(const qs_string& other);
	qs_string& operator+=(char c);

	//! Case-sensitive comparisons (strcmp).
	bool operator==(const qs_string& other) const;
	bool operator==(const char* text) const;
	bool operator!=(const qs_string& other) const { return !(*this == other); }
	bool operator!=(const char* text) const { return !(*this == text); }
	bool operator<(const qs_string& other) const;

	//! Sets the length to n (n < 0 counts as 0); the text up to the shorter length stays, position
	//! n becomes the terminator. Leaves the hash field alone.
	void resize(int n);

	int length() const { return size() - 1; }
	//! Length + 1.
	int size() const { return isHeap() ? Storage.heap.size : Storage.local.size; }
	const char* c_str() const { return isHeap() ? Storage.heap.buffer : Storage.local.text; }
	//! Writable characters; whoever writes through it invalidates the hash.
	char* get_buffer() { return isHeap() ? Storage.heap.buffer : Storage.local.text; }
	char operator[](int index) const { return c_str()[index]; }
	char& operator[](int index) { return get_buffer()[index]; }

	//! True when the text lives in a heap buffer.
	bool is_heap() const { return isHeap(); }
	//! Bytes of the heap buffer, 0 inline.
	int heap_capacity() const { return isHeap() ? Storage.heap.capacity : 0; }

	//! The cached case-insensitive hash, computed and stored on first demand (24 bits).
	std::uint32_t get_hashi() const
	{
		if ((Flags & kHashMask) == kHashUnset)
			computeHashi();
		return Flags & kHashMask;
	}
	//! The raw hash field (0xFFFFFF until computed).
	std::uint32_t get_hash_field() const { return Flags & kHashMask; }
	void invalidate_hashi() const { Flags = (Flags & ~kHashMask) | kHashUnset; }

	bool is_permanent() const { return (Flags & kPermanentFlag) != 0; }
	void set_permanent(bool permanent);
	//! Bits 25-31 of the flag word; kept by every update.
	std::uint32_t get_flags() const { return Flags; }

	//! Case-insensitive comparison of two C strings (strcasecmp).
	static int stricmp(const char* a, const char* b);

	//! Case-sensitive hash of a text: 5381, then h * 33 ^ c from the last byte to the first.
	static std::uint32_t compute_hash(const char* text, int length);
	//! The same with A-Z taken as a-z, masked to 24 bits.
	static std::uint32_t compute_hashi(const char* text, int length);

	//! UTF-8 characters that begin within the first byteCount bytes, stopping at a zero byte.
	static int utf8_char_count(const char* bytes, int byteCount);
	int utf8_length() const { return utf8_char_count(c_str(), length()); }
	//! Code point at a 0-based character index; 0 when there is none.
	unsigned utf8_char_at(int index) const;
	//! Characters from index start up to, not including, end (start below 0 counts as 0).
	qs_string utf8_substring(int start, int end) const;
	//! Every code point through tolower / toupper, encoded again.
	qs_string utf8_to_lower() const;
	qs_string utf8_to_upper() const;
	//! Appends the UTF-8 encoding of one code point; invalidates the hash.
	void append_wide_char(unsigned codePoint);
	//! Fills target with the UTF-8 encoding of a zero-terminated text of 16-bit units.
	static void encode_utf8_from_wchar(qs_string* target, const std::uint16_t* wideText);
	static void encode_utf8_from_wchar(qs_string* target, const wchar_t* wideText);

private:
	struct SLocal
	{
		signed char size;   // length + 1 (1 to 15)
		char text[15];
	};
	struct SHeap
	{
		signed char marker; // -1
		std::int32_t size;  // length + 1
		std::int32_t capacity;
		char* buffer;
	};
	// Both forms start with the size byte, so it may be read through either one.
	union UStorage
	{
		SLocal local;
		SHeap heap;
	};

	bool isHeap() const { return Storage.local.size == -1; }
	void computeHashi() const;
	void assign(const char* text, int length);
	void append(const char* text, int length);
	void freeHeap();

	UStorage Storage;
	mutable std::uint32_t Flags;
};

//! The same string with case-insensitive comparisons (strcasecmp): member names, labels and
//! other ActionScript identifiers.
class qs_stringi : public qs_string
{
public:
	qs_stringi() = default;
	qs_stringi(const char* text) : qs_string(text) {}
	qs_stringi(const qs_string& other) : qs_string(other) {}
	qs_stringi& operator=(const qs_string& other) { qs_string::operator=(other); return *this; }
	qs_stringi& operator=(const char* text) { qs_string::operator=(text); return *this; }

	bool operator==(const qs_stringi& other) const { return stricmp(c_str(), other.c_str()) == 0; }
	bool operator==(const char* text) const { return stricmp(c_str(), text ? text : "") == 0; }
	bool operator!=(const qs_stringi& other) const { return !(*this == other); }
	bool operator!=(const char* text) const { return !(*this == text); }
	bool operator<(const qs_stringi& other) const { return stricmp(c_str(), other.c_str()) < 0; }
};

//! The same string compared without regard to case, without a copy: qs_stringi adds no state, and
//! a permanent string seen this way stays permanent, so member look-ups need not intern it again.
inline const qs_stringi& as_stringi(const qs_string& text)
{
	return static_cast<const qs_stringi&>(text);
}

} // namespace vecta

#endif
