#ifndef LUMORA_VIDEO_CFIXEDGLSHADER_H
#define LUMORA_VIDEO_CFIXEDGLSHADER_H

#include <cstdint>
#include <memory>
#include <vector>

#include "lumora/video/IShader.h"
#include "lumora/video/SFixedGLShaderStates.h"

namespace lumora
{
namespace video
{

//! A "shader" of the OpenGL ES 1.1 driver: not a program but the fixed-function state a pass uses
//! (a vertex state and a fragment state, normally interned by the shader manager), with the vertex
//! attributes and parameters that state needs derived from it within the driver's limits (lights,
//! texture units, user clip planes). Its hash folds the 72 state bytes.
class CFixedGLShader : public IShader
{
public:
	//! Client-array bits: position, a texture unit's coordinates (bit 1 + unit), normal, colour,
	//! tangent, binormal.
	enum : std::uint32_t
	{
		ECA_POSITION = 1u << 0,
		ECA_NORMAL = 1u << 17,
		ECA_COLOR = 1u << 18,
		ECA_TANGENT = 1u << 20,
		ECA_BINORMAL = 1u << 21
	};

	//! Over records that outlive the shader (the manager's interned copies).
	CFixedGLShader(unsigned short id, const char* name, const SFixedGLShaderVertexState* vertexState,
				   const SFixedGLShaderFragmentState* fragmentState, IVideoDriver* driver);
	//! An empty shader owning a zero vertex state and a default fragment state; it declares nothing
	//! until it is read from attributes.
	CFixedGLShader(unsigned short id, const char* name, IVideoDriver* driver);
	~CFixedGLShader() override;

	//! The base's attributes, then the group "FixedGLShader" with "VertexAttributes" and
	//! "FragmentAttributes".
	void serializeAttributes(io::IAttributes* out) const override;
	//! Reads the records into copies of the shader's own (interned records are never written),
	//! derives the attributes and parameters from them, reads the base's attributes over those, and
	//! refreshes the hash.
	void deserializeAttributes(io::IAttributes* in) override;
	void releaseDriverSpecificResources() override {}
	std::uint32_t getHashValue() const override;
	//! 72: the vertex word and the fragment record.
	std::uint32_t getShaderSize() const override { return 72; }
	//! Shares the key's baker of BakerMap, made for this shader when the key has none: the
	//! no-light baker without lights, the light baker with.
	void initBatchBaker(std::uint32_t key) const override;
	const CFixedGLShader* asFixedGLShader() const override { return this; }

	const SFixedGLShaderVertexState* getVertexState() const { return VertexState; }
	const SFixedGLShaderFragmentState* getFragmentState() const { return FragmentState; }
	std::uint32_t getClientArrayMask() const { return ClientArrayMask; }
	//! Units fed from vertex arrays (plain coordinates or the simple sphere map), in order.
	std::uint8_t getArrayUnitCount() const { return ArrayUnitEnd; }
	//! Units whose coordinates are generated in software, in order.
	std::uint8_t getGeneratedUnitCount() const { return static_cast<std::uint8_t>(GeneratedUnitEnd - ArrayUnitEnd); }
	std::uint8_t getArrayUnit(std::uint32_t i) const { return Units[i]; }
	std::uint8_t getGeneratedUnit(std::uint32_t i) const { return Units[ArrayUnitEnd + i]; }

	//! The fold of the 72 state bytes: from 72, hash x 13 + byte.
	static std::uint32_t computeHash(const SFixedGLShaderVertexState& vertexState,
									 const SFixedGLShaderFragmentState& fragmentState);

private:
	//! Rebuilds the vertex attributes, client arrays, unit lists and parameters from the records.
	void derive();
	void addParameter(const char* name, E_SHADER_PARAMETER_TYPE type, E_SHADER_PARAMETER_VALUE_TYPE valueType,
					  std::uint8_t subId);
	void addUnit(std::uint8_t unit, bool generated);

	const SFixedGLShaderVertexState* VertexState;
	const SFixedGLShaderFragmentState* FragmentState;
	std::unique_ptr<SFixedGLShaderVertexState> OwnVertexState;     // empty or read shaders only
	std::unique_ptr<SFixedGLShaderFragmentState> OwnFragmentState;
	mutable std::uint32_t Hash = 0;
	mutable std::uint8_t HashDirty = 1;
	std::uint32_t ClientArrayMask = 0;
	std::uint8_t Units[4] = {255, 255, 255, 255};
	std::uint8_t ArrayUnitEnd = 0;
	std::uint8_t GeneratedUnitEnd = 0;
	std::vector<SShaderVertexAttributeDef> AttributeTable;
	std::vector<SShaderParameterDef> ParameterTable;
};

} // namespace video
} // namespace lumora

#endif
