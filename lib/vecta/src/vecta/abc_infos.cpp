/*
 * Decodes the records of a byte-code block field by field, in file order, into index fields that
 * are stored without being looked up. Nothing in the data marks where a record starts, so a reader
 * that takes one field too many or too few shifts everything after it. Instance, class and script
 * records end with a trait list, which they all read through read_traits.
 */
#include "vecta/abc_infos.h"

#include "vecta/abc_def.h"
#include "vecta/stream.h"

namespace vecta
{

namespace
{
// A count, then that many integers (no more than the tag can hold).
void readIntList(stream* in, array<std::int32_t>* out)
{
	const std::uint32_t count = abc_bounded_count(in, in->read_vu32());
	// The count is bounded by bytes, but an entry may take up to five, so the tag can still end
	// mid-list and the loop has to check again.
	for (std::uint32_t i = 0; i < count && !in->is_past_tag_end(); ++i)
		out->push_back(abc_read_int(in));
}
} // namespace

void metadata_info::read(stream* in, abc_def* block)
{
	(void)block;
	m_name = abc_read_int(in);
	// The keys come first, then as many values.
	const std::uint32_t count = abc_bounded_count(in, in->read_vu32());
	for (std::uint32_t i = 0; i < count && !in->is_past_tag_end(); ++i)
		m_keys.push_back(abc_read_int(in));
	// When the tag ends early, m_values stays shorter than m_keys.
	for (int i = 0; i < m_keys.size() && !in->is_past_tag_end(); ++i)
		m_values.push_back(abc_read_int(in));
}

void traits_info::read(stream* in, abc_def* block)
{
	(void)block;
	m_name = abc_read_int(in);
	const std::uint8_t kindByte = in->read_u8();
	// One byte carries both halves: 0x46 gives kind 6 (Trait_Const) and attributes 4
	// (ATTR_Metadata), so a metadata list follows the trait's own fields.
	m_kind = kindByte & 0x0F;
	m_attr = kindByte >> 4;
	switch (m_kind)
	{
	case Trait_Slot:
	case Trait_Const:
		m_id = abc_read_int(in);
		m_index = abc_read_int(in);
		m_vindex = abc_read_int(in);
		// The value's kind byte is present only for a non-zero value index; reading it regardless
		// would swallow the first byte of what follows.
		if (m_vindex != 0)
			m_vkind = in->read_u8();
		break;
	case Trait_Method:
	case Trait_Getter:
	case Trait_Setter:
	case Trait_Class:
	case Trait_Function:
		m_id = abc_read_int(in);
		m_index = abc_read_int(in);
		break;
	default:
		break;
	}
	if (m_attr & ATTR_Metadata)
		readIntList(in, &m_metadata);
}

void read_traits(stream* in, abc_def* block, array<smart_ptr<traits_info>>* traits)
{
	const std::uint32_t count = abc_bounded_count(in, in->read_vu32());
	for (std::uint32_t i = 0; i < count && !in->is_past_tag_end(); ++i)
	{
		smart_ptr<traits_info> trait = new (swf::MEMHINT_NONE) traits_info();
		trait->read(in, block);
		traits->push_back(trait);
	}
}

void instance_info::read(stream* in, abc_def* block)
{
	m_name = abc_read_int(in);
	m_super_name = abc_read_int(in);
	m_flags = in->read_u8();
	if (m_flags & CONSTANT_ClassProtectedNs)
		m_protectedNs = abc_read_int(in);
	readIntList(in, &m_interface);
	m_iinit = abc_read_int(in);
	read_traits(in, block, &m_trait);
}

void class_info::read(stream* in, abc_def* block)
{
	m_cinit = abc_read_int(in);
	read_traits(in, block, &m_trait);
}

void script_info::read(stream* in, abc_def* block)
{
	m_init = abc_read_int(in);
	read_traits(in, block, &m_trait);
}

void except_info::read(stream* in, abc_def* block)
{
	(void)block;
	m_from = abc_read_int(in);
	m_to = abc_read_int(in);
	m_target = abc_read_int(in);
	m_exc_type = abc_read_int(in);
	m_var_name = abc_read_int(in);
}

} // namespace vecta
