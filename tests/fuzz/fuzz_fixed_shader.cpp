// Fuzzed fixed-function shaders for the OpenGL ES 1.1 driver: a 72-byte stored record (the
// vertex word, then the four texture environments and the fragment word) makes a shader, a
// renderer of one pass with a fuzzed render state binds it, a material with fuzzed values draws
// fuzzed geometry (any primitive type, index type and ranges that may run past their buffers).
// The rest of the input writes an attribute bag of the shader's keys (missing, renamed or of the
// wrong type) that an empty shader reads before it draws the same way. The driver calls a table
// that reaches no GL; each input has a driver of its own, so that nothing outlives the input.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/GLProcRecorder.h"
#include "fixtures/StubDevice.h"
#include "lumora/io/CAttributes.h"
#include "lumora/video/CFixedGLShaderManager.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/COpenGLESDriver.h"
#include "lumora/video/EShaderParameterValueType.h"
#include "lumora/video/IBatchBaker.h"

using namespace lumora;
using namespace lumora::video;

namespace
{

//! Reads the input from the front; answers zeros once it ran out.
class CBytes
{
public:
	CBytes(const std::uint8_t* data, std::size_t size) : At(data), End(data + size) {}

	std::uint8_t byte() { return At < End ? *At++ : 0; }
	std::uint16_t word16() { return static_cast<std::uint16_t>(byte() | byte() << 8); }
	std::uint32_t word32() { return word16() | static_cast<std::uint32_t>(word16()) << 16; }
	float real()
	{
		const std::uint32_t bits = word32();
		float value;
		std::memcpy(&value, &bits, sizeof(value));
		return value;
	}
	void fill(void* out, std::size_t size)
	{
		auto* p = static_cast<std::uint8_t*>(out);
		for (std::size_t i = 0; i < size; ++i)
			p[i] = byte();
	}
	bool empty() const { return At >= End; }
	//! Up to `limit` bytes up to the next zero byte, as text.
	std::string text(std::size_t limit)
	{
		std::string out;
		while (out.size() < limit && At < End && *At != 0)
			out += static_cast<char>(*At++);
		if (At < End && *At == 0)
			++At;
		return out;
	}

private:
	const std::uint8_t* At;
	const std::uint8_t* End;
};

//! The driver over the no-GL table with answers like Mesa's, for one input.
class CFuzzDriver
{
public:
	CFuzzDriver()
	{
		GLProcRecorder& gl = GLProcRecorder::get();
		gl.reset();
		gl.setInner(nullptr);
		gl.answerLikeMesa();
		Driver = new COpenGLESDriver(&Device, gl.table());
		Driver->initialise(core::dimension2d<int>(64, 64), false);
	}
	~CFuzzDriver()
	{
		Driver->drop();
		releaseAllBatchBakers();
		GLProcRecorder::get().reset();
	}
	CFuzzDriver(const CFuzzDriver&) = delete;
	CFuzzDriver& operator=(const CFuzzDriver&) = delete;

