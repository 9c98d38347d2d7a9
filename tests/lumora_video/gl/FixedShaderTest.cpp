/*
 * Checks how fixed-function shaders are derived from a vertex state and a fragment state, without
 * reading back pixels. The shader manager turns a pair of states into a shader and hands out the
 * same one for equal pairs; the tests then look at its parameter names, attribute masks and hash.
 * States also travel through an attribute bag and XML into empty shaders, which must end up with
 * the same hash and parameters. The last test follows a shader to its batch baker, whose kind
 * depends on the light count.
 */
#include <string>
#include <vector>

#include "lumora/core/SSharedString.h"
#include "lumora/io/CAttributes.h"
#include "lumora/io/CMemoryWriteFile.h"
#include "lumora/io/CXMLAttributesReader.h"
#include "lumora/io/CXMLAttributesWriter.h"
#include "lumora/io/CXMLWriter.h"
#include "lumora/io/IReadFile.h"
#include "lumora/io/IZidXMLReader.h"
#include "lumora/video/CFixedGLNoLightBaker.h"
#include "lumora/video/CFixedGLLightBaker.h"
#include "lumora_video/gl/GLDriverHarness.h"

using namespace lumora;
using namespace lumora::video;

namespace
{
// Names come in index order, so comparing two of these lists also checks that the parameters have
// the same indices.
std::vector<std::string> parameterNames(const IShader& shader)
{
	std::vector<std::string> names;
	for (unsigned i = 0; i < shader.getParameterCount(ESS_PRIMARY); ++i)
		names.push_back(shader.getParameters(ESS_PRIMARY)[i].Name.c_str());
	return names;
}

bool declares(const IShader& shader, const char* name)
{
	for (const std::string& n : parameterNames(shader))
		if (n == name)
			return true;
	return false;
}

// The shader must be a fixed-function one, as the cast result is dereferenced at once. The
// reference owns nothing, so the shader has to be held elsewhere while it is in use.
const CFixedGLShader& fixed(const boost::intrusive_ptr<const IShader>& shader) { return *shader->asFixedGLShader(); }

// The bag written as XML and read back into a new bag.
boost::intrusive_ptr<io::CAttributes> throughXml(io::CAttributes* bag)
{
	io::CMemoryWriteFile* out = new io::CMemoryWriteFile(1024);
	io::IXMLWriter* writer = new io::CXMLWriter(out);
	{
		// The inner block ends the attributes writer before the XML writer it works on is dropped.
		io::CXMLAttributesWriter attributesWriter(writer, true, nullptr);
		attributesWriter.write(bag);
	}
	writer->drop();
	// The bytes are copied while the file still exists, since its buffer may go with the last
	// reference.
	std::vector<std::uint8_t> bytes(out->getBuffer(), out->getBuffer() + out->getBufferSize());
	out->drop();
	// The file reads from the vector's memory, so bytes has to outlive both it and the reader. The
	// final false leaves the memory to the vector.
	io::IReadFile* file = io::createMemoryReadFile(bytes.data(), int(bytes.size()), "shader.xml", false);
	io::IZidXMLReader<wchar_t, IReferenceCounted>* reader = io::createIXMLReader(file);
	boost::intrusive_ptr<io::CAttributes> read(new io::CAttributes(), false); // made with its one reference
	{
		io::CXMLAttributesReader attributesReader(reader, false, nullptr);
		attributesReader.read(read.get());
	}
	// Dropped in the reverse order of making, the reader before the file it reads.
	reader->drop();
	file->drop();
	return read;
}
} // namespace

TEST(FixedGLShaderState, TheHashFoldsTheSeventyTwoStateBytes)
{
	const SFixedGLShaderVertexState zero;
	const SFixedGLShaderFragmentState fresh;
	// The expected numbers belong to the default states. Changing a default, the layout of the
	// fields or the folding changes them.
	EXPECT_EQ(CFixedGLShader::computeHash(zero, fresh), 0xC9C9E5C8u);
	EXPECT_EQ(hashFragmentState(fresh), 0x9BB09480u);
	EXPECT_EQ(fresh.TexEnv[0].Combiner, 0x5862A000u) << "default combiner: modulate, reads its texture";
}

