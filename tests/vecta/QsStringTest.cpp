/*
 * Exercises the player's string class and the cache that interns strings. Texts of up to 14
 * characters sit inside the object and longer ones in a heap buffer, so many checks work just
 * around that limit or move a text across it. Others follow the cached case-insensitive hash and
 * the permanent flag through appending, copying and assigning, then check UTF-8 indexing and case
 * mapping. The tests share constant tables but no changing state, so their order does not matter.
 */
#include <string>

#include <gtest/gtest.h>

#include "vecta/permanent_string_cache.h"
#include "vecta/qs_string.h"

using vecta::qs_string;
using vecta::qs_stringi;

namespace
{

// One length with the storage it must lead to. A capacity of 0 goes with inline text; otherwise it
// counts bytes including the terminator.
struct StorageCase
{
	int length;
	bool heap;
	int capacity;
};

// Capacity is length plus one, rounded up to a multiple of 16: 15 needs 16 bytes and gets 16, 31
// needs 32 and gets 32, 32 needs 33 and gets 48.
const StorageCase kStorageCases[] = {
	{0, false, 0},
	{14, false, 0}, // the longest inline text
	{15, true, 16},
	{31, true, 32},
	{32, true, 48},
};

} // namespace

TEST(QsString, StoresShortTextsInlineAndLongOnesInSixteenByteSteps)
{
	for (const StorageCase& c : kStorageCases)
	{
		const std::string text(static_cast<size_t>(c.length), 'x');
		qs_string s(text.c_str());
		EXPECT_EQ(s.length(), c.length);
		EXPECT_EQ(s.size(), c.length + 1);
		EXPECT_EQ(s.is_heap(), c.heap) << c.length;
		EXPECT_EQ(s.heap_capacity(), c.capacity) << c.length;
		EXPECT_EQ(std::string(s.c_str()), text);

		// Growing an empty string must reach the same storage as constructing from text,
		// terminator included.
		qs_string grown;
		grown.resize(c.length);
		EXPECT_EQ(grown.is_heap(), c.heap);
		EXPECT_EQ(grown.heap_capacity(), c.capacity);
		EXPECT_EQ(grown.c_str()[c.length], 0);
	}
}

TEST(QsString, ShrinkingAHeapStringBringsTheTextBackInline)
{
	qs_string s("abcdefghijklmnopqrst"); // 20 characters
	ASSERT_TRUE(s.is_heap());
	s.resize(10);
	EXPECT_FALSE(s.is_heap());
	EXPECT_STREQ(s.c_str(), "abcdefghij");
	s.resize(40);
	EXPECT_TRUE(s.is_heap());
	EXPECT_EQ(s.heap_capacity(), 48);
	EXPECT_STREQ(s.c_str(), "abcdefghij"); // new characters are zeros
	s.resize(20);
	EXPECT_EQ(s.heap_capacity(), 32); // a smaller capacity moves the text too
	EXPECT_STREQ(s.c_str(), "abcdefghij");
}

TEST(QsString, AppendingAndAssigning)
{
	qs_string s("hello");
	s += ", world and more";
	EXPECT_STREQ(s.c_str(), "hello, world and more");
	// The 21 characters become 42, which no longer fit a 32-byte buffer, so the source text moves
	// while it is being appended.
	s += s; // appending itself survives the buffer moving
	EXPECT_STREQ(s.c_str(), "hello, world and morehello, world and more");
	qs_string t;
	t = s;
	EXPECT_TRUE(t == s);
	t = "x";
	EXPECT_FALSE(t.is_heap());
	EXPECT_TRUE(t == "x");
	EXPECT_TRUE(qs_string(nullptr) == "");
}

TEST(QsString, AppendResetsTheCachedHashAndKeepsThePermanentFlag)
{
	qs_string s("Name");
	EXPECT_EQ(s.get_hash_field(), qs_string::kHashUnset);
	// Asking for the hash stores it. The appended "d" makes that value stale, so the field must
	// return to unset.
	const std::uint32_t h = s.get_hashi();
	EXPECT_EQ(s.get_hash_field(), h);
	s.set_permanent(true);
	s += "d";
	EXPECT_EQ(s.get_hash_field(), qs_string::kHashUnset);
	EXPECT_TRUE(s.is_permanent());
}

TEST(QsString, CopiesTakeTheHashButNeverThePermanentFlag)
{
	qs_string source("Member");
	source.set_permanent(true);
	// Copy construction takes the hash field as it stands, here still unset, while the assignment
	// below forces it to be computed.
	qs_string copy(source);
	EXPECT_FALSE(copy.is_permanent());
	EXPECT_EQ(copy.get_hash_field(), qs_string::kHashUnset); // nothing was computed yet

	qs_string target;
	target = source; // computes the source's hash first and takes it over
	EXPECT_EQ(source.get_hash_field(), qs_string::compute_hashi("Member", 6));
	EXPECT_EQ(target.get_hash_field(), source.get_hash_field());
	EXPECT_FALSE(target.is_permanent());

	qs_string permanentTarget;
	permanentTarget.set_permanent(true);
	permanentTarget = qs_string("other");
	EXPECT_TRUE(permanentTarget.is_permanent()); // the target keeps its own flag
}

