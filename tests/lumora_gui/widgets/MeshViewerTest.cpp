// The mesh viewer: its sunken frame, the viewport and world transform it sets, and the frame of
// the animation it draws for the device time.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lumora/gui/CGUIMeshViewer.h"
#include "lumora/scene/CMeshBuffer.h"
#include "lumora/video/IRenderTarget.h"
#include "lumora_gui/GUIRig.h"

using namespace lumora;
using namespace lumora::gui;
using Rect = core::rect<std::int32_t>;

namespace
{
// Frame f is a mesh of buffers whose primitive counts are 3 (f + 1) and 1000 + 3 (f + 1), so a
// draw shows which frame it came from.
class FramesMesh : public scene::IAnimatedMesh
{
public:
	FramesMesh(std::uint32_t frames, std::uint32_t buffers) : Frames(frames), Buffers(buffers) {}
	std::uint32_t getFrameCount() const override { return Frames; }
	boost::intrusive_ptr<scene::IMesh> getMesh(std::int32_t frame, std::int32_t detail, std::int32_t start,
											   std::int32_t end) override
	{
		// Each request is logged before a frame is built, so the test can check the exact
		// arguments and that one draw asks for one frame.
		Asked.push_back({frame, detail, start, end});
		// The frame is a separate mesh with no frames of its own that owns the new buffers. This
		// object's own Parts stays empty, so a viewer that read buffers from it directly, without
		// going through getMesh, would draw nothing.
		boost::intrusive_ptr<FramesMesh> one(new FramesMesh(0, Buffers));
		for (std::uint32_t i = 0; i < Buffers; ++i)
		{
			video::CPrimitiveStream primitives;
			// For frame 6 the first buffer gets 0 + 3 x 7 = 21 and the second 1000 + 21 = 1021,
			// the two counts the drawing test expects.
			primitives.IndexCount = 1000 * i + 3 * static_cast<std::uint32_t>(frame + 1);
			one->Parts.push_back(new scene::CMeshBuffer(nullptr, primitives));
		}
		return one;
	}
	std::int32_t getMeshType() const override { return 0; }
	boost::intrusive_ptr<scene::IMesh> clone() const override { return nullptr; }
	std::uint32_t getMeshBufferCount() const override { return static_cast<std::uint32_t>(Parts.size()); }
	boost::intrusive_ptr<scene::CMeshBuffer> getMeshBuffer(std::uint32_t index) const override
	{
		// An index past the end gives null instead of reading outside the vector.
		return index < Parts.size() ? Parts[index] : nullptr;
	}
	boost::intrusive_ptr<video::CMaterial> getMaterial(std::uint32_t) const override { return nullptr; }
	boost::intrusive_ptr<video::CMaterialVertexAttributeMap> getMaterialVertexAttributeMap(std::uint32_t) const override
	{
		return nullptr;
	}
	void setMaterial(std::uint32_t, const boost::intrusive_ptr<video::CMaterial>&,
					 const boost::intrusive_ptr<video::CMaterialVertexAttributeMap>&) override
	{
	}
	const core::aabbox3d<float>& getBoundingBox() const override { return Box; }
	void setBoundingBox(const core::aabbox3d<float>& box) override { Box = box; }

	struct SAsk
	{
		std::int32_t Frame, Detail, Start, End;
	};
	std::vector<SAsk> Asked;

private:
	std::uint32_t Frames, Buffers;
	std::vector<boost::intrusive_ptr<scene::CMeshBuffer>> Parts;
	core::aabbox3d<float> Box;
};

std::vector<std::uint32_t> drawnCounts(const GUIRig& rig)
{
	std::vector<std::uint32_t> counts;
	for (const RecordingDriver::SDrawCall& d : rig.Driver->Draws)
		counts.push_back(d.indexCount);
	return counts;
}
} // namespace

