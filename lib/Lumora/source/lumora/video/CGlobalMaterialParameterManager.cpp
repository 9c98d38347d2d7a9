/*
 * Keeps shader inputs in two places: the Parameters collection holds a definition per name, and
 * the Values block holds the bytes, found through the definition's Index. addParameter reserves
 * the bytes, and the typed setters and getters then go through element, which checks id, value
 * type and index before giving an address. Lights, textures and matrices lie in the block as raw
 * pointers, and the block counts as their holder. dropParameter hands them back, which has to
 * happen before the destructor frees the block.
 */
#include "lumora/video/CGlobalMaterialParameterManager.h"

#include <cstring>
#include <new>

#include "lumora/core/CMatrix4.h"
#include "lumora/core/Matrix4Pool.h"
#include "lumora/io/AttributeVideoHooks.h"
#include "lumora/os/Printer.h"
#include "lumora/video/CLight.h"
#include "lumora/video/InvalidId.h"

namespace lumora
{
namespace video
{
namespace
{
// An out-of-range value type gives 0 instead of reading past the end of the size table.
std::uint32_t valueTypeSize(std::uint32_t valueType)
{
	return valueType < ESPVT_COUNT ? detail::SShaderParameterTypeInspection::ValueTypeSize[valueType] : 0;
}

// Elements live at any byte offset of the block, so every access copies bytes.
template <class T>
void store(std::uint8_t* at, const T& value)
{
	std::memcpy(at, &value, sizeof(T));
}

template <class T>
T load(const std::uint8_t* at)
{
	T value;
	std::memcpy(&value, at, sizeof(T));
	return value;
}
} // namespace

CGlobalMaterialParameterManager::CGlobalMaterialParameterManager(IVideoDriver* driver) : Driver(driver) {}

CGlobalMaterialParameterManager::~CGlobalMaterialParameterManager()
{
	// Deleting the bytes runs no release for pointers stored among them, so references still in
	// the block would stay counted.
	delete[] Values;
}

std::uint16_t CGlobalMaterialParameterManager::addParameter(const char* name, E_SHADER_PARAMETER_TYPE type,
															  E_SHADER_PARAMETER_VALUE_TYPE valueType,
															  std::uint32_t arraySize, std::uint8_t subId)
{
	if (name == nullptr || name[0] == '\0')
	{
		os::Printer::log("addParameter", "invalid parameter name", ELL_ERROR);
		return INVALID_ID;
	}
	const std::uint16_t existing = Parameters.getId(name);
	if (existing != Collection::InvalidId)
	{
		// The first definition stays in force: the type, value type and array size of this call
		// are not compared with it.
		os::Printer::log("Global parameter exists already", name, ELL_WARNING);
		return existing;
	}
	if (type == ESPT_UNKNOWN)
	{
		os::Printer::log(name, "unknown parameter type", ELL_ERROR);
		return INVALID_ID;
	}
	if (valueType >= ESPVT_COUNT)
	{
		os::Printer::log(name, "unknown parameter value type", ELL_ERROR);
		return INVALID_ID;
	}
	if (arraySize == 0)
	{
		os::Printer::log(name, "null array size", ELL_ERROR);
		return INVALID_ID;
	}

	// The product is formed in 64 bits, so a huge arraySize cannot wrap round to a small size and
	// pass the limit below.
	const std::uint64_t bytes = static_cast<std::uint64_t>(valueTypeSize(valueType)) * arraySize;
	const std::uint64_t newSize = ValuesSize + bytes;
	if (newSize > 0xFFFFFFFFu)
	{
		os::Printer::log(name, "parameter too large", ELL_ERROR);
		return INVALID_ID;
	}
	if (newSize > ValuesCapacity)
	{
		// Doubling keeps the number of moves low when parameters are added one by one. With 20
		// bytes used of 32 and 16 more wanted, newSize is 36 and the capacity becomes 64.
		std::uint64_t capacity = ValuesCapacity == 0 ? 1 : ValuesCapacity;
		while (capacity < newSize)
			capacity *= 2;
		// The trailing parentheses zero the block. New pointer elements therefore read as null,
		// which setParameter and dropParameter rely on when they look for an old value to release.
		std::uint8_t* block = new (std::nothrow) std::uint8_t[capacity]();
		if (block == nullptr)
		{
			os::Printer::log(name, "out of memory for the parameter", ELL_ERROR);
			return INVALID_ID;
		}
		// Stored pointers move as plain bytes. Their reference counts stay right because the old
		// block is deleted without releasing anything.
		if (Values != nullptr)
			std::memcpy(block, Values, ValuesSize);
		delete[] Values;
		Values = block;
		ValuesCapacity = static_cast<std::uint32_t>(capacity);
	}

	SShaderParameterDef def;
	def.Name = core::SSharedString(name);
	def.Type = static_cast<std::uint16_t>(type);
	def.ValueType = static_cast<std::uint8_t>(valueType);
	def.SubID = subId;
	def.ArraySize = arraySize;
	// The new elements start where the used bytes end, with no padding for alignment, hence the
	// byte copies in store and load.
	def.Index = ValuesSize;
	const std::uint16_t id = Parameters.insert(def.Name.c_str(), def, false);
	// ValuesSize advances only once the definition is in. If the insert fails, the reserved bytes
	// stay unused and the next parameter takes them.
	if (id != Collection::InvalidId)
		ValuesSize = static_cast<std::uint32_t>(newSize);
	return id;
}

void CGlobalMaterialParameterManager::grabInternal(std::uint16_t id)
{
	if (auto* props = Parameters.getProperties(id))
		++props->UseCount;
}

// The count stops at 0 instead of wrapping, and reaching 0 frees nothing: the definition and its
// values stay.
void CGlobalMaterialParameterManager::dropInternal(std::uint16_t id)
{
	if (auto* props = Parameters.getProperties(id))
		if (props->UseCount > 0)
			--props->UseCount;
}

std::uint32_t CGlobalMaterialParameterManager::getUseCount(std::uint16_t id) const
{
	auto* props = const_cast<Collection&>(Parameters).getProperties(id);
	return props != nullptr ? props->UseCount : 0;
}

// An unknown id yields the nameless empty definition, so the name test catches it. The address is
// valid only until the block next moves. For a float array at Index 16, element 2 lies at byte 16
// + 2 * 4 = 24.
std::uint8_t* CGlobalMaterialParameterManager::element(std::uint16_t id, std::uint32_t index,
														 E_SHADER_PARAMETER_VALUE_TYPE valueType) const
{
	const SShaderParameterDef& def = Parameters.getValue(id);
	if (def.Name.empty() || def.ValueType != valueType || index >= def.ArraySize)
		return nullptr;
	return Values + def.Index + index * valueTypeSize(valueType);
}

bool CGlobalMaterialParameterManager::setParameter(std::uint16_t id, std::uint32_t index, const float& value)
{
	std::uint8_t* at = element(id, index, ESPVT_FLOAT);
	if (at != nullptr)
		store(at, value);
	return at != nullptr;
}

bool CGlobalMaterialParameterManager::setParameter(std::uint16_t id, std::uint32_t index,
													 const core::vector2d<float>& value)
{
	std::uint8_t* at = element(id, index, ESPVT_FLOAT2);
	if (at != nullptr)
	{
		store(at, value.X);
		store(at + 4, value.Y);
	}
	return at != nullptr;
}

bool CGlobalMaterialParameterManager::setParameter(std::uint16_t id, std::uint32_t index, const SColor& value)
{
	std::uint8_t* at = element(id, index, ESPVT_COLOR);
	if (at != nullptr)
		store(at, value.color);
	return at != nullptr;
}

bool CGlobalMaterialParameterManager::setParameter(std::uint16_t id, std::uint32_t index, const SColorf& value)
{
	std::uint8_t* at = element(id, index, ESPVT_COLORF);
	if (at != nullptr)
	{
		const float components[4] = {value.r, value.g, value.b, value.a};
		std::memcpy(at, components, sizeof(components));
	}
	return at != nullptr;
}

bool CGlobalMaterialParameterManager::setParameter(std::uint16_t id, std::uint32_t index,
													 const boost::intrusive_ptr<CLight>& value)
{
	std::uint8_t* at = element(id, index, ESPVT_LIGHT);
	if (at == nullptr)
		return false;
	CLight* old = load<CLight*>(at);
	CLight* light = value.get();
	// The new light is grabbed before the old one is released. If both are the same object held
	// only here, the other order would destroy it while it is being stored.
	if (light != nullptr)
		intrusive_ptr_add_ref(light);
	store(at, light);
	if (old != nullptr)
		intrusive_ptr_release(old);
	return true;
}

bool CGlobalMaterialParameterManager::getParameter(std::uint16_t id, std::uint32_t index,
													 boost::intrusive_ptr<CLight>& out) const
{
	const std::uint8_t* at = element(id, index, ESPVT_LIGHT);
	// Assigning the raw pointer to the intrusive_ptr takes a reference for the caller, so the
	// light outlives a later change of this element. A null element gives a null light and still
	// returns true.
	if (at != nullptr)
		out = load<CLight*>(at);
	return at != nullptr;
}

bool CGlobalMaterialParameterManager::getParameter(std::uint16_t id, std::uint32_t index, float& out) const
{
	const std::uint8_t* at = element(id, index, ESPVT_FLOAT);
	if (at != nullptr)
		out = load<float>(at);
	return at != nullptr;
}

bool CGlobalMaterialParameterManager::getParameter(std::uint16_t id, std::uint32_t index,
													 core::vector2d<float>& out) const
{
	const std::uint8_t* at = element(id, index, ESPVT_FLOAT2);
	if (at != nullptr)
		out = core::vector2d<float>(load<float>(at), load<float>(at + 4));
	return at != nullptr;
}

bool CGlobalMaterialParameterManager::getParameter(std::uint16_t id, std::uint32_t index, SColor& out) const
{
	const std::uint8_t* at = element(id, index, ESPVT_COLOR);
	if (at != nullptr)
		out.color = load<std::uint32_t>(at);
	return at != nullptr;
}

bool CGlobalMaterialParameterManager::getParameter(std::uint16_t id, std::uint32_t index, SColorf& out) const
{
	const std::uint8_t* at = element(id, index, ESPVT_COLORF);
	if (at != nullptr)
		out = SColorf(load<float>(at), load<float>(at + 4), load<float>(at + 8), load<float>(at + 12));
	return at != nullptr;
}

// Only pointer-like value types need work; plain numbers keep their last value. Elements are set
// to null as they are released, so a second call finds nothing to release twice.
void CGlobalMaterialParameterManager::dropParameter(std::uint16_t id)
{
	const SShaderParameterDef& def = Parameters.getValue(id);
	if (def.Name.empty())
		return;
	const std::uint32_t size = valueTypeSize(def.ValueType);
	for (std::uint32_t i = 0; i < def.ArraySize; ++i)
	{
		std::uint8_t* at = Values + def.Index + i * size;
		switch (def.ValueType)
		{
		case ESPVT_LIGHT:
			if (CLight* light = load<CLight*>(at))
			{
				// The element is cleared before the release, so code run by the light's
				// destruction cannot find a dead pointer here.
				store<CLight*>(at, nullptr);
				intrusive_ptr_release(light);
			}
			break;
		case ESPVT_SAMPLER2D:
		case ESPVT_SAMPLER3D:
		case ESPVT_SAMPLERCUBE:
		case ESPVT_SAMPLERRECT:
			if (ITexture* texture = load<ITexture*>(at))
			{
				store<ITexture*>(at, nullptr);
				intrusive_ptr_release(texture);
			}
			break;
		case ESPVT_FLOAT4X4:
			if (core::CMatrix4<float>* matrix = load<core::CMatrix4<float>*>(at))
			{
				store<core::CMatrix4<float>*>(at, nullptr);
				// Matrices are not reference counted: the element is the sole owner and returns
				// its matrix to the shared pool.
				memory::Matrix4Pool::getShared().giveBack(matrix);
			}
			break;
		default:
			break;
		}
	}
}

void CGlobalMaterialParameterManager::clearParameters()
{
	// dropParameter changes only the value block, not the collection, so the iterator stays valid
	// during the walk.
	for (auto it = Parameters.begin(); it != Parameters.end(); ++it)
		dropParameter(it->second.ID);
}

} // namespace video
} // namespace lumora
