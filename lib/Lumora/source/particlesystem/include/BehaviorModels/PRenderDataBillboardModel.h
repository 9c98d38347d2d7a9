#ifndef LUMORA_PS_PRENDERDATABILLBOARDMODEL_H
#define LUMORA_PS_PRENDERDATABILLBOARDMODEL_H

#include <cstdint>
#include <cstring>

#include "particlesystem/include/BehaviorModels/PRenderDataModel.h"
#include "particlesystem/include/BehaviorModels/SBakeContext.h"

namespace lumora
{
namespace ps
{

//! The render-data model of one variant: baking copies the template for every particle and lets
//! the five bakers (shader parameters, colour, normal, position, texture coordinates) write into
//! each copy. The bakers are made afresh for every bake, so systems never share baking state.
template <class TShaderParametersBaker, class TColorBaker, class TNormalBaker, class TPositionBaker,
          class TTexCoordsBaker>
class PRenderDataBillboardModel : public PRenderDataModel
{
protected:
	void bakeParticles(std::uint8_t* vertices, std::uint32_t count, const SBakeContext& context) override
	{
		TShaderParametersBaker shaderParameters;
		TColorBaker color;
		TNormalBaker normal;
		TPositionBaker position;
		TTexCoordsBaker texCoords;
		shaderParameters.beginBake(context);
		color.beginBake(context);
		normal.beginBake(context);
		position.beginBake(context);
		texCoords.beginBake(context);

		const SBakeLayout& layout = context.Layout;
		const std::uint32_t bytes = layout.Stride * layout.TemplateVertexCount;
		for (std::uint32_t i = 0; i < count; ++i)
		{
			const SParticle& particle = Particles[i];
			std::memcpy(vertices, layout.Template, bytes);
			shaderParameters.beginParticle(particle);
			color.beginParticle(particle);
			normal.beginParticle(particle);
			position.beginParticle(particle);
			texCoords.beginParticle(particle);
			std::uint8_t* vertex = vertices;
			for (std::uint32_t v = 0; v < layout.TemplateVertexCount; ++v, vertex += layout.Stride)
			{
				shaderParameters.bakeVertex(vertex, v);
				color.bakeVertex(vertex, v);
				normal.bakeVertex(vertex, v);
				position.bakeVertex(vertex, v);
				texCoords.bakeVertex(vertex, v);
			}
			vertices += bytes;
		}
	}
};

} // namespace ps
} // namespace lumora

#endif
