#ifndef VECTA_ABC_INFOS_H
#define VECTA_ABC_INFOS_H

//! The records of an ActionScript 3 block: metadata entries, traits, instance, class and script
//! descriptions and exception ranges, each read from the stream in file order. Lists inside a
//! record are bounded like the block's own counts.

#include <cstdint>

#include "vecta/array.h"
#include "vecta/ref_counted.h"
#include "vecta/smart_ptr.h"

namespace vecta
{

class abc_def;
class stream;

//! A metadata entry: its name and its key/value pairs (string indexes), read whole so that the
//! rest of the block stays in step.
class metadata_info : public ref_counted
{
public:
	void read(stream* in, abc_def* block);

	std::int32_t m_name = 0;
	array<std::int32_t> m_keys;
	array<std::int32_t> m_values;
};

class traits_info : public ref_counted
{
public:
	enum kind
	{
		Trait_Slot = 0,
		Trait_Method = 1,
		Trait_Getter = 2,
		Trait_Setter = 3,
		Trait_Class = 4,
		Trait_Function = 5,
		Trait_Const = 6
	};
	enum attribute
	{
		ATTR_Final = 0x01,
		ATTR_Override = 0x02,
		ATTR_Metadata = 0x04
	};

	void read(stream* in, abc_def* block);

	std::int32_t m_name = 0;  //!< multiname index
	std::uint8_t m_kind = 0;  //!< low nibble of the kind byte
	std::uint8_t m_attr = 0;  //!< high nibble
	std::int32_t m_id = 0;    //!< slot or dispatch id
	std::int32_t m_index = 0; //!< type name (slot, const) or method, class or function index
	std::int32_t m_vindex = 0;
	std::uint8_t m_vkind = 0;
	array<std::int32_t> m_metadata;
};

//! Reads a count and that many traits.
void read_traits(stream* in, abc_def* block, array<smart_ptr<traits_info>>* traits);

class instance_info : public ref_counted
{
public:
	enum flags
	{
		CONSTANT_ClassSealed = 0x01,
		CONSTANT_ClassFinal = 0x02,
		CONSTANT_ClassInterface = 0x04,
		CONSTANT_ClassProtectedNs = 0x08
	};

	void read(stream* in, abc_def* block);

	std::int32_t m_name = 0;
	std::int32_t m_super_name = 0;
	std::uint8_t m_flags = 0;
	std::int32_t m_protectedNs = 0;
	array<std::int32_t> m_interface;
	std::int32_t m_iinit = 0;
	array<smart_ptr<traits_info>> m_trait;
};

class class_info : public ref_counted
{
public:
	void read(stream* in, abc_def* block);

	std::int32_t m_cinit = 0;
	array<smart_ptr<traits_info>> m_trait;
};

class script_info : public ref_counted
{
public:
	void read(stream* in, abc_def* block);

	std::int32_t m_init = 0;
	array<smart_ptr<traits_info>> m_trait;
};

class except_info : public ref_counted
{
public:
	void read(stream* in, abc_def* block);

	std::int32_t m_from = 0;
	std::int32_t m_to = 0;
	std::int32_t m_target = 0;
	std::int32_t m_exc_type = 0;
	std::int32_t m_var_name = 0;
};

} // namespace vecta

#endif
