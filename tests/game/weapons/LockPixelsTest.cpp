// The lock-on marker on Mesa's OpenGL ES 1.1: a black wall stands between the camera and a box
// carrying the marker; the marker shows through the wall in its health tint, while another model
// over the marker's file, behind the same wall, stays hidden.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "Core/Application.h"
#include "Game/Camera/CameraManager.h"
#include "Game/Characters/Character.h"
#include "Game/Weapon/Lock.h"
#include "fixtures/ContainerWriter.h"
#include "fixtures/DefaultEffectsWriter.h"
#include "fixtures/GLTestContext.h"
#include "game/support/PixelsStage.h"
#include "fixtures/KeptPicture.h"
#include "fixtures/TempDir.h"
#include "game/SamplePackFixture.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/CEmptySceneNode.h"
#include "lumora/scene/CSceneCollisionManager.h"
#include "lumora/video/EVertexAttribute.h"
#include "lumora_collada/gl/FixedGLColladaSupport.h"

namespace lockpixelstest
{
using pixelsstage::describe;
using pixelsstage::near;
using V = lumora::core::vector3df;
// The context, the device and the saved pictures share this size, so a projected screen position
// can be used directly to read a pixel.
constexpr int kWidth = 480, kHeight = 320;
constexpr const char* kWallFile = "wall.bdae";
constexpr const char* kBoxFile = "box.bdae";

// Gives an empty string when the file cannot be opened; the test checks for that before writing
// the copy.
std::string packFile(const char* name)
{
	std::ifstream in(std::string(samplePackDataDir()) + "/_packMac/" + name, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

//! A box from lo to hi, unlit in one colour, drawn from both sides, depth tested and opaque.
std::string boxContainer(const float (&lo)[3], const float (&hi)[3], std::uint8_t grey)
{
	namespace lv = lumora::video;
	// Corners 0 to 3 go round the bottom of the box and 4 to 7 round the top in the same order, so
	// corner k + 4 lies straight above corner k. The face table relies on this numbering.
	const float c[8][3] = {{lo[0], lo[1], lo[2]}, {hi[0], lo[1], lo[2]}, {hi[0], hi[1], lo[2]}, {lo[0], hi[1], lo[2]},
						   {lo[0], lo[1], hi[2]}, {hi[0], lo[1], hi[2]}, {hi[0], hi[1], hi[2]}, {lo[0], hi[1], hi[2]}};
	const int faces[6][4] = {{0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}, {4, 5, 6, 7}, {3, 2, 1, 0}};
	std::vector<float> positions;
	std::vector<std::uint32_t> indices;
	for (const auto& face : faces)
	{
		// Each face gets four vertices of its own, 24 in all. first is taken before they are
		// added: the second face starts at 12 / 3 = 4 and gives the triangles 4, 5, 6 and 4, 6, 7.
		const auto first = static_cast<std::uint32_t>(positions.size() / 3);
		for (int corner : face)
			positions.insert(positions.end(), c[corner], c[corner] + 3);
		indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
	}
	const auto vertices = static_cast<std::int32_t>(positions.size() / 3);
	std::string colours;
	for (std::int32_t v = 0; v < vertices; ++v)
		colours.append({static_cast<char>(grey), static_cast<char>(grey), static_cast<char>(grey), '\xFF'});
	ColladaWriter::SMesh mesh;
	// The last figure in each source counts single values, not vertices: 24 vertices make 72
	// floats and 96 colour bytes.
	mesh.Sources = {{lv::EVAVT_FLOAT, 3, ColladaWriter::floats(positions), vertices * 3},
					{lv::EVAVT_UBYTE, 4, colours, vertices * 4}};
	ColladaWriter::SPart part;
	part.Indices = indices;
	// This is the index of the last vertex and not a count, so 24 vertices give 23.
	part.LastVertex = static_cast<std::uint32_t>(vertices - 1);
	part.Streams[6] = 1;
	mesh.Parts = {part};
	for (int k = 0; k < 3; ++k)
	{
		mesh.Box[k] = lo[k];
		mesh.Box[3 + k] = hi[k];
	}
	ContainerWriter container;
	ColladaWriter collada(container);
	collada.setUpAxis(2);
	ColladaWriter::SEffect effect;
	effect.Id = "box-fx";
	// With culling off, the winding of the faces does not matter. The fixed and the programmable
	// technique share the name "Default".
	effect.FixedTechniques.push_back({"Default", {default_effects::fixedPass(default_effects::NO_CULLING, 0)}});
	effect.ProgrammableTechniques.push_back({"Default", {default_effects::programmablePass(default_effects::NO_CULLING)}});
	collada.addEffect(effect);
	collada.addMaterial({"box-material", 0, "", "", {}});
	collada.addGeometry("box-mesh", mesh);
	ColladaWriter::SNode node;
	node.Uid = node.Name = "box-node";
	// The "#" references must match the ids given to addGeometry and addVisualScene, or the scene
	// would refer to nothing.
	node.GeometryUrls = {"#box-mesh"};
	node.GeometryMaterials = {{"", "", 0}};
	collada.addVisualScene("scene", {node});
	collada.addSceneInstance("#scene");
	// The collada writer fills the container, so it has to finish before the container is built
	// into bytes.
	collada.finish();
	return container.build();
}

TEST(LockPixels, TheMarkerShowsThroughAWallInItsHealthTintWhileItsFilesOtherModelStaysHidden)
{
	GLTestContext context(kWidth, kHeight);
	ASSERT_TRUE(context.valid()) << "no EGL pbuffer context";
	TempDir dir;
	ASSERT_TRUE(default_effects::write(dir.path()));
	const std::string marker = packFile("sfx_lock.bdae");
	ASSERT_FALSE(marker.empty()) << "the pack holds the marker";
	ASSERT_TRUE(dir.write("sfx_lock.bdae", marker));
	// The wall 300 units ahead of the camera, the box 300 beyond it.
	ASSERT_TRUE(dir.write(kWallFile, boxContainer({-400.0f, -10.0f, -300.0f}, {400.0f, 10.0f, 300.0f}, 0)));
	ASSERT_TRUE(dir.write(kBoxFile, boxContainer({-60.0f, -60.0f, -60.0f}, {60.0f, 60.0f, 60.0f}, 160)));

	Application* app = nullptr;
	lumora::video::IVideoDriver* driver = nullptr;
	auto* scenes = pixelsstage::open<lumora::scene::CSceneManager>(dir, kWidth, kHeight, app, driver);
	ASSERT_NE(scenes, nullptr) << "the GL device starts";
	lumora::scene::ISceneNode* root = scenes->getRootSceneNode();

	// The camera looks along +y with z up, so the wall's wide x and z sides face it.
	auto* camera = new lumora::scene::CCameraSceneNode(-1, {0, -300, 0}, {0, 300, 0});
	camera->setUpVector({0, 0, 1});
	camera->setNearValue(10.0f);
	root->addChild(camera);
	scenes->setActiveCamera(camera);
	// The root keeps the camera alive after this drop, so the pointer stays usable for the
	// projections below.
	camera->drop();
	camera->updateAbsolutePosition(false);

	// The wall stands halfway between the camera at y = -300 and these points at y = 300. The
	// sight lines cross it at x = -50 and 50, well within its reach of 400 to each side.
	const V boxAt(-100.0f, 300.0f, 0.0f), otherAt(100.0f, 300.0f, 0.0f);
	std::vector<lumora::collada::CRootSceneNode*> models;
	// The order fixes the indices used below: 0 is the wall, which stays at the origin, 1 the box
	// and 2 the second model of the marker.
	for (const char* file : {kWallFile, kBoxFile, "sfx_lock.bdae"})
	{
		lumora::collada::CRootSceneNode* model = lumora::collada::CColladaDatabase::constructScene(driver, file, nullptr);
		ASSERT_NE(model, nullptr) << file;
		root->addChild(model);
		models.push_back(model);
	}
	models[1]->setPosition(boxAt);
	// The marker's file again, over the renderer the marker's own pass was copied from.
	models[2]->setPosition(otherAt);

	lumora::os::Timer::setTime(5000);
	// Held so that it goes before the driver its material was made by.
	std::optional<Lock> lock(std::in_place, Lock::kModelFile);
	ASSERT_NE(lock->getMarkerNode(), nullptr);
	Character character;
	character.setCategory(1);
	auto* bone = new lumora::scene::CEmptySceneNode();
	// The marker is looked for at its target's root bone, so the bone is put at the centre of the
	// box.
	bone->setPosition(boxAt);
	root->addChild(bone);
	character.animation.rootBone = bone;

	lumora::scene::CSceneCollisionManager* collisions = scenes->getSceneCollisionManager();
	ASSERT_NE(collisions, nullptr);
	// Reads whatever the context holds at the time of the call, so it is of use only after the
	// frame has been drawn.
	const auto pixelAt = [&](const V& p) {
		const auto at = collisions->getScreenCoordinatesFrom3DPosition(p, camera);
		return context.pixel(at.X, at.Y);
	};
	const struct
	{
		int health;
		int red, green;
		const char* picture;
	} cases[] = {{100, 0, 255, "lock-full.png"}, {50, 127, 128, "lock-half.png"}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.health);
		character.health = c.health;
		// The same character is set again after its health changed, and the tint must follow the
		// new value.
		lock->setTarget(&character);
		// The positions were set relative to the parent, so the absolute ones are brought up to
		// date before anything is drawn.
		for (lumora::collada::CRootSceneNode* model : models)
			model->updateAbsolutePosition(true);
		bone->updateAbsolutePosition(true);
		driver->beginScene();
		// White differs from both the black wall and the tints, so a spot that nothing covered
		// cannot pass for the wall.
		driver->setClearColor(lumora::video::SColor(255, 255, 255, 255));
		driver->clearBuffers(lumora::video::ECB_COLOR | lumora::video::ECB_DEPTH);
		scenes->drawAll();
		driver->endScene();
		// The picture is kept before the pixel checks, so a failing run leaves one to look at.
		keepFrameAsPng(context.read(), kWidth, kHeight, KESTRANE_TEST_OUTPUT_DIR, c.picture);
		const auto onMarker = pixelAt(boxAt);
		// The marker adds its colour to what is behind it, and the wall there is black, so the
		// pixel is the tint itself: 0 + 127 red and 0 + 128 green at half health. Each channel may
		// be off by 3.
		EXPECT_TRUE(near(onMarker, c.red, c.green, 0, 3)) << describe(onMarker);
		const auto onOther = pixelAt(otherAt);
		EXPECT_TRUE(near(onOther, 0, 0, 0, 3)) << "the wall hides it: " << describe(onOther);
		// A point 60 units higher must stay black, which shows that the tint is confined to the
		// marker and does not spread over the wall.
		const auto besideMarker = pixelAt(boxAt + V(0.0f, 0.0f, 60.0f));
		EXPECT_TRUE(near(besideMarker, 0, 0, 0, 3)) << "the wall, above the marker: " << describe(besideMarker);
	}

	// The order matters from here on: the lock releases its target and is destroyed while the
	// driver still exists, then the bone and the models leave the scene, and the application goes
	// last.
	lock->setTarget(nullptr);
	lock.reset();
	character.animation.rootBone = nullptr;
	bone->remove();
	bone->drop();
	for (lumora::collada::CRootSceneNode* model : models)
	{
		model->remove();
		model->drop();
	}
	delete app;
	// The application was deleted directly, so the stored instance pointer has to be cleared as
	// well. The camera manager is still there after it and must not keep a camera from the
	// destroyed scene.
	Application::ForgetInstance();
	CameraManager::getInstance()->camera = nullptr;
}
} // namespace lockpixelstest
