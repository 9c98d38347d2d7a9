#ifndef VECTA_ABC_DEF_H
#define VECTA_ABC_DEF_H

//! The ActionScript 3 byte-code block of a DoABC tag: its constant pools, one as_3_function per
//! method info, the metadata, instance, class and script descriptions with their traits, and
//! the method bodies (kept by their functions). Every count is bounded by the bytes left in the
//! tag (each entry takes at least one byte), so a wild count allocates nothing of its size; a
//! block that runs past its tag, or whose method body names no method, stops being read there
//! with one log line and keeps what was read before.

#include <cstdint>

#include "vecta/abc_infos.h"
#include "vecta/array.h"
#include "vecta/qs_string.h"
#include "vecta/ref_counted.h"
#include "vecta/smart_ptr.h"
#include "vecta/stream.h"
#include "vecta/weak_ptr.h"

namespace vecta
{

class as_3_function;
class movie_definition_sub;
class player;
class stream;

//! A namespace of the pool: its kind byte and its name (string index).
struct namespac
{
	std::int32_t m_kind = 0;
	std::int32_t m_name = 0;
};

//! A name of the multiname pool; the fields a kind does not carry stay 0.
struct multiname
{
	std::int32_t m_kind = 0;
	std::int32_t m_flags = 0;
	std::int32_t m_ns = 0;
	std::int32_t m_ns_set = 0;
	std::int32_t m_name = 0;
};

class abc_def : public ref_counted
{
public:
	explicit abc_def(player* owner);
	~abc_def() override;

	//! The whole block from the stream's position; the functions are made for definition's player.
	void read(stream* in, movie_definition_sub* definition);
	//! The seven constant pools.
	void read_cpool(stream* in);

	//! The instance initializer of the first instance, or null (the name selects nothing yet).
	as_3_function* get_class_constructor(const qs_string& name) const;

	//! Pool entries; out-of-range indexes answer null.
	const qs_string* get_string(int index) const;
	const multiname* get_multiname(int index) const;
	//! The string of a multiname's name, or null when either index is out of range.
	const qs_string* get_multiname_name(int index) const;
	as_3_function* get_method(int index) const;

	//! Whether the last read stopped early (past its tag, or a refused body).
	bool is_damaged() const { return Damaged; }

	array<std::int32_t> m_integer;
	array<std::uint32_t> m_uinteger;
	array<double> m_double;
	array<qs_string> m_string;
	array<namespac> m_namespace;
	array<array<std::int32_t>> m_ns_set;
	array<multiname> m_multiname;
	array<smart_ptr<as_3_function>> m_method;
	array<smart_ptr<metadata_info>> m_metadata;
	array<smart_ptr<instance_info>> m_instance;
	array<smart_ptr<class_info>> m_class;
	array<smart_ptr<script_info>> m_script;

private:
	player* getPlayer() const { return Player.get_ptr(); }
	// Ends the read with a log line (once) when the stream has run past the tag.
	bool stopped(stream* in, const char* where);

	weak_ptr<player> Player;
	bool Damaged = false;
};

//! Decodes one variable-length integer of method code: up to five bytes, seven bits each from
//! the least significant, a clear top bit ends it; the fifth byte counts whole, shifted by 28.
//! Answers the bytes used (1 to 5). The caller keeps five readable bytes after at.
int read_vu30(int& result, const unsigned char* at);

//! Moves the stream past the end of its tag, so that every later read of the block stops.
void abc_skip_past_tag(stream* in);

//! How many entries a count read from a tag may really hold: each takes at least one byte.
std::uint32_t abc_bounded_count(stream* in, std::uint32_t count);

//! A variable-length 32-bit value of the block, as a signed index or integer.
inline std::int32_t abc_read_int(stream* in)
{
	return static_cast<std::int32_t>(in->read_vu32());
}

} // namespace vecta

#endif
