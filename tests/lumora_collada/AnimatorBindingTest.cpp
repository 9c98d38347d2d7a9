/*
 * Checks how an animator ties its channels to the things they move: scene nodes found by UID,
 * morph weights, particle parameters and material parameters. The fixture writes a container whose
 * bone targets come first and whose extra targets follow; tests open it in a Scene, bind, unbind
 * or redirect, and read the targets back by index. Those indices depend on the order in which the
 * animations are written, so a new one placed in front shifts the expectations. Tests that need
 * morph meshes or materials write a container of their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "fixtures/LogCapture.h"
#include "fixtures/RecordingDriver.h"
#include "lumora/collada/CMorphingMesh.h"
#include "lumora/collada/IParticleParameterTable.h"
#include "lumora/core/ParameterKey.h"
#include "lumora/scene/CEmptySceneNode.h"
#include "lumora_collada/AnimationTestSupport.h"
#include "lumora_collada/AnimatorTestSupport.h"
#include "lumora_video/materials/MaterialFixtures.h"
#include "lumora/collada/CColladaAnimationTrackMaterial.h"
#include "lumora/collada/CColladaFactory.h"
#include "lumora/collada/CColladaSceneNodeAnimator.h"
#include "lumora/video/CMaterialRendererManager.h"

namespace animatorbindingtest
{
using animatortest::Scene;
using animatortest::Skeleton;
using lumora::collada::SChannel;

//! A particle system node of the tests' own: a parameter table by name key.
class ParticleNode : public lumora::scene::CEmptySceneNode, public lumora::collada::IParticleParameterTable
{
public:
	const char* getUID() const override { return "smoke"; }
	// For a key not yet held, operator[] adds a null entry, so even a failed lookup leaves a trace
	// that a test can find.
	void* findOrAddParameter(std::uint32_t key) override { return Parameters[key]; }
	std::map<std::uint32_t, void*> Parameters;
};

// Makes an animation with a single channel; sub picks an element inside the target, such as the
// index of a morph weight.
SAnimationLayout extra(std::int32_t type, const char* target, std::uint32_t sub = 0)
{
	SAnimationLayout layout = animationtest::animationOf(type);
	layout.Target = target;
	layout.Channels[0].SubTarget = sub;
	return layout;
}

//! The morph "mesh" over "base" with three targets, and "short" with one.
void morphRecords(ColladaWriter& c)
{
	ColladaWriter::SMesh triangle;
	triangle.Sources.push_back({lumora::video::EVAVT_FLOAT, 3, ColladaWriter::floats({0, 0, 0, 1, 0, 0, 0, 1, 0}), 9});
	ColladaWriter::SPart part;
	part.Indices = {0, 1, 2};
	part.LastVertex = 2;
	triangle.Parts = {part};
	for (const char* id : {"base", "t1", "t2", "t3"})
		c.addGeometry(id, triangle);
	// The weights stand in target order, so 0.3 belongs to the third target, the one that weight
	// index 2 addresses.
	c.addMorph({"mesh", "#base", {1, 2, 3}, {0.1f, 0.2f, 0.3f}});
	c.addMorph({"short", "#base", {1}, {0.5f}});
}

// True only for exactly one entry: a missing animator and one bound twice both fail.
bool holds(const lumora::scene::ISceneNode* node, const lumora::scene::ISceneNodeAnimator* animator)
{
	const auto& list = node->getBindedAnimators();
	return std::count(list.begin(), list.end(), animator) == 1;
}

struct AnimatorBinding : ::testing::Test
{
	AnimatorBinding() : device(new animatortest::StreamingDevice(dir))
	{
		Skeleton skeleton;
		// Targets 3 to 7 after the bones: an angle, a second position form, a morph weight and
		// two particle parameters.
		skeleton.Extra = {extra(8, "spine"), extra(2, "hips"), extra(14, "mesh", 2), extra(28, "smoke"), extra(29, "smoke")};
		// A fatal assertion cannot be used in a constructor, so a failed write is recorded and the
		// test still runs.
		EXPECT_TRUE(dir.write("walk.bdae", skeleton.build("walk.bdae")));
	}
	~AnimatorBinding() override { device->drop(); }
	static void* target(const Scene& scene, int i) { return scene.Animator->getBinding(i).Target; }

	TempDir dir;
	animatortest::StreamingDevice* device;
};

TEST_F(AnimatorBinding, NodesAreFoundByUidUnderTheBoundNode)
{
	Scene scene(*device, "walk.bdae");
	// Three bones, at 0 to 2, and the five extra targets, at 3 to 7.
	ASSERT_EQ(scene.Animator->getTargetCount(), 8);
	EXPECT_EQ(target(scene, 0), scene.bone("hips"));
	EXPECT_EQ(target(scene, 3), scene.bone("spine")) << "angle channels animate their node";
	EXPECT_EQ(target(scene, 5), nullptr) << "no morphing mesh";
	EXPECT_TRUE(holds(scene.bone("spine"), scene.Animator));
	scene.Animator->onBind(scene.Root);
	EXPECT_TRUE(holds(scene.bone("spine"), scene.Animator)) << "a node bound twice binds once";

	// A second scene of the same container has nodes with the same UIDs, so each target shows by
	// its address which root it was resolved under.
	Scene other(*device, "walk.bdae");
	scene.Animator->onBind(other.Root);
	EXPECT_EQ(target(scene, 0), other.bone("hips")) << "a second node re-resolves every target";
	EXPECT_TRUE(holds(scene.bone("hips"), scene.Animator)) << "the first node's bones keep the animator";
	// Binding to another root left this entry in place; it goes by explicit removal.
	scene.bone("hips")->removeBindedAnimator(scene.Animator);
	EXPECT_FALSE(holds(scene.bone("hips"), scene.Animator));
}

TEST_F(AnimatorBinding, ReservedBindingsLeaveTheNodesUnboundAndTheBindUsesTheirRoom)
{
	Scene scene(*device, "walk.bdae");
	Scene other(*device, "walk.bdae");
	// A reference to the node's own list, so the later size, capacity and address checks see its
	// current state.
	const auto& spine = other.bone("spine")->getBindedAnimators();
	const std::size_t held = spine.size(); // its own scene's animator
	scene.Animator->reserveBindings(other.Root);
	EXPECT_EQ(spine.size(), held) << "room only: nothing bound";
	ASSERT_GE(spine.capacity(), held + 1);
	EXPECT_EQ(target(scene, 3), scene.bone("spine")) << "the animator keeps its own targets";
	// If binding had to grow the list, its storage would move; an unchanged address shows that the
	// reserved room was used.
	const void* room = spine.data();
	scene.Animator->onBind(other.Root);
	EXPECT_TRUE(holds(other.bone("spine"), scene.Animator));
	EXPECT_EQ(spine.data(), room) << "bound in the reserved room";
	scene.Animator->reserveBindings(nullptr); // no root: nothing
}

TEST_F(AnimatorBinding, AMorphWeightChannelBindsTheWeightOfItsTarget)
{
	Skeleton skeleton;
	skeleton.Extra = {extra(14, "mesh", 2), extra(14, "short", 1)};
	skeleton.MoreRecords = morphRecords;
	ASSERT_TRUE(dir.write("face.bdae", skeleton.build("face.bdae")));
	Scene scene(*device, "face.bdae");
	ASSERT_NE(scene.Animator, nullptr);
	RecordingDriver driver;
	// The controllers are built after the scene, so the weight channels can find their meshes only
	// through the forceBind below. The pointers also keep both meshes alive for the whole test.
	const boost::intrusive_ptr<lumora::collada::IMesh> built = scene.Database.constructController(&driver, "mesh", scene.Root);
	const boost::intrusive_ptr<lumora::collada::IMesh> small = scene.Database.constructController(&driver, "short", scene.Root);
	auto* morph = dynamic_cast<lumora::collada::CMorphingMesh*>(built.get());
	ASSERT_NE(morph, nullptr);
	ASSERT_EQ(morph->getTargets().size(), 4u);
	// Starts after the controllers are built, so a line naming "short" comes from the binding.
	LogCapture log;
	scene.Animator->forceBind();
	// Entry 0 is the base: weight index 2 is the third target's.
	EXPECT_EQ(target(scene, 3), &morph->getTargets()[3].Weight);
	EXPECT_FLOAT_EQ(*static_cast<float*>(target(scene, 3)), 0.3f);
	// Weight index 1 would be entry 2, but this mesh has only the base at 0 and one target at 1.
	EXPECT_EQ(target(scene, 4), nullptr) << "a mesh with one target has no weight index 1";
	EXPECT_TRUE(log.contains("short"));

	// The test still holds the mesh, so the null target comes from the root no longer listing it
	// and not from its destruction.
	scene.Root->removeMorphingMesh(morph);
	scene.Animator->forceBind();
	EXPECT_EQ(target(scene, 3), nullptr) << "no morphing mesh of that id";
}

TEST_F(AnimatorBinding, CompatibleTargetsFollowTheChannelTable)
{
	// These channels serve only as questions to the animator and are never bound. They lie in the
	// memory of this object's container, which must outlive the references taken below.
	const animationtest::LoadedAnimations probes(
		{extra(5, "spine"), extra(14, "mesh", 1), extra(14, "mesh", 2), extra(3, "hips"), extra(10, "spine")});
	auto channel = [&](int i) -> const SChannel& { return *lumora::res::File::record(probes.animation(i)->Channels); };
	Scene scene(*device, "walk.bdae");
	lumora::collada::CSceneNodeAnimator& animator = *scene.Animator;
	// Only the address matters: it marks which binding was redirected.
	int slot = 0;
	EXPECT_TRUE(animator.setCompatibleTarget(channel(0), &slot)) << "rotation 5 fits the angle target 8";
	EXPECT_EQ(target(scene, 3), &slot);
	// This probe asks for weight index 1, while the target in the container has index 2, as the
	// next probe does.
	EXPECT_FALSE(animator.hasCompatibleTarget(channel(1))) << "a morph weight fits only its own index";
	EXPECT_TRUE(animator.setCompatibleTarget(channel(2), &slot));
	EXPECT_EQ(target(scene, 5), &slot);
	// Targets 0 and 4 both animate the position of "hips", so either could match; the lower index
	// wins.
	EXPECT_TRUE(animator.setCompatibleTarget(channel(3), &slot));
	EXPECT_EQ(target(scene, 0), &slot) << "the first compatible target of the UID";
	EXPECT_EQ(target(scene, 4), scene.bone("hips")) << "the second keeps its node";
	EXPECT_FALSE(animator.hasCompatibleTarget(channel(4))) << "a scale fits neither the position nor the rotation of the node";
	// Selects by UID alone, with no channel to compare.
	animator.setTarget("head", &slot);
	EXPECT_EQ(target(scene, 2), &slot);
}

TEST_F(AnimatorBinding, UnbindingClearsEveryTargetAndLeavesTheNodes)
{
	Scene scene(*device, "walk.bdae");
	lumora::collada::CSceneNodeAnimator& animator = *scene.Animator;
	// Targets keep their slots and lose only what they point to, so the count stays at 8. The
	// animator also leaves the lists of the nodes it was bound to.
	animator.forceUnbindAll();
	EXPECT_EQ(animator.getTargetCount(), 8);
	for (int i = 0; i < 8; ++i)
		EXPECT_EQ(target(scene, i), nullptr) << i;
	EXPECT_EQ(animator.getBoundNode(), nullptr);
	EXPECT_FALSE(holds(scene.bone("hips"), &animator));
}

TEST_F(AnimatorBinding, ANodeThatGoesUnbindsItsTargets)
{
	Scene scene(*device, "walk.bdae");
	lumora::scene::ISceneNode* head = scene.bone("head");
	ASSERT_EQ(target(scene, 2), head);
	// Taking the node out of the tree is enough to clear the target; nothing is called on the
	// animator.
	head->getParent()->removeChild(head);
	EXPECT_EQ(target(scene, 2), nullptr);
	// Playing on must pass over the empty target and still move the other bones, which stand at
	// 1.0 at 100 ms.
	scene.Animator->animateNode(scene.Root, 0);
	scene.Animator->animateNode(scene.Root, 100);
	EXPECT_FLOAT_EQ(scene.boneX("spine"), 1.0f);
}

TEST_F(AnimatorBinding, ParticleChannelsReachTheParameterTable)
{
	Scene scene(*device, "walk.bdae");
	auto* smoke = new ParticleNode();
	float birthRate = 0;
	// Only this name gets a value, so the two particle channels cover a known and an unknown
	// parameter.
	smoke->Parameters[lumora::core::getParameterKey("BirthRate")] = &birthRate;
	scene.Root->addChild(smoke);
	// The scene now holds the node, so the test gives up its own reference and may use the pointer
	// as long as the scene lives.
	smoke->drop();
	// The node was absent when the scene was first bound, so the targets have to be resolved
	// again.
	scene.Animator->forceUnbindAll();
	scene.Animator->onBind(scene.Root);
	EXPECT_EQ(target(scene, 6), &birthRate);
	EXPECT_EQ(target(scene, 7), nullptr);
	// The count has to come first: operator[] in the next check would itself create the null entry
	// it looks for.
	ASSERT_TRUE(smoke->Parameters.count(lumora::core::getParameterKey("TargetSize")));
	EXPECT_EQ(smoke->Parameters[lumora::core::getParameterKey("TargetSize")], nullptr) << "an unknown name gets a null entry";
}

TEST_F(AnimatorBinding, TheDefaultEventsCallbackLogsTwoInformationLines)
{
	LogCapture log(lumora::ELL_INFORMATION);
	lumora::collada::ISceneNodeAnimator::FxEchoNotHandledEvents({0.0f, "footstep"}, nullptr);
	ASSERT_EQ(log.lines().size(), 2u);
	EXPECT_EQ(log.lines()[0].level, lumora::ELL_INFORMATION);
	EXPECT_EQ(log.lines()[1].text, "footstep");
	const char* const* names = lumora::collada::ISceneNodeAnimator::getStringsInternal(nullptr);
	EXPECT_STREQ(names[1], "Step");
	// A null pointer ends the list, after the names at 0 to 2.
	EXPECT_EQ(names[3], nullptr);
}

//! Builds every material over one renderer whose shader has a "tint" parameter.
struct TintFactory : lumora::collada::CColladaFactory
{
	boost::intrusive_ptr<lumora::video::CMaterialRenderer> createMaterialRenderer(
		const lumora::collada::CColladaDatabase&, lumora::video::IVideoDriver*, const lumora::collada::SEffect*,
		const char*, const char*, lumora::collada::CRootSceneNode*) override
	{
		// The effect and the other arguments are ignored, so every material shares the renderer
		// that the test stored beforehand.
		return Renderer;
	}
	boost::intrusive_ptr<lumora::video::CMaterialRenderer> Renderer;
};

TEST_F(AnimatorBinding, AMaterialParameterChannelGetsTheRenderersIdOfItsName)
{
	using lumora::collada::animation_track::CMaterialApplicatorInfo;
	Skeleton skeleton;
	// Three outcomes in order: a parameter the renderer has, one it lacks, and a material that
	// does not exist.
	SAnimationLayout tint = extra(62, "paint");
	tint.Channels[0].SubTargetName = "tint";
	SAnimationLayout missing = extra(62, "paint");
	missing.Channels[0].SubTargetName = "gloss";
	SAnimationLayout nowhere = extra(62, "nowhere");
	nowhere.Channels[0].SubTargetName = "tint";
	for (SAnimationLayout* colour : {&tint, &missing, &nowhere})
		colour->Channels[0].Components = 4; // four floats: a colour track
	skeleton.Extra = {tint, missing, nowhere};
	skeleton.MoreRecords = [](ColladaWriter& c) {
		c.addEffect({"fx", {}});
		c.addMaterial({"paint", 0, "", "", {}});
	};
	ASSERT_TRUE(dir.write("paint.bdae", skeleton.build("paint.bdae")));

	lumora::video::IVideoDriver* driver = device->getVideoDriver();
	lumora::video::CMaterialRendererManager& renderers = *driver->getMaterialRendererManager();
	const boost::intrusive_ptr<const lumora::video::IShader> shader(
		new TestShader(driver, 1, "s", {{"tint", lumora::video::ESPT_CONSTANT, lumora::video::ESPVT_COLORF}}));
	// The calls nest: the pass goes inside the technique and the technique inside the renderer.
	// Closing the renderer yields the id by which it is fetched.
	renderers.beginMaterialRenderer("tinted", true);
	renderers.beginTechnique("only", true);
	renderers.addRenderPass(shader, {});
	renderers.endTechnique(true, 0);
	TintFactory factory;
	factory.Renderer = renderers.getMaterialRenderer(renderers.endMaterialRenderer());
	ASSERT_TRUE(factory.Renderer);

	lumora::collada::CColladaDatabase database("paint.bdae", &factory);
	lumora::collada::CRootSceneNode* root = database.constructScene(driver, true);
	ASSERT_NE(root, nullptr);
	auto* animator = dynamic_cast<lumora::collada::CSceneNodeAnimator*>(root->getAnimators().front());
	ASSERT_NE(animator, nullptr);
	// Held in a pointer so that the binding's target can be compared with this very material.
	const boost::intrusive_ptr<lumora::video::CMaterial> paint = root->getMaterial("paint", driver);
	ASSERT_TRUE(paint);
	animator->forceBind();

	// Finds the first material channel by its type instead of relying on the number of bones. The
	// three extras follow one another, so first, first + 1 and first + 2 are tint, gloss and the
	// missing material.
	int first = 0;
	while (first < animator->getTargetCount() && animator->getAnimationTrack(first)->ChannelType != 62)
		++first;
	ASSERT_EQ(animator->getTargetCount(), first + 3);
	EXPECT_EQ(animator->getBinding(first).Target, paint.get());
	const auto* found = dynamic_cast<const CMaterialApplicatorInfo*>(animator->getBinding(first).Info);
	ASSERT_NE(found, nullptr);
	EXPECT_STREQ(found->ParameterName, "tint");
	EXPECT_EQ(found->ParameterID, factory.Renderer->getParameterID("tint", 0));
	EXPECT_NE(found->ParameterID, CMaterialApplicatorInfo::kNoParameter);
	// An unknown parameter name still gets its info object; only the id in it says that there is
	// nothing to set.
	const auto* absent = dynamic_cast<const CMaterialApplicatorInfo*>(animator->getBinding(first + 1).Info);
	ASSERT_NE(absent, nullptr);
	EXPECT_EQ(absent->ParameterID, CMaterialApplicatorInfo::kNoParameter) << "the renderer has no \"gloss\"";
	EXPECT_EQ(animator->getBinding(first + 2).Target, nullptr) << "no material of that id";
	// The root came back as a plain pointer, so the test has to give up its reference itself.
	root->drop();
}

} // namespace animatorbindingtest