TEST(FixedGLShaderState, TextureFlagsFollowModeCombineModesAndSources)
{
	SFixedGLShaderTexEnv env;
	env.Mode = ETEM_BLEND;
	// The flags are derived from the mode and sources, so they are worked out again after each
	// group of changes before being read.
	env.updateTextureFlags();
	EXPECT_TRUE(env.readsTexture());
	EXPECT_TRUE(env.readsConstant());
	env.Mode = ETEM_COMBINE;
	env.setRGBMode(ETCM_REPLACE);
	env.setAlphaMode(ETCM_REPLACE);
	// With all sources on the previous unit's result, whatever a flag says later comes from the
	// one source that was changed.
	for (std::uint32_t j = 0; j < 3; ++j)
	{
		env.setRGBSource(j, ETCS_PREVIOUS);
		env.setAlphaSource(j, ETCS_PREVIOUS);
	}
	env.setRGBSource(2, ETCS_TEXTURE); // replace reads source 0 only
	env.updateTextureFlags();
	EXPECT_FALSE(env.readsTexture());
	EXPECT_FALSE(env.readsConstant());
	// Source 2 still names the texture from before; the change of mode alone brings it into use.
	// Source 1 adds the constant.
	env.setRGBMode(ETCM_INTERPOLATE);
	env.setRGBSource(1, ETCS_CONSTANT);
	env.updateTextureFlags();
	EXPECT_TRUE(env.readsTexture()) << "interpolate reads all three";
	EXPECT_TRUE(env.readsConstant());
	// RGB goes back to replace, whose source 0 is the previous result, so the texture read can
	// come only from the alpha mode.
	env.setAlphaMode(7);
	env.setRGBMode(ETCM_REPLACE);
	env.updateTextureFlags();
	EXPECT_TRUE(env.readsTexture()) << "a mode without a name reads the texture";
}

TEST_F(NoGLDriverTest, DeclaredLightsAndUnitsStayWithinTheDriversLimits)
{
	struct SLightCase
	{
		std::uint32_t lights;
		GLint limit;
		std::uint32_t declared;
	};
	// The declared count is the smallest of the count asked for, the driver's limit and 8: 3
	// lights under a limit of 2 give 2, and 12 under a limit of 16 give 8.
	for (const SLightCase& c : {SLightCase{3, 2, 2}, SLightCase{12, 16, 8}, SLightCase{255, 8, 8}})
	{
		SCOPED_TRACE(c.lights);
		// The driver is taken down and made again around the change, so that it starts with the
		// new limit.
		TearDown();
		gl.Integers[GL_MAX_LIGHTS] = c.limit;
		SetUp();
		SFixedGLShaderVertexState v;
		v.setLightCount(c.lights);
		auto s = shader(v, plain());
		std::uint32_t lights = 0;
		// A light has one position parameter, so counting those counts the declared lights.
		for (unsigned i = 0; i < s->getParameterCount(ESS_PRIMARY); ++i)
			lights += s->getParameters(ESS_PRIMARY)[i].Type == ESPT_LIGHT_POSITION ? 1 : 0;
		EXPECT_EQ(lights, c.declared);
		// Names count from zero: with 2 lights declared the last is "Light Spot Cutoff [1]".
		EXPECT_TRUE(declares(*s, ("Light Spot Cutoff [" + std::to_string(c.declared - 1) + "]").c_str()));
		EXPECT_EQ(s->getLowestLightIndex(), 0);
	}
	SFixedGLShaderFragmentState six;
	six.setActiveUnitCount(6);
	auto s = shader(unlit(), six);
	// Six units are active, but samplers are declared just for units 0 to 3.
	EXPECT_TRUE(declares(*s, "Texture3"));
	EXPECT_FALSE(declares(*s, "Texture4"));
}

