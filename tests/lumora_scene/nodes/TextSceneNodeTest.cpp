/*
 * Checks that a text scene node projects its position to the screen and hands its text and colour
 * to a font. A recording font stands in for a real one, so drawing the scene leaves a list of
 * calls to compare instead of pixels. The fixture sets up an active camera on the z axis and
 * shares one font between the test and its nodes. Both sides hold a reference to that font, so its
 * lifetime depends on the counts being kept in balance.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lumora/gui/IGUIFont.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/scene/CSceneCollisionManager.h"
#include "lumora/scene/CTextSceneNode.h"
#include "lumora_scene/SceneTestSupport.h"

namespace textscenenodetest
{
using lumora::core::rect;
using lumora::core::vector3d;
using lumora::scene::CTextSceneNode;
using lumora::video::SColor;

//! A font that only records what it is asked to draw.
class RecordingFont : public lumora::gui::IGUIFont
{
public:
	// One recorded call. The text is copied, so an entry stays as it was when the node's text
	// changes later, and of the clip rectangle just its presence is kept.
	struct SDraw
	{
		std::wstring text;
		rect<std::int32_t> position;
		std::uint32_t color;
		bool hcenter, vcenter, clipped;
	};

	// The wide-character overload is the one that records. A node that called another overload
	// would leave Draws empty and fail the size checks. The text must not be null, since it is
	// copied into a string.
	void draw(const wchar_t* text, const rect<std::int32_t>& position, SColor color, bool hcenter, bool vcenter,
			  const rect<std::int32_t>* clip) override
	{
		Draws.push_back({text, position, color.color, hcenter, vcenter, clip != nullptr});
	}
	void draw(const char*, const rect<std::int32_t>&, SColor, bool, bool, const rect<std::int32_t>*) override {}
	void drawInTexture(const wchar_t*, const boost::intrusive_ptr<lumora::video::ITexture>&, rect<std::int32_t>, SColor,
					   bool, bool) override
	{
	}
	void drawInTexture(const char*, const boost::intrusive_ptr<lumora::video::ITexture>&, rect<std::int32_t>, SColor,
					   bool, bool) override
	{
	}
	// Every text measures 0 x 0 here, so expected positions don't depend on the length of the
	// text.
	lumora::core::dimension2d<std::int32_t> getDimension(const wchar_t*) const override { return {0, 0}; }
	lumora::core::dimension2d<std::int32_t> getDimension(const char*) const override { return {0, 0}; }
	std::int32_t getCharacterFromPos(const wchar_t*, std::int32_t) const override { return -1; }
	void setKerningWidth(std::int32_t) override {}
	void setKerningHeight(std::int32_t) override {}
	void setBorder(std::uint32_t, SColor) override {}
	std::int32_t getKerningWidth(const wchar_t*, const wchar_t*) const override { return 0; }
	std::int32_t getKerningHeight() const override { return 0; }
	void setTracking(std::int32_t) override {}
	std::int32_t getTracking() const override { return 0; }

	// Calls in order of drawing. Nothing clears the list, so a second drawAll appends to the first
	// one's entry.
	std::vector<SDraw> Draws;
};

struct TextNode : ::testing::Test
{
	TextNode()
	{
		// Looking down +z from the origin: a point on the axis lands in the middle of 480 x 320.
		auto* camera = new lumora::scene::CCameraSceneNode(-1, vector3d<float>(0, 0, 0), vector3d<float>(0, 0, 100));
		scene.manager->getRootSceneNode()->addChild(camera);
		camera->drop();
		// The node is projected through the active camera, so this has to happen before a test
		// draws.
		scene.manager->setActiveCamera(camera);
	}
	// Gives up the fixture's own reference. The scene member is destroyed after this body, and
	// nodes in it still hold theirs, so the font lives until they are gone.
	~TextNode() override { font->drop(); }

	// Puts a node with the text "Hello" under the root, which then holds the only reference to it.
	// The font may be null.
	CTextSceneNode* add(const vector3d<float>& position, lumora::gui::IGUIFont* withFont)
	{
		auto* node = new CTextSceneNode(-1, withFont, scene.manager->getSceneCollisionManager(), position, L"Hello",
										SColor(0xFF102030u));
		scene.manager->getRootSceneNode()->addChild(node);
		node->drop();
		return node;
	}

	scenetest::SceneFixture scene;
	RecordingFont* font = new RecordingFont;
};

TEST_F(TextNode, DrawsAtTheProjectedPointCentredWithItsTextAndColour)
{
	CTextSceneNode* node = add(vector3d<float>(0, 0, 50), font);
	EXPECT_EQ(font->getReferenceCount(), 2) << "the node holds the font";
	scene.manager->drawAll();
	ASSERT_EQ(font->Draws.size(), 1u);
	const RecordingFont::SDraw& draw = font->Draws[0];
	EXPECT_EQ(draw.text, L"Hello");
	// The centre of 480 x 320 is (240, 160). The rectangle is one pixel in size, and the two
	// centring flags let the font spread the text around it.
	EXPECT_EQ(draw.position, (rect<std::int32_t>(240, 160, 241, 161)));
	EXPECT_EQ(draw.color, 0xFF102030u);
	EXPECT_TRUE(draw.hcenter);
	EXPECT_TRUE(draw.vcenter);
	EXPECT_FALSE(draw.clipped);

	node->setText(L"Bye");
	node->setTextColor(SColor(0x80FFFFFFu));
	scene.manager->drawAll();
	// Two entries, one from each drawAll; the new text and colour show up in the second.
	ASSERT_EQ(font->Draws.size(), 2u);
	EXPECT_EQ(font->Draws[1].text, L"Bye");
	EXPECT_EQ(font->Draws[1].color, 0x80FFFFFFu);
}

TEST_F(TextNode, APointBehindTheCameraIsDrawnFarOffScreen)
{
	add(vector3d<float>(0, 0, -50), font);
	scene.manager->drawAll();
	ASSERT_EQ(font->Draws.size(), 1u);
	// The node still calls the font for such a point, but with a corner far outside the 480 x 320
	// screen.
	EXPECT_EQ(font->Draws[0].position.UpperLeftCorner, (lumora::core::position2d<std::int32_t>(-10000, -10000)));
}

TEST_F(TextNode, WithoutAFontOrACollisionManagerNothingIsDrawn)
{
	CTextSceneNode* bare = add(vector3d<float>(0, 0, 50), nullptr);
	// This node has a font but no collision manager, while the one above has the manager but no
	// font. Lacking either is enough to stop the drawing.
	auto* unplaced = new CTextSceneNode(-1, font, nullptr, vector3d<float>(0, 0, 50), nullptr);
	scene.manager->getRootSceneNode()->addChild(unplaced);
	unplaced->drop();
	scene.manager->drawAll();
	// Both nodes were drawn, and the shared list would show a call from the one that has the font.
	EXPECT_TRUE(font->Draws.empty());
	EXPECT_TRUE(unplaced->getText().empty()) << "a null text is empty";
	EXPECT_EQ(bare->getType(), lumora::scene::ESNT_TEXT);
	EXPECT_EQ(bare->getBoundingBox().MaxEdge, vector3d<float>(1, 1, 1));
}

TEST_F(TextNode, TheDefaultFactoryMakesAnExampleTextWithoutAFont)
{
	auto* node = dynamic_cast<CTextSceneNode*>(scene.manager->addSceneNode("text", nullptr));
	ASSERT_NE(node, nullptr);
	EXPECT_EQ(node->getText(), L"example");
	EXPECT_EQ(node->getTextColor().color, 0x64FFFFFFu);
	EXPECT_EQ(node->getFont(), nullptr);
	// Passes if the draw returns, as there is no font that could record anything.
	scene.manager->drawAll(); // nothing to draw with, and no fault
}

} // namespace textscenenodetest
