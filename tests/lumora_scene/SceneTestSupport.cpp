/*
 * Supplies the scene doubles that tests build on: nodes and animators write what happens to them
 * into a journal, and a fixture joins a recording driver to a scene manager. A node offers itself
 * during registration, and its later render logs the call, notes the neighbouring entries and
 * issues one draw. Journal pointers are borrowed, so the journal has to outlive the nodes and
 * animators that write to it.
 */
#include "lumora_scene/SceneTestSupport.h"

#include "lumora/scene/NameCompare.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/CNullShader.h"

namespace scenetest
{
using namespace lumora;

namespace
{
std::string nameOf(scene::ISceneNode* node)
{
	if (node == nullptr)
		return "-";
	return node->getName();
}
} // namespace

TestNode::TestNode(Journal* journal, std::string name, scene::E_SCENE_NODE_RENDER_PASS pass,
				   boost::intrusive_ptr<video::CMaterial> material)
	: Log(journal), Label(name), Pass(pass), Material(std::move(material))
{
	// Label was copied from name, not moved, because name is still read here.
	setName(name.c_str());
}

bool TestNode::onRegisterSceneNode()
{
	if (SceneManager != nullptr)
		SceneManager->registerNodeForRendering(this, Material, RenderData, Pass, nullptr, Layer);
	return true;
}

void TestNode::render(void* renderData)
{
	++Renders;
	if (Log != nullptr)
		Log->push_back("render " + Label);
	// Counting and logging come first, so a render without a manager still raises Renders but adds
	// nothing to SeenCurrent and SeenNext.
	if (SceneManager == nullptr)
		return;
	SeenCurrent.push_back(nameOf(SceneManager->getCurrentRenderedNode()));
	SeenNext.push_back(nameOf(SceneManager->getNextRenderedNode()));
	video::IVideoDriver* driver = SceneManager->getVideoDriver();
	if (driver == nullptr)
		return;
	driver->setTransform(video::ETS_WORLD, getAbsoluteTransformation());
	driver->setMaterial(Material, Material ? Material->getTechnique() : 0, nullptr);
	driver->draw(nullptr, video::CPrimitiveStream(nullptr, 0, static_cast<std::uint32_t>(VertexCount), 0,
												  static_cast<std::uint32_t>(VertexCount), video::EIT_NONE,
												  video::EPT_TRIANGLES),
				 nullptr, nullptr);
}

scene::ISceneNode* TestNode::clone()
{
	// RenderData, Layer, VertexCount and the recorded renders are not carried over; the copy
	// starts with their defaults.
	TestNode* copy = new TestNode(Log, Label, Pass, Material);
	copy->cloneMembers(this);
	copy->Uid = Uid;
	copy->Type = Type;
	copy->Box = Box;
	return copy;
}

void CountingAnimator::animateNode(scene::ISceneNode* node, std::uint32_t timeMs)
{
	++Animations;
	LastTime = timeMs;
	if (Log != nullptr)
		Log->push_back("animate " + Label + " " + std::to_string(timeMs));
	if (QueueNodeIn != nullptr)
		QueueNodeIn->addToDeletionQueue(node);
}

void CountingAnimator::updateTime(std::uint32_t timeMs)
{
	LastTime = timeMs;
	if (Log != nullptr)
		Log->push_back("time " + Label + " " + std::to_string(timeMs));
}

int CountingController::setClip(const char* name)
{
	const int index = getClipIndex(name);
	// An unknown name keeps the earlier choice: after "run" selects 1, a failed lookup returns -1
	// and SelectedIndex stays 1.
	if (index >= 0)
		SelectedIndex = index;
	return index;
}

int CountingController::getClipIndex(const char* name) const
{
	if (scene::namesEqualIgnoringCase(name, "walk"))
		return 0;
	if (scene::namesEqualIgnoringCase(name, "run"))
		return 1;
	return -1;
}

boost::intrusive_ptr<video::CMaterial> MaterialMaker::make(const char* name, unsigned short shaderId, bool transparent)
{
	video::CMaterialRendererManager& manager = *Driver->getMaterialRendererManager();
	boost::intrusive_ptr<const video::IShader> shader = new video::CNullShader(shaderId, name, Driver);
	video::detail::renderpass::SRenderState state;
	state.BlendEnable = transparent ? 1 : 0;
	// The running number keeps renderer names distinct when two materials share a name: "test
	// renderer 1 solid", then "test renderer 2 solid".
	const std::string rendererName = std::string("test renderer ") + std::to_string(++Made) + " " + name;
	manager.beginMaterialRenderer(rendererName.c_str(), true);
	manager.beginTechnique("t", true);
	manager.addRenderPass(shader, state);
	manager.endTechnique(true, 0);
	return video::CMaterial::allocate(manager.getMaterialRenderer(manager.endMaterialRenderer()), name);
}

SceneFixture::SceneFixture(unsigned short dynamicLights)
	: driver(new RecordingDriver({480, 320}, video::EDT_NULL, dynamicLights)),
	  manager(new InspectableSceneManager(driver, nullptr, nullptr, nullptr, nullptr)), materials(driver)
{
	// The registration counters are shared by every manager: an empty frame publishes and resets
	// what earlier tests left in them.
	manager->drawAll();
}

SceneFixture::~SceneFixture()
{
	// The manager goes before the driver it was built on. The journal is a member, so it still
	// exists while nodes are released here.
	manager->drop();
	driver->drop();
}

TestNode* SceneFixture::add(std::string name, scene::E_SCENE_NODE_RENDER_PASS pass,
							boost::intrusive_ptr<video::CMaterial> material, scene::ISceneNode* parent)
{
	TestNode* node = new TestNode(&journal, std::move(name), pass, std::move(material));
	(parent != nullptr ? parent : manager->getRootSceneNode())->addChild(node);
	// Dropping must follow addChild, or the node would die before the parent held it. The returned
	// pointer is borrowed and lasts as long as the tree keeps the node.
	node->drop();
	return node;
}

} // namespace scenetest
