#ifndef KESTRANE_TESTS_LUMORA_COLLADA_CONTAINERTESTSUPPORT_H
#define KESTRANE_TESTS_LUMORA_COLLADA_CONTAINERTESTSUPPORT_H

#include <cstdint>
#include <cstring>
#include <string>

#include "lumora/collada/CResFileReader.h"
#include "lumora/io/IReadFile.h"
#include "resFile.h"

namespace containertest
{

//! Loads the bytes in the streamed form, through a memory read file and the resource reader.
inline int loadStreamed(lumora::res::File& file, std::string bytes)
{
	lumora::io::IReadFile* read =
		lumora::io::createMemoryReadFile(bytes.empty() ? nullptr : &bytes[0], static_cast<int>(bytes.size()), "test.bdae", false);
	if (read == nullptr)
		return 1;
	lumora::collada::CResFileReader reader(read);
	const int result = file.Init(&reader);
	read->drop();
	return result;
}

//! Loads the bytes in the in-place form.
inline int loadInPlace(lumora::res::File& file, const std::string& bytes)
{
	if (!file.setImage(bytes.data(), static_cast<std::uint32_t>(bytes.size())))
		return -1;
	return file.Init();
}

inline std::uint32_t read32(const void* at)
{
	std::uint32_t value;
	std::memcpy(&value, at, 4);
	return value;
}

//! A slot's value as the address it holds.
inline const std::uint8_t* slotAddress(const void* slot)
{
	return reinterpret_cast<const std::uint8_t*>(static_cast<std::uintptr_t>(read32(slot)));
}

//! Where a data position of a writer's container lies in a streamed image (the image lacks the
//! relocation table) or an in-place image (the whole file).
inline const std::uint8_t* streamedData(const lumora::res::File& file, std::uint32_t fileOffset)
{
	return file.getHeader() + fileOffset - 4 * file.getRelocationCount();
}

} // namespace containertest

#endif