TEST_F(NoGLDriverTest, UnitsAreFedFromArraysOrGeneratedAsTheirTexGenSays)
{
	SFixedGLShaderVertexState v;
	// A sphere map is worked out from the normal, which is why the attribute mask below holds
	// EVA_NORMAL although no light is on.
	v.setTexGen(1, ETGT_SPHERE_MAP);
	SFixedGLShaderFragmentState f;
	f.setActiveUnitCount(2);
	const CFixedGLShader& s = fixed(shader(v, f));
	EXPECT_EQ(s.getArrayUnitCount(), 1);
	EXPECT_EQ(s.getArrayUnit(0), 0);
	EXPECT_EQ(s.getGeneratedUnitCount(), 1);
	EXPECT_EQ(s.getGeneratedUnit(0), 1);
	EXPECT_EQ(s.getVertexAttributeMask(), (1u << EVA_POSITION) | (1u << EVA_TEXCOORD0) | (1u << EVA_NORMAL) | (1u << EVA_COLOR0));
	// 0x1E keeps bits 1 to 4. Unlike the attribute mask above, this mask counts unit 1 even though
	// its coordinates are generated.
	EXPECT_EQ(s.getClientArrayMask() & 0x1Eu, 0x6u) << "bits 1 and 2: units 0 and 1";
	EXPECT_TRUE(declares(s, "Texture Matrix0"));
	EXPECT_FALSE(declares(s, "Texture Matrix1")) << "a generated unit has no texture matrix";

	SFixedGLShaderFragmentState interpolate;
	interpolate.setActiveUnitCount(1);
	interpolate.TexEnv[0].Mode = ETEM_COMBINE;
	interpolate.TexEnv[0].setRGBMode(ETCM_INTERPOLATE);
	// Interpolate reads source 2, so a constant there is enough for the unit to need its
	// environment colour.
	interpolate.TexEnv[0].setRGBSource(2, ETCS_CONSTANT);
	interpolate.TexEnv[0].updateTextureFlags();
	EXPECT_TRUE(interpolate.TexEnv[0].readsConstant());
	EXPECT_TRUE(declares(*shader(unlit(), interpolate), "Texture Env Color0"));

	SFixedGLShaderFragmentState sprites;
	sprites.setActiveUnitCount(2);
	// Coordinate replacement lets the point sprite supply the coordinates. The units still sample
	// their textures, but need no array, no generation and no texture matrix.
	sprites.setCoordReplace(0, true);
	sprites.setCoordReplace(1, true);
	const CFixedGLShader& replaced = fixed(shader(unlit(), sprites));
	EXPECT_TRUE(declares(replaced, "Texture0"));
	EXPECT_TRUE(declares(replaced, "Texture1"));
	EXPECT_FALSE(declares(replaced, "Texture Matrix0"));
	EXPECT_EQ(replaced.getVertexAttributeMask() & EVA_TEXCOORD_MASK, 0u);
	EXPECT_EQ(replaced.getArrayUnitCount() + replaced.getGeneratedUnitCount(), 0);
}

TEST_F(NoGLDriverTest, EqualStatesAreOneShaderAndANameIsRegisteredOnce)
{
	SFixedGLShaderVertexState v;
	v.setNormalizeEnable(true);
	auto named = shaders().createShader("given", v, plain());
	auto again = shaders().createShader("other name", v, plain());
	auto anonymous = shaders().createShader(nullptr, v, plain());
	// Comparing the pointers shows that it is one and the same object, not an equal copy.
	EXPECT_EQ(named, again);
	EXPECT_EQ(named, anonymous);
	const auto& registry = shaders().getShaders();
	EXPECT_EQ(registry.getValue(registry.getId("given")), named);
	// 0xFFFF is the id for a name that was not found: asking again under another name returns the
	// shader but does not register that name.
	EXPECT_EQ(registry.getId("other name"), 0xFFFF);
	EXPECT_EQ(registry.getValue(registry.getId(named->getName().c_str())), named) << "the formed name too";

	SFixedGLShaderVertexState lit;
	lit.setLightCount(1);
	EXPECT_EQ(shaders().createShader("given", lit, plain()), named) << "a registered name wins over the states";
	// One stored vertex state shows that the name was looked up first and that lit was never
	// added.
	EXPECT_EQ(shaders().getVertexStateCount(), 1u);
}

