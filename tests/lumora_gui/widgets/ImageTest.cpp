// The image element: its dark fill without a texture, unscaled and scaled drawing, its attributes,
// and the environment's two ways of adding one.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lumora/gui/CGUIImage.h"
#include "lumora/gui/IGUIInOutFader.h"
#include "lumora/io/CAttributes.h"
#include "lumora/video/CTextureManager.h"
#include "lumora/video/ITexture.h"
#include "lumora_gui/GUIRig.h"

using namespace lumora;
using namespace lumora::gui;
using Rect = core::rect<std::int32_t>;

namespace
{
// The name given here is the one the recorder prints, so "pic" comes back in the expected lines,
// and the size comes back as the source rectangle "0 0 64 32".
boost::intrusive_ptr<video::ITexture> imageTexture(GUIRig& rig, const char* name, std::int32_t w, std::int32_t h)
{
	return rig.Driver->getTextureManager()->addTexture(core::dimension2d<int>(w, h), name, video::A8R8G8B8);
}

std::vector<std::string> imageDrawn(GUIRig& rig, IGUIElement* element)
{
	// Clearing first leaves in the result what this one draw call makes. Drawing the element
	// directly, not through the environment, keeps the rest of the tree out of it.
	rig.Recorder.clear();
	element->draw();
	return rig.Recorder.lines();
}
} // namespace

TEST(Image, WithoutATextureItFillsItsRectangleInTheDarkShadowColour)
{
	GUIRig rig;
	IGUIImage* image = rig.Env->addImage(Rect(10, 10, 30, 20), nullptr, 4, L"caption");
	ASSERT_NE(image, nullptr);
	EXPECT_EQ(image->getType(), EGUIET_IMAGE);
	EXPECT_EQ(std::wstring(image->getText()), L"caption");
	EXPECT_EQ(imageDrawn(rig, image),
			  std::vector<std::string>{"rect " + rig.colour(EGDC_3D_DARK_SHADOW) + " 10 10 30 20 clip 10 10 30 20"});
	image->setVisible(false);
	EXPECT_TRUE(imageDrawn(rig, image).empty());
}

TEST(Image, UnscaledItIsClippedToTheElementAndScaledItFillsItWithTheTintAtEachCorner)
{
	GUIRig rig;
	IGUIImage* image = rig.Env->addImage(Rect(100, 100, 132, 116));
	image->setImage(imageTexture(rig, "pic", 64, 32));
	// The constructor takes red, green, blue, alpha, while the recorder prints alpha first: (255,
	// 0, 0, 128) reads 80FF0000.
	image->setColor(video::SColor(255, 0, 0, 128));
	// The 64 x 32 texture is twice the size of the 32 x 16 element. Its whole source is drawn from
	// the element's corner, and the clip rectangle alone cuts off what sticks out.
	EXPECT_EQ(imageDrawn(rig, image),
			  std::vector<std::string>{"image pic at 100 100 from 0 0 64 32 80FF0000 opaque clip 100 100 132 116"});
	image->setScaleImage(true);
	image->setUseAlphaChannel(true);
	EXPECT_EQ(imageDrawn(rig, image),
			  std::vector<std::string>{"scaledImage pic to 100 100 132 116 from 0 0 64 32 80FF0000 80FF0000 80FF0000 "
									   "80FF0000 alpha clip 100 100 132 116"});
}

TEST(Image, AddingByTextureSizesTheElementToItAndTheFactoryMakesBothKinds)
{
	GUIRig rig;
	boost::intrusive_ptr<video::ITexture> pic = imageTexture(rig, "pic", 64, 32);
	IGUIImage* sized = rig.Env->addImage(pic, {5, 6}, true);
	// The position plus the texture's size: 5 + 64 = 69 and 6 + 32 = 38.
	EXPECT_EQ(sized->getAbsolutePosition(), Rect(5, 6, 69, 38));
	EXPECT_TRUE(sized->isAlphaChannelUsed());
	EXPECT_FALSE(sized->isImageScaled());
	IGUIImage* empty = rig.Env->addImage(nullptr, {5, 6}, false);
	EXPECT_EQ(empty->getAbsolutePosition(), Rect(5, 6, 5, 6)) << "no texture: no size";
	EXPECT_FALSE(empty->isAlphaChannelUsed());

	IGUIElement* made = rig.Env->addGUIElement("image");
	ASSERT_NE(made, nullptr);
	// An image made by name has its alpha channel on from the start, unlike one added with a
	// rectangle, which draws opaque until told otherwise.
	EXPECT_TRUE(static_cast<IGUIImage*>(made)->isAlphaChannelUsed());
	IGUIElement* fader = rig.Env->addGUIElement("inOutFader");
	ASSERT_NE(fader, nullptr);
	EXPECT_EQ(fader->getAbsolutePosition(), Rect(0, 0, 480, 320)) << "no rectangle: the render target";
	EXPECT_EQ(rig.Env->addInOutFader(nullptr)->getAbsolutePosition(), Rect(0, 0, 480, 320));
}

TEST(Image, ItsAttributesRoundTrip)
{
	GUIRig rig;
	CGUIImage* source = static_cast<CGUIImage*>(rig.Env->addImage(Rect(1, 2, 3, 4)));
	source->setImage(imageTexture(rig, "pic", 8, 8));
	// Four different channels, so that a swapped pair would show in the copy.
	source->setColor(video::SColor(1, 2, 3, 4));
	source->setScaleImage(true);
	source->setUseAlphaChannel(true);
	io::CAttributes bag(rig.Driver);
	source->serializeAttributes(&bag);

	// The copy starts with another rectangle and without a texture, so the values checked below
	// must come out of the bag.
	CGUIImage* copy = static_cast<CGUIImage*>(rig.Env->addImage(Rect(0, 0, 1, 1)));
	copy->deserializeAttributes(&bag);
	// Pointers are compared: the copy ends up with the very same texture, not with a second one of
	// equal content.
	EXPECT_EQ(copy->getImage(), source->getImage());
	EXPECT_EQ(copy->getColor(), video::SColor(1, 2, 3, 4));
	EXPECT_TRUE(copy->isImageScaled());
	EXPECT_TRUE(copy->isAlphaChannelUsed());
	EXPECT_EQ(copy->getAbsolutePosition(), Rect(1, 2, 3, 4));
}
