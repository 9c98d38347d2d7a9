#ifndef KESTRANE_TESTS_LUMORA_COLLADA_SKINTESTSUPPORT_H
#define KESTRANE_TESTS_LUMORA_COLLADA_SKINTESTSUPPORT_H

#include <string>
#include <vector>

#include "fixtures/ContainerWriter.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/CNullShader.h"
#include "lumora/video/EVertexAttribute.h"
#include "lumora/video/IVideoDriver.h"

namespace skintest
{

//! A null shader with the parameters and vertex attributes a test chooses.
class FakeShader : public lumora::video::CNullShader
{
public:
	struct SParam
	{
		const char* Name;
		lumora::video::E_SHADER_PARAMETER_TYPE Type;
		lumora::video::E_SHADER_PARAMETER_VALUE_TYPE ValueType;
		std::uint32_t ArraySize = 1;
		std::uint8_t SubId = 255;
	};

	FakeShader(lumora::video::IVideoDriver* driver, unsigned short id, std::uint32_t attributes, std::vector<SParam> params)
		: CNullShader(id, "fake skin shader", driver)
	{
		Defs.resize(params.size());
		for (std::size_t i = 0; i < params.size(); ++i)
		{
			Defs[i].Name = lumora::core::SSharedString(params[i].Name);
			Defs[i].Type = params[i].Type;
			Defs[i].ValueType = params[i].ValueType;
			Defs[i].ArraySize = params[i].ArraySize;
			Defs[i].SubID = params[i].SubId;
		}
		Stages[0].Parameters = Defs.data();
		Stages[0].Count = static_cast<std::uint16_t>(Defs.size());
		VertexAttributeMask = attributes;
	}

private:
	std::vector<lumora::video::SShaderParameterDef> Defs;
};

constexpr std::uint32_t kPosition = 1u << lumora::video::EVA_POSITION;
constexpr std::uint32_t kNormal = 1u << lumora::video::EVA_NORMAL;
constexpr std::uint32_t kWeights = 1u << lumora::video::EVA_SKIN_WEIGHTS;
constexpr std::uint32_t kIndices = 1u << lumora::video::EVA_SKIN_INDICES;
constexpr std::uint32_t kSkinned = kPosition | kNormal | kWeights | kIndices;

//! A renderer of the driver with one technique per shader (one pass each), named t0, t1, ...;
//! its name gets a number of its own, so that tests may reuse names.
inline boost::intrusive_ptr<lumora::video::CMaterialRenderer>
renderer(lumora::video::IVideoDriver& driver, const char* name,
		 const std::vector<boost::intrusive_ptr<const lumora::video::IShader>>& shaders)
{
	static int made = 0;
	const std::string unique = std::string(name) + " " + std::to_string(++made);
	lumora::video::CMaterialRendererManager& manager = *driver.getMaterialRendererManager();
	manager.beginMaterialRenderer(unique.c_str(), true);
	for (std::size_t t = 0; t < shaders.size(); ++t)
	{
		const std::string technique = "t" + std::to_string(t);
		manager.beginTechnique(technique.c_str(), true);
		manager.addRenderPass(shaders[t], {});
		manager.endTechnique(true, 0);
	}
	return manager.getMaterialRenderer(manager.endMaterialRenderer());
}

//! A material of a one-technique renderer over a fake shader.
inline boost::intrusive_ptr<lumora::video::CMaterial> material(lumora::video::IVideoDriver& driver, const char* name,
															   std::uint32_t attributes,
															   std::vector<FakeShader::SParam> params)
{
	return lumora::video::CMaterial::allocate(
		renderer(driver, name, {new FakeShader(&driver, 1, attributes, std::move(params))}));
}

//! A column-major translation.
inline std::vector<float> translation(float x, float y, float z)
{
	return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
}

//! A geometry of points on the x axis (positions, and normals (0, 1, 0) when asked), one part of
//! triangles over all of them.
inline ColladaWriter::SMesh pointsOnX(const std::vector<float>& xs, bool normals)
{
	ColladaWriter::SMesh mesh;
	std::vector<float> positions, up;
	for (float x : xs)
	{
		positions.insert(positions.end(), {x, 0, 0});
		up.insert(up.end(), {0, 1, 0});
	}
	const auto count = static_cast<std::int32_t>(xs.size());
	mesh.Sources.push_back({lumora::video::EVAVT_FLOAT, 3, ColladaWriter::floats(positions), 3 * count});
	if (normals)
		mesh.Sources.push_back({lumora::video::EVAVT_FLOAT, 3, ColladaWriter::floats(up), 3 * count});
	ColladaWriter::SPart part;
	for (std::uint32_t i = 0; i + 2 < xs.size(); i += 3)
		part.Indices.insert(part.Indices.end(), {i, i + 1, i + 2});
	if (part.Indices.empty())
		part.Indices = {0, 0, 0};
	part.LastVertex = static_cast<std::uint32_t>(xs.size()) - 1;
	if (normals)
		part.Streams[5] = 1;
	mesh.Parts = {part};
	mesh.Box[0] = xs.front();
	mesh.Box[3] = xs.back();
	return mesh;
}

//! A two-joint arm: "shoulder" at the origin and its child "elbow" at (1, 0, 0), bound where
//! they stand; the skinned node "body" holds the controller.
inline ColladaWriter::SNode armNodes(const std::string& controllerUrl)
{
	ColladaWriter::SNode elbow;
	elbow.Uid = elbow.Name = "elbow";
	elbow.ScopeId = "elbow-joint";
	elbow.Position[0] = 1;
	ColladaWriter::SNode shoulder;
	shoulder.Uid = shoulder.Name = "shoulder";
	shoulder.ScopeId = "shoulder-joint";
	shoulder.Children = {elbow};
	ColladaWriter::SNode body;
	body.Uid = "body";
	body.ControllerUrls = {controllerUrl};
	body.Children = {shoulder};
	return body;
}

//! The skin of armNodes over a source URL.
inline ColladaWriter::SSkin armSkin(const std::string& id, const std::string& source,
									const std::vector<ColladaWriter::SInfluence>& influences, std::uint8_t maxInfluences)
{
	ColladaWriter::SSkin skin;
	skin.Id = id;
	skin.SourceUrl = source;
	skin.Joints = {"shoulder-joint", "elbow-joint"};
	skin.InverseBindMatrices = translation(0, 0, 0);
	const std::vector<float> elbow = translation(-1, 0, 0);
	skin.InverseBindMatrices.insert(skin.InverseBindMatrices.end(), elbow.begin(), elbow.end());
	skin.MaxInfluences = maxInfluences;
	skin.Influences = influences;
	return skin;
}

} // namespace skintest

#endif
