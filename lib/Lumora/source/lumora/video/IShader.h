#ifndef LUMORA_VIDEO_ISHADER_H
#define LUMORA_VIDEO_ISHADER_H

#include <cstdint>
#include <map>
#include <utility>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/IObject.h"
#include "lumora/core/SSharedString.h"
#include "lumora/core/lumoraString.h"
#include "lumora/video/EShaderParameterType.h"
#include "lumora/video/EShaderStage.h"
#include "lumora/video/SShaderParameterDef.h"
#include "lumora/video/InvalidId.h"

namespace lumora
{
namespace io
{
class IAttributes;
}

namespace video
{
class IVideoDriver;
class IBatchBaker;
class CFixedGLShader;
class CGLSLShader;

//! One vertex attribute a shader reads.
struct SShaderVertexAttributeDef
{
	core::SSharedString Name;
	std::uint16_t Type = INVALID_ID; // E_VERTEX_ATTRIBUTE
	std::uint16_t Index = 0;     // a GLSL shader's attribute location
};

//! The driver-specific program a render pass runs: id and name, the vertex attributes it reads,
//! its parameter definitions per stage, and the batch baker batching uses with it. The tables
//! belong to the subclass that builds them. Counted from 0: hold it in a boost::intrusive_ptr.
class IShader : public IObject
{
public:
	//! The name must not be null.
	IShader(unsigned short id, const char* name, IVideoDriver* driver);
	//! Tells the driver first (onShaderDestroyed), then releases the name and the baker.
	~IShader() override;

	//! Writes "Name", the "Vertex Attributes" group, "VertexAttributeMask" and per stage the
	//! "Stage N" group with "ParameterCount" and one group per parameter.
	virtual void serializeAttributes(io::IAttributes* out) const;
	//! Reads back into the existing tables: name, attribute types and indices, parameter types
	//! and sub-ids, then the mask.
	virtual void deserializeAttributes(io::IAttributes* in);
	virtual void releaseDriverSpecificResources() = 0;
	//! 32-bit hash of the description; batch bakers are keyed by it.
	virtual std::uint32_t getHashValue() const = 0;
	virtual std::uint32_t getShaderSize() const = 0;
	//! Shares the registry's baker of the key among this driver's shaders (made for the first
	//! shader that asks).
	virtual void initBatchBaker(std::uint32_t key) const;
	//! This shader as a fixed-function one, or null for the other kinds.
	virtual const CFixedGLShader* asFixedGLShader() const { return nullptr; }
	//! This shader as a GLSL program, or null for the other kinds.
	virtual const CGLSLShader* asGLSLShader() const { return nullptr; }

	//! Index of the first definition of the type in the stage at or after first, or INVALID_ID.
	unsigned short getParameterID(E_SHADER_PARAMETER_TYPE type, E_SHADER_STAGE stage, unsigned short first = 0) const;
	//! Index of the first definition of the name at or after first, or INVALID_ID; a name never
	//! interned answers INVALID_ID without being interned.
	unsigned short getParameterID(const char* name, E_SHADER_STAGE stage, unsigned short first = 0) const;

	unsigned short getId() const { return Id; }
	const core::stringc& getName() const { return Name; }
	IVideoDriver* getDriver() const { return Driver; }
	const boost::intrusive_ptr<IBatchBaker>& getBatchBaker() const { return BatchBaker; }
	std::uint32_t getVertexAttributeMask() const { return VertexAttributeMask; }
	std::uint8_t getVertexAttributeCount() const { return VertexAttributeCount; }
	const SShaderVertexAttributeDef* getVertexAttributes() const { return VertexAttributes; }
	unsigned short getParameterCount(E_SHADER_STAGE stage) const { return Stages[stage].Count; }
	const SShaderParameterDef* getParameters(E_SHADER_STAGE stage) const { return Stages[stage].Parameters; }
	//! How many of the stage's definitions are automatic (they come first).
	unsigned short getAutomaticParameterCount(E_SHADER_STAGE stage) const { return Stages[stage].AutomaticCount; }
	std::uint8_t getLowestLightIndex() const { return LowestLightIndex; }
	bool isValid() const { return Valid != 0; }
	//! Its driver is going away: the shader no longer tells it of its own destruction.
	void detachDriver() { Driver = nullptr; }

protected:
	//! The registry's slot of the key for this shader's driver.
	IBatchBaker*& bakerSlot(std::uint32_t key) const;

	struct SStage
	{
		SShaderParameterDef* Parameters = nullptr;
		std::uint16_t AutomaticCount = 0;
		std::uint16_t Count = 0;
	};

	IVideoDriver* Driver;
	mutable boost::intrusive_ptr<IBatchBaker> BatchBaker;
	core::stringc Name;
	SShaderVertexAttributeDef* VertexAttributes = nullptr;
	SStage Stages[2];
	std::uint32_t VertexAttributeMask = 0;
	std::uint8_t VertexAttributeCount = 0;
	std::uint8_t LowestLightIndex = 255;
	std::uint8_t Valid = 1;
	unsigned short Id;
};

//! Releases every baker of BakerMap and empties it.
void releaseAllBatchBakers();
//! Releases the bakers of the driver's shaders and takes them out of BakerMap. Every driver runs
//! it as it goes: a baker's batch material holds its shader, which holds the baker, and a baker
//! left behind would serve a later driver's shader of the same key.
void releaseBatchBakersOf(const IVideoDriver* driver);

//! A baker's key: the driver of the shaders that share it, and their key.
using SBakerKey = std::pair<const IVideoDriver*, std::uint32_t>;

} // namespace video

//! The process-wide bakers of the shaders, by driver and key; the map holds one reference to each.
extern std::map<video::SBakerKey, video::IBatchBaker*> BakerMap;

} // namespace lumora

#endif
