#ifndef KESTRANE_TESTS_LUMORA_COLLADA_SKINTESTSUPPORT_H
#define KESTRANE_TESTS_LUMORA_COLLADA_SKINTESTSUPPORT_H

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/ContainerWriter.h"
#include "fixtures/RecordingDriver.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/collada/CSkinnedMesh.h"
#include "lumora/collada/CSkinnedMeshSceneNode.h"
#include "lumora/scene/CMeshBuffer.h"
#include "lumora_collada/ColladaTestDevice.h"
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

//! Vertex v of a stream as three floats.
inline lumora::core::vector3d<float> vertexOf(const lumora::video::SVertexStream& stream, std::uint32_t v)
{
	const auto* data = static_cast<const std::uint8_t*>(stream.Buffer->getData());
	const auto* f = reinterpret_cast<const float*>(data + static_cast<std::int32_t>(stream.Offset) + v * stream.getStep());
	return lumora::core::vector3d<float>(f[0], f[1], f[2]);
}

inline void expectNear(const lumora::core::vector3d<float>& actual, const lumora::core::vector3d<float>& expected, const char* what)
{
	EXPECT_NEAR(actual.X, expected.X, 1e-5f) << what;
	EXPECT_NEAR(actual.Y, expected.Y, 1e-5f) << what;
	EXPECT_NEAR(actual.Z, expected.Z, 1e-5f) << what;
}

//! Turns a node counter-clockwise about z (x towards y) by the angle. The engine's quaternion
//! table is the transpose of the column-vector form, so that turn is the quaternion of -angle.
inline void turnAboutZ(lumora::scene::ISceneNode& node, float radians)
{
	node.setRotation(lumora::core::quaternion(0, 0, -std::sin(radians / 2), std::cos(radians / 2)));
}

struct ArmFixture : ::testing::Test
{
	ArmFixture() : device(new ColladaDevice(dir)) {}
	~ArmFixture() override
	{
		if (root != nullptr)
			root->drop();
		database.reset();
		device->drop();
	}

	//! Writes the arm over points at x = 0.5, 2, 1.5 and 3 with the influences, and builds it.
	void build(const std::vector<ColladaWriter::SInfluence>& influences, std::uint8_t maxInfluences, bool normals = true,
			   const char* file = "arm.bdae")
	{
		buildWith(pointsOnX({0.5f, 2.0f, 1.5f, 3.0f}, normals), armSkin("arm-skin", "#arm-mesh", influences, maxInfluences),
				  file);
	}
	//! The arm's nodes over that geometry ("arm-mesh") and skin ("arm-skin").
	void buildWith(const ColladaWriter::SMesh& geometry, const ColladaWriter::SSkin& skin, const char* file)
	{
		ASSERT_TRUE(dir.write(file, writeContainer([&](ContainerWriter&, ColladaWriter& c) {
			c.addGeometry("arm-mesh", geometry);
			c.addSkin(skin);
			c.addVisualScene("world", {armNodes("#arm-skin")});
			c.addSceneInstance("#world");
		})));
		database = std::make_unique<lumora::collada::CColladaDatabase>(file, &lumora::collada::CColladaDatabase::DefaultFactory);
		root = database->constructScene(&driver);
		ASSERT_NE(root, nullptr);
		lumora::scene::ISceneNode* body = root->getSceneNodeFromUID("body");
		ASSERT_NE(body, nullptr);
		for (lumora::scene::ISceneNode* child : body->getChildren())
			if (child->getType() == lumora::scene::ESNT_COLLADA_SKINNED_MESH)
				node = static_cast<lumora::collada::CSkinnedMeshSceneNode*>(child);
		ASSERT_NE(node, nullptr);
		mesh = dynamic_cast<lumora::collada::CSkinnedMesh*>(node->getSkinnedMesh());
		ASSERT_NE(mesh, nullptr);
		for (std::uint32_t i = 0; i < mesh->getMeshBufferCount(); ++i)
			mesh->setMaterial(i, material(driver, "positions", kPosition, {}), nullptr);
	}

	//! Bends the elbow, animates the tree and skins buffer 0 into a temporary process buffer.
	void bendAndSkin(float radians)
	{
		turnAboutZ(*root->getSceneNodeFromUID("elbow"), radians);
		root->onAnimate(0);
		mesh->onAnimate(0);
		driver.Calls.clear();
		ASSERT_EQ(mesh->onPrepareBufferForRendering(lumora::collada::EPBS_DRAWING, &driver, 0), 4u);
	}

	const lumora::video::SVertexStream& proxyStream(lumora::video::E_VERTEX_ATTRIBUTE attribute) const
	{
		return *mesh->getMeshBuffer(0)->getVertexStreams()->getStream(attribute);
	}

	TempDir dir;
	ColladaDevice* device;
	RecordingDriver driver;
	std::unique_ptr<lumora::collada::CColladaDatabase> database;
	lumora::collada::CRootSceneNode* root = nullptr;
	lumora::collada::CSkinnedMeshSceneNode* node = nullptr;
	lumora::collada::CSkinnedMesh* mesh = nullptr;
};

} // namespace skintest

#endif
