#ifndef KESTRANE_TESTS_LUMORA_SCENE_SHADOWS_SHADOWTESTSUPPORT_H
#define KESTRANE_TESTS_LUMORA_SCENE_SHADOWS_SHADOWTESTSUPPORT_H

#include <cstdint>
#include <vector>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "fixtures/RecordingDriver.h"
#include "fixtures/ShadowMeshFixture.h"
#include "lumora/core/vector3d.h"
#include "lumora/scene/CMesh.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/CShadowVolumeSceneNode.h"
#include "lumora/video/CLight.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/EPrimitiveType.h"

namespace shadowtest
{

using shadow_meshes::cubeMesh;
using shadow_meshes::makeMesh;
using shadow_meshes::Positions;

//! While alive, the material renderer manager's effect-file reader answers "ShadowVolume" with
//! a renderer of the five shadow techniques (in the order "DepthPassFirstPass",
//! "DepthPassSecondPass", "DepthFailFirstPass", "DepthFailSecondPass", "DrawShadowZone") over
//! null shaders, and counts the calls; the previous reader comes back after.
struct ShadowEffectReader
{
	ShadowEffectReader();
	~ShadowEffectReader();
	lumora::video::CMaterialRendererManager::EffectFileReader Previous;
	static inline int Calls = 0;
};

//! A recording driver with 8 light slots and 8 stencil bits reporting a stencil buffer, a
//! scene manager, an empty parent node at the origin under the root, and the reader above.
struct ShadowScene
{
	ShadowScene();
	~ShadowScene();

	//! A shadow node over the mesh, child of the parent.
	lumora::scene::CShadowVolumeSceneNode* addShadow(const boost::intrusive_ptr<lumora::scene::IMesh>& mesh,
													 std::uint32_t type, float infinity = 100.0f);
	//! A light in the driver's next dynamic slot.
	boost::intrusive_ptr<lumora::video::CLight> addLight(lumora::video::E_LIGHT_TYPE type,
														  const lumora::core::vector3d<float>& position,
														  float radius = 1000.0f, bool castShadows = true);

	ShadowEffectReader reader;
	RecordingDriver* driver;
	lumora::scene::CSceneManager* manager;
	lumora::scene::ISceneNode* parent;
};

//! The volume's triangles as index triples.
std::vector<std::array<std::uint32_t, 3>> triangles(const lumora::scene::SShadowVolume& volume);

} // namespace shadowtest

#endif
