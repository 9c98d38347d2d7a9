/*
 * Reads an ActionScript 3 block from a stream into arrays of constants, methods, metadata, classes
 * and scripts, then answers look-ups into them by index. The sections carry no size of their own,
 * so each must be consumed exactly for the next to start in the right place. The loops end once
 * the stream is past the end of its tag, and stopped() then makes read() give up while keeping
 * what was read so far. The look-ups answer null for an index outside its array.
 */
#include "vecta/abc_def.h"

#include "vecta/as_3_function.h"
#include "vecta/log.h"
#include "vecta/movie_definition.h"
#include "vecta/player.h"
#include "vecta/stream.h"

namespace vecta
{

namespace
{
// A pool's count: entry 0 is implicit, so the file holds count - 1 entries; a count of 0 leaves
// the pool empty, without entry 0. Answers the entries the file holds.
template <class T>
std::uint32_t poolEntries(stream* in, array<T>* pool, const T& implicit)
{
	const std::uint32_t count = in->read_vu32();
	if (count == 0)
		return 0;
	pool->push_back(implicit);
	return abc_bounded_count(in, count - 1);
}
} // namespace

// A pool entry takes at least one byte, so a larger count than the bytes left cannot be met:
// 1000000 with 40 bytes left becomes 40. Without an open tag there is no end to measure against,
// and the count is returned as it is.
std::uint32_t abc_bounded_count(stream* in, std::uint32_t count)
{
	if (in->get_open_tag_count() == 0)
		return count;
	const std::uint32_t left = static_cast<std::uint32_t>(in->get_tag_bytes_left());
	return count < left ? count : left;
}

// Makes is_past_tag_end() true on purpose, which ends the loops of the remaining sections and
// makes stopped() report the block.
void abc_skip_past_tag(stream* in)
{
	in->set_position(in->get_tag_end_position());
	in->read_u8(); // the read past the end marks the stream
}

// Seven bits per byte, lowest first, with the high bit set while more follow: AC 02 gives 44 + 2 *
// 128 = 300 and the answer 2, the bytes used. Up to five bytes are read with no check of the end,
// so the caller must have them available.
int read_vu30(int& result, const unsigned char* at)
{
	std::uint32_t value = 0;
	int used = 0;
	for (; used < 4; ++used)
	{
		value |= static_cast<std::uint32_t>(at[used] & 0x7F) << (7 * used);
		if (!(at[used] & 0x80))
			break;
	}
	if (used == 4)
		value |= static_cast<std::uint32_t>(at[4]) << 28;
	result = static_cast<int>(value);
	return used + 1;
}

abc_def::abc_def(player* owner) : Player(owner) {}

abc_def::~abc_def() = default;

bool abc_def::stopped(stream* in, const char* where)
{
	if (!in->is_past_tag_end())
		return false;
	// Damaged keeps the message to one per block; the answer itself depends on the stream alone.
	if (!Damaged)
		log_error("error: ActionScript 3 block ends inside its %s; the rest is not read\n", where);
	Damaged = true;
	return true;
}

void abc_def::read_cpool(stream* in)
{
	const std::uint32_t ints = poolEntries(in, &m_integer, 0);
	for (std::uint32_t i = 0; i < ints && !in->is_past_tag_end(); ++i)
		m_integer.push_back(abc_read_int(in));

	const std::uint32_t uints = poolEntries(in, &m_uinteger, 0u);
	for (std::uint32_t i = 0; i < uints && !in->is_past_tag_end(); ++i)
		m_uinteger.push_back(in->read_vu32());

	const std::uint32_t doubles = poolEntries(in, &m_double, 0.0);
	for (std::uint32_t i = 0; i < doubles && !in->is_past_tag_end(); ++i)
		m_double.push_back(in->read_double());

	const std::uint32_t strings = poolEntries(in, &m_string, qs_string());
	for (std::uint32_t i = 0; i < strings && !in->is_past_tag_end(); ++i)
	{
		const std::uint32_t length = in->read_vu32();
		// Checked before the text is read. An overlong string ends the whole pool section, as
		// nothing after it could be located.
		if (in->get_open_tag_count() > 0 && length > static_cast<std::uint32_t>(in->get_tag_bytes_left()))
		{
			abc_skip_past_tag(in);
			break;
		}
		qs_string text;
		in->read_string_with_length(static_cast<int>(length), &text);
		m_string.push_back(text);
	}

	const std::uint32_t namespaces = poolEntries(in, &m_namespace, namespac());
	for (std::uint32_t i = 0; i < namespaces && !in->is_past_tag_end(); ++i)
	{
		namespac ns;
		ns.m_kind = in->read_u8();
		ns.m_name = abc_read_int(in);
		m_namespace.push_back(ns);
	}

	const std::uint32_t sets = poolEntries(in, &m_ns_set, array<std::int32_t>());
	for (std::uint32_t i = 0; i < sets && !in->is_past_tag_end(); ++i)
	{
		array<std::int32_t> set;
		// The inner count is limited separately, and a set cut short by the end of the tag is
		// still added.
		const std::uint32_t count = abc_bounded_count(in, in->read_vu32());
		for (std::uint32_t k = 0; k < count && !in->is_past_tag_end(); ++k)
			set.push_back(abc_read_int(in));
		m_ns_set.push_back(set);
	}

	const std::uint32_t names = poolEntries(in, &m_multiname, multiname());
	for (std::uint32_t i = 0; i < names && !in->is_past_tag_end(); ++i)
	{
		multiname name;
		name.m_kind = in->read_u8();
		// The kind decides which indices follow, and fields it does not have keep their defaults.
		// A kind not listed consumes just its kind byte but still gets an entry, so later names
		// keep their index.
		switch (name.m_kind)
		{
		case 0x07: // QName
		case 0x0D: // QNameA
			name.m_ns = abc_read_int(in);
			name.m_name = abc_read_int(in);
			break;
		case 0x09: // Multiname
		case 0x0E: // MultinameA
			name.m_name = abc_read_int(in);
			name.m_ns_set = abc_read_int(in);
			break;
		case 0x1B: // MultinameL
		case 0x1C: // MultinameLA
			name.m_ns_set = abc_read_int(in);
			break;
		case 0x0F: // RTQName
		case 0x10: // RTQNameA
			name.m_name = abc_read_int(in);
			break;
		case 0x1D: // a generic type name: the type, then its parameters
		{
			name.m_name = abc_read_int(in);
			const std::uint32_t params = abc_bounded_count(in, in->read_vu32());
			// The parameters are read only to move the stream past them; the entry keeps the index
			// of the type alone.
			for (std::uint32_t k = 0; k < params && !in->is_past_tag_end(); ++k)
				abc_read_int(in);
			break;
		}
		default:
			break;
		}
		m_multiname.push_back(name);
	}
}

void abc_def::read(stream* in, movie_definition_sub* definition)
{
	// Without a definition the methods get the player this block was made with.
	player* owner = definition ? definition->get_player() : getPlayer();
	in->read_u16(); // minor version
	in->read_u16(); // major version
	read_cpool(in);
	if (stopped(in, "constant pools"))
		return;

	const std::uint32_t methods = abc_bounded_count(in, in->read_vu32());
	for (std::uint32_t i = 0; i < methods && !in->is_past_tag_end(); ++i)
	{
		// Methods are stored in file order, so i is also the index by which get_method and the
		// bodies below find them.
		smart_ptr<as_3_function> method = new (swf::MEMHINT_NONE) as_3_function(this, static_cast<int>(i), owner);
		method->read(in);
		m_method.push_back(method);
	}
	if (stopped(in, "method infos"))
		return;

	const std::uint32_t metadata = abc_bounded_count(in, in->read_vu32());
	for (std::uint32_t i = 0; i < metadata && !in->is_past_tag_end(); ++i)
	{
		smart_ptr<metadata_info> entry = new (swf::MEMHINT_NONE) metadata_info();
		entry->read(in, this);
		m_metadata.push_back(entry);
	}
	if (stopped(in, "metadata"))
		return;

	const std::uint32_t classes = abc_bounded_count(in, in->read_vu32());
	for (std::uint32_t i = 0; i < classes && !in->is_past_tag_end(); ++i)
	{
		smart_ptr<instance_info> instance = new (swf::MEMHINT_NONE) instance_info();
		instance->read(in, this);
		m_instance.push_back(instance);
	}
	// One count serves both lists: all instances come first, then all classes, so entry k of
	// m_instance and entry k of m_class belong to the same class.
	for (std::uint32_t i = 0; i < classes && !in->is_past_tag_end(); ++i)
	{
		smart_ptr<class_info> info = new (swf::MEMHINT_NONE) class_info();
		info->read(in, this);
		m_class.push_back(info);
	}
	if (stopped(in, "classes"))
		return;

	const std::uint32_t scripts = abc_bounded_count(in, in->read_vu32());
	for (std::uint32_t i = 0; i < scripts && !in->is_past_tag_end(); ++i)
	{
		smart_ptr<script_info> info = new (swf::MEMHINT_NONE) script_info();
		info->read(in, this);
		m_script.push_back(info);
	}
	if (stopped(in, "scripts"))
		return;

	const std::uint32_t bodies = abc_bounded_count(in, in->read_vu32());
	for (std::uint32_t i = 0; i < bodies && !in->is_past_tag_end(); ++i)
	{
		// Bodies name their method by index and may come in any order, which is why the method
		// infos have to be in place before this loop.
		const std::uint32_t index = in->read_vu32();
		if (index >= static_cast<std::uint32_t>(m_method.size()))
		{
			log_error("error: ActionScript 3 method body for method %u of %d; skipped\n", index, m_method.size());
			// Read into a function of nobody's, so that the next body starts in step.
			smart_ptr<as_3_function> skipped = new (swf::MEMHINT_NONE) as_3_function(this, -1, nullptr);
			skipped->read_body(in);
			continue;
		}
		m_method[static_cast<int>(index)]->read_body(in);
	}
	// Nothing follows that could be skipped, so the call serves only to log and set Damaged.
	stopped(in, "method bodies");
}

as_3_function* abc_def::get_class_constructor(const qs_string& name) const
{
	(void)name;
	if (m_instance.size() == 0)
		return nullptr;
	return get_method(m_instance[0]->m_iinit);
}

const qs_string* abc_def::get_string(int index) const
{
	// The pointer leads into the array itself, so it must not be held across a read(), which
	// appends to it.
	return index >= 0 && index < m_string.size() ? &m_string[index] : nullptr;
}

const multiname* abc_def::get_multiname(int index) const
{
	return index >= 0 && index < m_multiname.size() ? &m_multiname[index] : nullptr;
}

const qs_string* abc_def::get_multiname_name(int index) const
{
	// Two steps: if multiname 7 has m_name 12, the answer is string 12. Null if either index is
	// out of range.
	const multiname* name = get_multiname(index);
	return name ? get_string(name->m_name) : nullptr;
}

as_3_function* abc_def::get_method(int index) const
{
	// m_method keeps its reference; a caller that holds the function beyond the life of this block
	// needs one of its own.
	return index >= 0 && index < m_method.size() ? m_method[index].get_ptr() : nullptr;
}

} // namespace vecta