TEST(QsString, HashesFollowTheirDefinitions)
{
	EXPECT_EQ(qs_string::compute_hash("", 0), 5381u);
	EXPECT_EQ(qs_string::compute_hashi("", 0), 5381u);
	// From the last character to the first: h = h * 33 ^ c.
	std::uint32_t h = 5381;
	h = (h * 33) ^ 'b';
	h = (h * 33) ^ 'a';
	EXPECT_EQ(qs_string::compute_hash("ab", 2), h);
	EXPECT_EQ(qs_string::compute_hashi("AB", 2), h & 0xFFFFFF);
	EXPECT_EQ(qs_string::compute_hashi("onRelease", 9), qs_string::compute_hashi("ONRELEASE", 9));
	EXPECT_NE(qs_string::compute_hash("onRelease", 9), qs_string::compute_hash("ONRELEASE", 9));
}

TEST(QsString, CaseInsensitiveTwinComparesIgnoringCase)
{
	EXPECT_TRUE(qs_stringi("_Root") == qs_stringi("_root"));
	EXPECT_FALSE(qs_string("_Root") == qs_string("_root"));
	EXPECT_EQ(qs_string::stricmp("abc", "ABD") < 0, true);
}

struct SubstringCase
{
	int start, end;
	const char* expected;
};

TEST(QsString, Utf8CountsIndexesAndSubstrings)
{
	const qs_string text("a\xC3\xA9" "cde"); // five characters in six bytes
	EXPECT_EQ(qs_string::utf8_char_count(text.c_str(), text.length()), 5);
	EXPECT_EQ(qs_string::utf8_char_count(text.c_str(), 0), 0);
	EXPECT_EQ(text.utf8_char_at(1), 0xE9u);
	EXPECT_EQ(text.utf8_char_at(4), static_cast<unsigned>('e'));
	EXPECT_EQ(text.utf8_char_at(5), 0u);

	const qs_string abc("abc");
	// Both ends are brought into range first: -2 becomes 0, and 10 becomes 3. The range 5..8 turns
	// into 0..3, and an end before the start gives an empty text.
	const SubstringCase cases[] = {
		{1, 1, ""},
		{0, 10, "abc"},
		{-2, 2, "ab"},
		{1, 3, "bc"},
		{5, 8, "abc"}, // a start beyond the text counts as the beginning
		{2, 0, ""},
	};
	for (const SubstringCase& c : cases)
		EXPECT_STREQ(abc.utf8_substring(c.start, c.end).c_str(), c.expected) << c.start << ".." << c.end;
	// Characters 1 and 2 are three bytes, since the indexes count characters.
	EXPECT_STREQ(text.utf8_substring(1, 3).c_str(), "\xC3\xA9" "c");
}

TEST(QsString, Utf8CaseMappingAndWideText)
{
	// The accented letter keeps its bytes in both directions; the ASCII letters around it change.
	EXPECT_STREQ(qs_string("Ab\xC3\xA9Z").utf8_to_lower().c_str(), "ab\xC3\xA9z");
	EXPECT_STREQ(qs_string("Ab\xC3\xA9z").utf8_to_upper().c_str(), "AB\xC3\xA9Z");

	const std::uint16_t wide[] = {'a', 0xE9, 0x20AC, 0};
	// Starting from a long text shows that encoding replaces it. The result takes 1 + 2 + 3 = 6
	// bytes.
	qs_string out("previous text that is long");
	qs_string::encode_utf8_from_wchar(&out, wide);
	EXPECT_STREQ(out.c_str(), "a\xC3\xA9\xE2\x82\xAC");
	EXPECT_EQ(out.length(), 6);

	qs_string s;
	// The first code point that needs four bytes in UTF-8.
	s.append_wide_char(0x10000);
	EXPECT_STREQ(s.c_str(), "\xF0\x90\x80\x80");
}

// Equal texts give the same pointer, so two entries remain from three requests.
TEST(PermanentStringCache, InternsTextsUntilCleared)
{
	vecta::permanent_string_cache cache;
	const qs_string* a = cache.get("gotoAndPlay");
	const qs_string* b = cache.get(qs_string("gotoAndPlay"));
	const qs_string* c = cache.get("GotoAndPlay"); // case-sensitive
	EXPECT_EQ(a, b);
	EXPECT_NE(a, c);
	EXPECT_TRUE(a->is_permanent());
	EXPECT_STREQ(a->c_str(), "gotoAndPlay");
	EXPECT_EQ(cache.size(), 2);
	cache.clear();
	EXPECT_EQ(cache.size(), 0);
	// The cache must take new texts after a clear; this one is left for its destructor to release.
	cache.get("a string long enough to live on the heap");
}