TEST(MeshViewer, ItDrawsItsFrameAndEachBufferOfTheTimesFrameInsideTheShrunkViewport)
{
	GUIRig rig;
	IGUIMeshViewer* viewer = rig.Env->addMeshViewer(Rect(10, 20, 110, 70), nullptr, -1, L"view");
	ASSERT_NE(viewer, nullptr);
	EXPECT_EQ(viewer->getType(), EGUIET_MESH_VIEWER);
	boost::intrusive_ptr<FramesMesh> mesh(new FramesMesh(7, 2));
	viewer->setMesh(mesh);
	video::IRenderTarget* target = rig.Driver->getCurrentRenderTarget();
	ASSERT_NE(target, nullptr);
	// A copy taken before drawing, so the check at the end compares with the old rectangle and not
	// with whatever the target holds by then.
	const Rect before = target->getViewport();

	// The last 19 ms show that a started step of 20 ms does not count: rounding 503.95 up to 504
	// would give frame 0 instead of 6.
	os::Timer::setTime(10000 + 3 * 20 + 19); // frame (10079 / 20) % 7 = 503 % 7 = 6
	rig.Recorder.clear();
	viewer->draw();
	const std::string shadow = rig.colour(EGDC_3D_SHADOW), light = rig.colour(EGDC_3D_HIGH_LIGHT);
	// Four strips one pixel thick, top and left in the shadow colour, right and bottom in the
	// highlight, make the sunken look. The whole list is compared, so their order counts and an
	// extra rectangle would fail the test.
	EXPECT_EQ(rig.Recorder.lines(), (std::vector<std::string>{
										"rect " + shadow + " 10 20 110 21 clip 10 20 110 70",
										"rect " + shadow + " 10 20 11 70 clip 10 20 110 70",
										"rect " + light + " 109 20 110 70 clip 10 20 110 70",
										"rect " + light + " 10 69 110 70 clip 10 20 110 70",
									}));
	ASSERT_EQ(mesh->Asked.size(), 1u);
	EXPECT_EQ(mesh->Asked[0].Frame, 6);
	EXPECT_EQ(mesh->Asked[0].Detail, 255);
	EXPECT_EQ(mesh->Asked[0].Start, -1);
	EXPECT_EQ(mesh->Asked[0].End, -1);
	// The counts are compared in drawing order, so the buffers must also come in the order of
	// their index.
	EXPECT_EQ(drawnCounts(rig), (std::vector<std::uint32_t>{21, 1021})) << "each buffer once";
	for (const RecordingDriver::SDrawCall& d : rig.Driver->Draws)
	{
		EXPECT_TRUE(d.world.isIdentity());
		EXPECT_EQ(d.technique, 0xFFu) << "no material";
	}
	EXPECT_EQ(target->getViewport(), before) << "the viewport is put back";
	// back() on an empty vector is undefined, so the test has to stop here when no transform was
	// set.
	ASSERT_FALSE(rig.Driver->Transforms.empty());
	EXPECT_EQ(rig.Driver->Transforms.back().state, video::ETS_WORLD);
}

TEST(MeshViewer, TheViewportIsTheRectangleShrunkByOneCutToTheClipAndNeverReversed)
{
	GUIRig rig;
	// The cast is needed because addMeshViewer returns the interface, while viewport() is called
	// on the concrete class.
	CGUIMeshViewer* wide = static_cast<CGUIMeshViewer*>(rig.Env->addMeshViewer(Rect(10, 20, 110, 70)));
	EXPECT_EQ(wide->viewport(), Rect(11, 21, 109, 69));
	// Shrinking 10 to 12 by one pixel on each side gives 11 to 11: zero width, with the right edge
	// not left of the left one.
	CGUIMeshViewer* narrow = static_cast<CGUIMeshViewer*>(rig.Env->addMeshViewer(Rect(10, 20, 12, 70)));
	EXPECT_EQ(narrow->viewport(), Rect(11, 21, 11, 69)) << "2 px wide: empty";
	// Shrinking gives (471, 301, 599, 399) first, then the 480 x 320 screen cuts the right and
	// bottom edges.
	CGUIMeshViewer* cut = static_cast<CGUIMeshViewer*>(rig.Env->addMeshViewer(Rect(470, 300, 600, 400)));
	EXPECT_EQ(cut->viewport(), Rect(471, 301, 480, 320)) << "cut to the screen";

	// A 2 px viewer draws its frame and, without a mesh, nothing else.
	rig.Recorder.clear();
	narrow->draw();
	EXPECT_EQ(rig.Recorder.lines().size(), 4u);
	EXPECT_TRUE(rig.Driver->Draws.empty());
}

TEST(MeshViewer, WithoutAParentEventsAreNotTaken)
{
	GUIRig rig;
	// Built directly with a null parent, so the test holds the reference from new itself and has
	// to give it back with drop() at the end.
	CGUIMeshViewer* orphan = new CGUIMeshViewer(rig.Env, nullptr, -1, Rect(0, 0, 10, 10));
	SEvent event{};
	event.EventType = EET_MOUSE_INPUT_EVENT;
	EXPECT_FALSE(orphan->onEvent(event));
	orphan->drop();
}