TEST_F(NoGLDriverTest, AShaderReadsBackFromAnAttributeBagAndFromXML)
{
	SFixedGLShaderVertexState v;
	v.setLightCount(2);
	v.setFogMode(EFM_LINEAR);
	v.setTexGen(1, ETGT_SIMPLE_SPHERE_MAP);
	SFixedGLShaderFragmentState f;
	f.setActiveUnitCount(2);
	f.setAlphaTestEnable(true);
	f.setAlphaFunc(ECF_GREATER);
	f.setClipPlaneEnable(3, true);
	f.TexEnv[1].Mode = ETEM_COMBINE;
	f.TexEnv[1].setRGBMode(ETCM_DOT3_RGB);
	f.TexEnv[1].RGBScale = 2.0f;
	f.TexEnv[1].updateTextureFlags();
	auto original = shader(v, f);

	boost::intrusive_ptr<io::CAttributes> bag(new io::CAttributes(), false); // made with its one reference
	original->serializeAttributes(bag.get());
	auto copy = shaders().createEmptyShader("copy");
	copy->deserializeAttributes(bag.get());
	// The hash covers both states, so it stands for their equality. The names show in addition
	// that reading the bag rebuilt the parameter list.
	EXPECT_EQ(copy->getHashValue(), original->getHashValue());
	EXPECT_EQ(parameterNames(*copy), parameterNames(*original));

	// Through the XML writer and reader.
	boost::intrusive_ptr<io::CAttributes> read = throughXml(bag.get());
	auto fromXml = shaders().createEmptyShader("xml");
	fromXml->deserializeAttributes(read.get());
	EXPECT_EQ(fromXml->getHashValue(), original->getHashValue());
	EXPECT_EQ(parameterNames(*fromXml), parameterNames(*original));

	// Missing keys: booleans read 0, enumerations all ones of their field.
	boost::intrusive_ptr<io::CAttributes> empty(new io::CAttributes(), false); // made with its one reference
	SFixedGLShaderVertexState missing;
	// Reading overwrites the defaults even where the bag has no key. Fog mode has two bits, so all
	// ones is 3; the three-bit fields give 7, and the signed Mode gives -1.
	missing.deserializeAttributes(empty.get());
	EXPECT_FALSE(missing.getNormalizeEnable());
	EXPECT_EQ(missing.getFogMode(), 3);
	EXPECT_EQ(missing.getTexGen(2), 7u);
	EXPECT_EQ(missing.getColorGen(), 7u);
	SFixedGLShaderFragmentState missingFragment;
	missingFragment.deserializeAttributes(empty.get());
	EXPECT_EQ(missingFragment.TexEnv[0].Mode, -1);
	EXPECT_EQ(missingFragment.getAlphaFunc(), 7u);
	EXPECT_FALSE(missingFragment.getClipPlaneEnable(0));
}

TEST_F(NoGLDriverTest, BakersAreMadeByLightCountAndKeyed)
{
	auto unlitShader = shader(unlit(), plain());
	SFixedGLShaderVertexState lit;
	lit.setLightCount(1);
	auto litShader = shader(lit, plain());
	unlitShader->initBatchBaker(1);
	litShader->initBatchBaker(2);
	auto* noLight = static_cast<CFixedGLNoLightBaker*>(unlitShader->getBatchBaker().get());
	auto* withLight = dynamic_cast<CFixedGLLightBaker*>(litShader->getBatchBaker().get());
	ASSERT_TRUE(noLight && withLight);
	// The null result shows that a shader without lights got the plain baker and not the lighting
	// one.
	EXPECT_EQ(dynamic_cast<CFixedGLLightBaker*>(noLight), nullptr);
	EXPECT_EQ(noLight->getShader(), unlitShader->asFixedGLShader());
	// Before anything is baked there is neither a batch renderer nor a batch material; 0xFFFF
	// again means no id.
	EXPECT_EQ(noLight->getBatchRendererId(), 0xFFFF);
	EXPECT_FALSE(noLight->getBatchMaterial());
	EXPECT_TRUE(noLight->getVertexAttributeMap());
	EXPECT_EQ(withLight->getShaderVariant(false).get(), litShader.get()) << "the shader's own bit";
	// The argument is the colour-material bit. It is off in lit, so true calls for a second shader
	// that differs in that bit and keeps the light count and the fragment state.
	const auto variant = withLight->getShaderVariant(true);
	ASSERT_TRUE(variant);
	EXPECT_NE(variant.get(), litShader.get());
	EXPECT_TRUE(variant->asFixedGLShader()->getVertexState()->getColorMaterialEnable());
	EXPECT_EQ(variant->asFixedGLShader()->getVertexState()->getLightCount(), 1u);
	EXPECT_EQ(variant->asFixedGLShader()->getFragmentState(), litShader->asFixedGLShader()->getFragmentState());
	EXPECT_EQ(withLight->getShaderVariant(true), variant) << "made once";
}