	COpenGLESDriver& get() { return *Driver; }

private:
	StubDevice Device;
	COpenGLESDriver* Driver = nullptr;
};


//! Fills every value of the material that is not a reference (textures, matrices and lights are
//! pointers) from the input.
void fillValues(CMaterial& material, CBytes& in)
{
	const SShaderParameterDef* defs = material.getParameterDefinitions();
	for (std::uint16_t i = 0; i < material.getParameterDefinitionCount(); ++i)
	{
		const SShaderParameterDef& def = defs[i];
		const bool plain = def.ValueType <= ESPVT_FLOAT3X3 || def.ValueType == ESPVT_COLOR || def.ValueType == ESPVT_COLORF;
		if (!plain)
			continue;
		const std::size_t size =
			static_cast<std::size_t>(detail::SShaderParameterTypeInspection::ValueTypeSize[def.ValueType]) * def.ArraySize;
		in.fill(material.getParameterValues() + def.Index, size);
	}
	material.onParametersChanged();
}

//! One pass of the shader with a fuzzed render state, then a material and a draw of fuzzed
//! geometry from client memory.
void drawWith(COpenGLESDriver& driver, const boost::intrusive_ptr<const IShader>& shader, CBytes& in)
{
	if (!shader)
		return;
	detail::renderpass::SRenderState state;
	in.fill(&state, sizeof(state));
	CMaterialRendererManager& renderers = *driver.getMaterialRendererManager();
	if (!renderers.beginMaterialRenderer("fuzz", false))
		return;
	renderers.beginTechnique("t", true);
	renderers.addRenderPass(shader, state);
	renderers.endTechnique(true, in.byte() % 9);
	boost::intrusive_ptr<CMaterialRenderer> renderer = renderers.getMaterialRenderer(renderers.endMaterialRenderer());
	if (!renderer)
		return;
	boost::intrusive_ptr<CMaterial> material = CMaterial::allocate(renderer);
	if (!material)
		return;
	fillValues(*material, in);

	core::CMatrix4<float> world;
	if (in.byte() & 1)
		for (int k = 0; k < 16; ++k)
			world[k] = in.real();
	driver.setTransform(ETS_WORLD, world);

	// The vertices the buffer holds, and those the set and the primitive stream claim.
	const std::uint32_t held = in.byte();
	const std::uint32_t mask = 1u << EVA_POSITION | ((in.byte() & 0x7u) << EVA_TEXCOORD0) |
							   1u << EVA_NORMAL | 1u << EVA_COLOR0;
	boost::intrusive_ptr<CVertexStreams> set = CVertexStreams::allocate(mask);
	std::vector<std::uint8_t> vertices(held * 64u);
	for (std::uint8_t& b : vertices)
		b = in.byte();
	boost::intrusive_ptr<IBuffer> vertexBuffer =
		driver.createBuffer(EBT_VERTEX, EBU_CLIENT, static_cast<unsigned>(vertices.size()), vertices.data(), false);
	const std::uint32_t stride = set->setupStreams(vertexBuffer, mask);
	(void)stride;
	set->setVertexCount(in.word16());

	const std::uint8_t indexChoice = in.byte();
	const E_INDEX_TYPE indexType = indexChoice < 4 ? static_cast<E_INDEX_TYPE>(indexChoice % 3)
							   : indexChoice < 8 ? EIT_NONE
											   : static_cast<E_INDEX_TYPE>(indexChoice);
	const E_PRIMITIVE_TYPE primitiveType = static_cast<E_PRIMITIVE_TYPE>(in.byte() % 12);
	std::vector<std::uint8_t> indices(in.byte() * 4u);
	for (std::uint8_t& b : indices)
		b = in.byte();
	boost::intrusive_ptr<IBuffer> indexBuffer;
	if (indexType != EIT_NONE && !indices.empty())
		indexBuffer =
			driver.createBuffer(EBT_INDEX, EBU_CLIENT, static_cast<unsigned>(indices.size()), indices.data(), false);
	const std::uint32_t offset = in.byte();
	const std::uint32_t count = in.word16();
	const std::uint32_t start = in.byte();
	const std::uint32_t end = start + in.word16();
	CPrimitiveStream primitives(indexBuffer, offset, count, start, end, indexType, primitiveType);

	driver.setMaterial(material, 0, nullptr);
	driver.draw(set, primitives, nullptr, nullptr);
	driver.restoreRenderState();
}

// --- the attribute bag -------------------------------------------------------------------------

enum E_KEY_KIND
{
	KB, // bool
	KE, // enumeration
	KI, // int
	KF, // float
};

struct SKey
{
	const char* Name;
	E_KEY_KIND Kind;
};

const SKey kVertexKeys[] = {
	{"ColorMaterialEnable", KB}, {"NormalizeEnable", KB}, {"ShadeModel", KE}, {"LightModelTwoSideEnable", KB},
	{"LightCount", KI},          {"FogMode", KE},         {"FogHint", KE},
};
const SKey kTexEnvKeys[] = {
	{"EnvMode", KE}, {"RGBScale", KF}, {"AlphaScale", KF}, {"RGBMode", KE}, {"AlphaMode", KE},
};
const SKey kCombinerKeys[] = {
	{"RGBOperand", KE}, {"AlphaOperand", KE}, {"RGBSource", KE}, {"AlphaSource", KE},
};
const SKey kFragmentKeys[] = {
	{"AlphaTestEnable", KB},  {"AlphaFunc", KE},        {"ActiveUnitCount", KI},  {"ClipPlaneEnable0", KB},
	{"ClipPlaneEnable1", KB}, {"ClipPlaneEnable2", KB}, {"ClipPlaneEnable3", KB}, {"ClipPlaneEnable4", KB},
	{"ClipPlaneEnable5", KB},
};

const char* const kWords[] = {"Flat", "Smooth", "Linear", "Exp", "Exp2", "Nicest", "Fastest", "Combine", "Modulate",
							  "Replace", "Decal", "Blend", "Add", "Texture", "Constant", "Always", "", "-1",
							  "4294967295", "TangentSpace Point Light ", "Sphere Map", "Reflection Map"};

//! One key as the input chooses: missing, renamed, of its own kind with any value, or of another.
void addKey(io::IAttributes& bag, const SKey& key, CBytes& in)
{
	const std::uint8_t choice = in.byte();
	std::string name = key.Name;
	switch (choice & 0x7)
	{
	case 0: return; // missing
	case 1: name += "x"; break;
	default: break;
	}
	const E_KEY_KIND kind = (choice & 0x8) ? static_cast<E_KEY_KIND>((choice >> 4) & 0x3) : key.Kind;
	switch (kind)
	{
	case KB: bag.addBool(name.c_str(), (choice & 0x40) != 0); break;
	case KI: bag.addInt(name.c_str(), static_cast<std::int32_t>(in.word32())); break;
	case KF: bag.addFloat(name.c_str(), in.real()); break;
	case KE:
		if (choice & 0x80)
			bag.addString(name.c_str(), in.text(64).c_str());
		else
			bag.addString(name.c_str(), kWords[in.byte() % (sizeof(kWords) / sizeof(kWords[0]))]);
		break;
	}
}

template <std::size_t N>
void addKeys(io::IAttributes& bag, const SKey (&keys)[N], CBytes& in)
{
	for (const SKey& key : keys)
		addKey(bag, key, in);
}

//! The groups and keys a fixed shader writes, each key as the input chooses, and a few unknown
//! keys after them.
boost::intrusive_ptr<io::CAttributes> bagFrom(CBytes& in)
{
	boost::intrusive_ptr<io::CAttributes> bag(new io::CAttributes(), false); // made with its one reference
	bag->addString("Name", in.text(32).c_str());
	bag->push("FixedGLShader");
	bag->push("VertexAttributes");
	addKeys(*bag, kVertexKeys, in);
	bag->push("TexGen");
	for (int unit = 0; unit < 4; ++unit)
		addKey(*bag, {unit == 0 ? "TexCoord0" : unit == 1 ? "TexCoord1" : unit == 2 ? "TexCoord2" : "TexCoord3", KE}, in);
	bag->pop();
	addKey(*bag, {"ColorGen", KE}, in);
	bag->pop();
	bag->push("FragmentAttributes");
	for (int unit = 0; unit < 4; ++unit)
	{
		const std::string group = "TexEnv" + std::to_string(unit);
		bag->push(group.c_str());
		addKeys(*bag, kTexEnvKeys, in);
		for (int j = 0; j < 3; ++j)
		{
			const std::string combiner = "CombinerState" + std::to_string(j);
			bag->push(combiner.c_str());
			addKeys(*bag, kCombinerKeys, in);
			bag->pop();
		}
		bag->pop();
	}
	addKeys(*bag, kFragmentKeys, in);
	bag->pop();
	bag->pop();
	for (int extra = in.byte() % 4; extra > 0; --extra)
		bag->addInt(in.text(16).c_str(), static_cast<std::int32_t>(in.word32()));
	return bag;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	CFuzzDriver made;
	COpenGLESDriver& driver = made.get();
	CFixedGLShaderManager& shaders = *driver.getShaderManager()->asFixedGLShaderManager();
	CBytes in(data, size);

	SFixedGLShaderVertexState vertexState;
	SFixedGLShaderFragmentState fragmentState;
	static_assert(sizeof(vertexState) + sizeof(fragmentState) == 72, "a stored record is 72 bytes");
	in.fill(&vertexState, sizeof(vertexState));
	in.fill(&fragmentState, sizeof(fragmentState));
	drawWith(driver, shaders.createShader(nullptr, vertexState, fragmentState), in);

	if (!in.empty())
	{
		boost::intrusive_ptr<io::CAttributes> bag = bagFrom(in);
		boost::intrusive_ptr<IShader> read = shaders.createEmptyShader("bag");
		if (read)
		{
			read->deserializeAttributes(bag.get());
			drawWith(driver, read, in);
		}
	}
	return 0;
}
