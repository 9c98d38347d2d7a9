#ifndef LUMORA_VIDEO_CGLOBALMATERIALPARAMETERMANAGER_H
#define LUMORA_VIDEO_CGLOBALMATERIALPARAMETERMANAGER_H

#include <cstdint>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/SColor.h"
#include "lumora/core/vector2d.h"
#include "lumora/video/EShaderParameterType.h"
#include "lumora/video/EShaderParameterValueType.h"
#include "lumora/video/SIDedCollection.h"
#include "lumora/video/SShaderParameterDef.h"
#include "lumora/video/InvalidId.h"

namespace lumora
{
namespace video
{
class IVideoDriver;
class CLight;

namespace globalmaterialparametermanager
{
//! Per-name properties: how many users hold the parameter.
struct SPropeties
{
	std::uint32_t UseCount = 1;
};
} // namespace globalmaterialparametermanager

namespace detail
{
//! Definitions are plain records: a slot is empty when its definition has no name, and removal
//! without force never applies (the manager removes nothing).
struct SGlobalParameterTraits
{
	static bool isEmpty(const SShaderParameterDef& def) { return def.Name.empty(); }
	static bool isOnlyHeldHere(const SShaderParameterDef&) { return false; }
};
} // namespace detail

//! Shader inputs shared by every material of a frame (dynamic lights, ambient light, fog):
//! named parameters with their values in one block addressed by offsets. Parameters are only
//! ever added; the block moves when it grows, so no pointer into it outlives an addParameter.
class CGlobalMaterialParameterManager
{
public:
	using Collection = core::detail::SIDedCollection<SShaderParameterDef, std::uint16_t, false,
													 globalmaterialparametermanager::SPropeties,
													 detail::SGlobalParameterTraits>;

	explicit CGlobalMaterialParameterManager(IVideoDriver* driver);
	//! Frees the block; values must have been released with clearParameters.
	~CGlobalMaterialParameterManager();

	//! The new parameter's id; an existing name answers its id (warning); INVALID_ID for a bad name,
	//! type, value type or array size (error).
	std::uint16_t addParameter(const char* name, E_SHADER_PARAMETER_TYPE type, E_SHADER_PARAMETER_VALUE_TYPE valueType,
							   std::uint32_t arraySize, std::uint8_t subId);
	std::uint16_t getId(const char* name) const { return Parameters.getId(name); }
	//! The definition, or the empty entry for unknown ids.
	const SShaderParameterDef& getParameterDef(std::uint16_t id) const { return Parameters.getValue(id); }
	std::uint16_t getParameterCount() const { return Parameters.getCount(); }
	//! The value block, for the drivers' commit code.
	const std::uint8_t* getValues() const { return Values; }
	std::uint32_t getValuesSize() const { return ValuesSize; }

	void grabInternal(std::uint16_t id);
	void dropInternal(std::uint16_t id);
	//! Users of the parameter (0 for unknown ids).
	std::uint32_t getUseCount(std::uint16_t id) const;

	// Typed access: false for an unknown id, another value type or an index past the array.
	bool setParameter(std::uint16_t id, std::uint32_t index, const float& value);
	bool setParameter(std::uint16_t id, std::uint32_t index, const core::vector2d<float>& value);
	bool setParameter(std::uint16_t id, std::uint32_t index, const SColor& value);
	bool setParameter(std::uint16_t id, std::uint32_t index, const SColorf& value);
	bool setParameter(std::uint16_t id, std::uint32_t index, const boost::intrusive_ptr<CLight>& value);
	bool getParameter(std::uint16_t id, std::uint32_t index, boost::intrusive_ptr<CLight>& out) const;
	bool getParameter(std::uint16_t id, std::uint32_t index, float& out) const;
	bool getParameter(std::uint16_t id, std::uint32_t index, core::vector2d<float>& out) const;
	bool getParameter(std::uint16_t id, std::uint32_t index, SColor& out) const;
	bool getParameter(std::uint16_t id, std::uint32_t index, SColorf& out) const;

	//! Releases what the parameter's elements hold (lights, textures, pooled matrices).
	void dropParameter(std::uint16_t id);
	//! dropParameter for every parameter, in name order; definitions and ids stay.
	void clearParameters();

private:
	//! Address of element index of a parameter of the value type, or null.
	std::uint8_t* element(std::uint16_t id, std::uint32_t index, E_SHADER_PARAMETER_VALUE_TYPE valueType) const;

	Collection Parameters;
	[[maybe_unused]] IVideoDriver* Driver;
	std::uint8_t* Values = nullptr;
	std::uint32_t ValuesSize = 0;
	std::uint32_t ValuesCapacity = 0;
};

} // namespace video
} // namespace lumora

#endif
