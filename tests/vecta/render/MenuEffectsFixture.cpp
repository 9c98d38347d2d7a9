/*
 * Builds an effect container in memory, with one fixed-function technique of one pass for each
 * name asked for. The entry function describes an effect with a texture and a diffuse colour
 * parameter, gets a pass with fitting blend factors for each name, and returns the finished
 * container as a string. Each pass starts from the engine's default states, whose render state is
 * repacked bit by bit into the words the file stores.
 */
#include "vecta/render/MenuEffectsFixture.h"

#include <cstring>

#include "fixtures/ContainerWriter.h"
#include "lumora/video/EShaderParameterType.h"
#include "lumora/video/RenderStateEnums.h"
#include "lumora/video/SFixedGLShaderStates.h"

namespace render_test
{

namespace
{
namespace lv = lumora::video;

//! The effect pass words whose conversion is the given pass render state.
void storePassState(const lv::detail::renderpass::SRenderState& state, std::uint32_t* s)
{
	std::uint32_t r[8];
	std::memcpy(r, &state, sizeof(r));
	// Moves a field of count bits from one position to another. Count must stay below 32 for the
	// shift; the widest field here has 12.
	const auto bits = [](std::uint32_t word, unsigned from, unsigned count, unsigned to) {
		return ((word >> from) & ((1u << count) - 1u)) << to;
	};
	// The low three bytes of r[0] go to bits 0, 16 and 24, so 0x00030201 becomes 0x03020001. Words
	// s[1] and s[6] to s[9] are not written and keep the pass's own values.
	s[0] = bits(r[0], 0, 8, 0) | bits(r[0], 8, 8, 16) | bits(r[0], 16, 8, 24);
	s[2] = bits(r[0], 24, 4, 8) | bits(r[0], 28, 3, 12) | bits(r[1], 3, 12, 18) | bits(r[1], 15, 2, 30);
	s[3] = bits(r[0], 31, 1, 19) | bits(r[1], 0, 3, 12) | bits(r[1], 17, 4, 15) | bits(r[1], 21, 4, 20) |
		   bits(r[1], 25, 6, 25);
	s[4] = bits(r[1], 31, 1, 0);
	s[5] = r[2];
	for (int i = 0; i < 5; ++i)
		s[10 + i] = r[3 + i];
}

ColladaWriter::SPass blendPass(lv::E_BLEND_FACTOR source, lv::E_BLEND_FACTOR destination)
{
	ColladaWriter::SPass pass;
	const lv::SFixedGLShaderVertexState vertex;
	std::memcpy(&pass.VertexState, &vertex, sizeof(vertex));
	lv::SFixedGLShaderFragmentState fragment;
	fragment.setActiveUnitCount(1);
	std::memcpy(pass.FragmentState, &fragment, sizeof(fragment));
	lv::detail::renderpass::SRenderState state;
	state.BlendEnable = 1;
	state.BlendSrcFactor = source;
	state.BlendDstFactor = destination;
	state.DepthTestEnable = 0;
	state.DepthMask = 0;
	state.CullFaceEnable = 0;
	// Copies the state, so it has to come after the last change to it.
	storePassState(state, pass.RenderStates);
	ColladaWriter::SBinding texture;
	texture.ParameterType = lv::ESPT_TEXTURE;
	texture.Target = 0;
	ColladaWriter::SBinding diffuse;
	diffuse.ParameterType = lv::ESPT_DIFFUSE_COLOR;
	diffuse.Target = 1;
	pass.Bindings = {texture, diffuse};
	return pass;
}
} // namespace

std::string menuEffectsContainer(const std::vector<std::string>& techniques)
{
	ContainerWriter container;
	ColladaWriter collada(container);
	ColladaWriter::SEffect effect;
	effect.Id = "_1_-_Default-fx";
	ColladaWriter::SParameter texture;
	texture.Name = "Texture";
	texture.ValueType = 11;
	texture.Words = {-1};
	texture.ParameterType = lv::ESPT_TEXTURE;
	ColladaWriter::SParameter diffuse;
	diffuse.Name = "Diffuse Color";
	diffuse.ValueType = 15;
	diffuse.Words = {-1};
	diffuse.ParameterType = lv::ESPT_DIFFUSE_COLOR;
	effect.FixedParameters = {texture, diffuse};
	for (const std::string& name : techniques)
	{
		ColladaWriter::SPass pass = blendPass(lv::EBF_SRC_ALPHA, lv::EBF_ONE_MINUS_SRC_ALPHA);
		// With source and destination both 0.5, multiply gives 0.25, screen 0.5 + 0.25 = 0.75 and
		// overlay 0.25 + 0.25 = 0.5. Any other name keeps the alpha blend above.
		if (name == "multiply")
			pass = blendPass(lv::EBF_DST_COLOR, lv::EBF_ZERO);
		else if (name == "screen")
			pass = blendPass(lv::EBF_ONE, lv::EBF_ONE_MINUS_SRC_COLOR);
		else if (name == "overlay")
			pass = blendPass(lv::EBF_DST_COLOR, lv::EBF_SRC_COLOR);
		effect.FixedTechniques.push_back({name, {pass}});
	}
	collada.addEffect(effect);
	collada.finish();
	return container.build();
}

} // namespace render_test
