// The root's size, element look-ups, the environment's attributes and its one reference count.
#include <gtest/gtest.h>

#include "lumora/gui/CGUISkin.h"
#include "lumora/gui/IGUIButton.h"
#include "lumora/io/CAttributes.h"
#include "lumora_gui/GUIRig.h"

using namespace lumora;
using namespace lumora::gui;
using Rect = core::rect<std::int32_t>;

TEST(EnvironmentLayout, AScreenSizeChangeReLaysOutEveryElementAtTheNextDrawAll)
{
	GUIRig rig;
	EXPECT_EQ(rig.Env->getRootGUIElement()->getAbsolutePosition(), Rect(0, 0, 480, 320));
	IGUIButton* corner = rig.Env->addButton(Rect(380, 280, 470, 310));
	// All four edges are tied to the lower-right corner, so the button keeps its size and moves by
	// as much as the screen grows.
	corner->setAlignment(EGUIA_LOWERRIGHT, EGUIA_LOWERRIGHT, EGUIA_LOWERRIGHT, EGUIA_LOWERRIGHT);

	rig.Driver->setScreenSize({800, 600});
	EXPECT_EQ(corner->getAbsolutePosition(), Rect(380, 280, 470, 310)) << "nothing moves before drawing";
	rig.Env->drawAll();
	EXPECT_EQ(rig.Env->getRootGUIElement()->getAbsolutePosition(), Rect(0, 0, 800, 600));
	// The screen grows by 320 across and 280 down: 380 + 320 = 700 and 280 + 280 = 560.
	EXPECT_EQ(corner->getAbsolutePosition(), Rect(700, 560, 790, 590)) << "it follows the lower-right corner";
	EXPECT_EQ(corner->getAbsoluteClippingRect(), Rect(700, 560, 790, 590));
}

TEST(EnvironmentLookups, SearchTheStartElementFirstThenInPreOrder)
{
	GUIRig rig;
	IGUIElement* root = rig.Env->getRootGUIElement();
	IGUIButton* a = rig.Env->addButton(Rect(0, 0, 10, 10), nullptr, 1);
	// The child shares id 2 with b, and a shares its name with b, so which one is returned gives
	// away the search order.
	IGUIButton* aChild = rig.Env->addButton(Rect(0, 0, 5, 5), a, 2);
	IGUIButton* b = rig.Env->addButton(Rect(20, 0, 30, 10), nullptr, 2);
	a->setName("twin");
	b->setName("twin");
	aChild->setName("inner");

	EXPECT_EQ(rig.Env->getElementById(0), root) << "the root itself, id 0";
	EXPECT_EQ(rig.Env->getElementById(2), aChild) << "a's subtree before b";
	// With b as the start the search begins at b itself and never sees the child of a.
	EXPECT_EQ(rig.Env->getElementById(2, b), b);
	EXPECT_EQ(rig.Env->getElementById(7), nullptr);
	EXPECT_EQ(rig.Env->getElementByName("twin"), a);
	EXPECT_EQ(rig.Env->getElementByName("twin", b), b);
	// "inner" exists, but outside b's subtree, and a search doesn't climb out of its start.
	EXPECT_EQ(rig.Env->getElementByName("inner", b), nullptr);
	EXPECT_EQ(rig.Env->getElementByName(nullptr), nullptr);
}

TEST(EnvironmentAttributes, ASkinOfAnotherTypeIsInstalledAndTheRootCoversTheScreenAgain)
{
	GUIRig rig;
	io::CAttributes saved;
	rig.Env->serializeAttributes(&saved);
	EXPECT_STREQ(saved.getEnum("Skin"), "windowsMetallic");
	EXPECT_EQ(saved.getAttributeCount(), 63) << "\"Skin\" and the skin's 62";

	IGUISkin* before = rig.Env->getSkin();
	io::CAttributes same;
	// Naming the type already in use must change the existing skin in place; the colour added next
	// shows that the other attributes are still applied to it.
	same.addEnum("Skin", "windowsMetallic", GUISkinTypeNames);
	same.addColor("3DFace", video::colorFromARGB(0xFF00FF00));
	rig.Env->deserializeAttributes(&same);
	EXPECT_EQ(rig.Env->getSkin(), before) << "the same type keeps the skin";
	EXPECT_EQ(before->getColor(EGDC_3D_FACE), video::colorFromARGB(0xFF00FF00));

	io::CAttributes other;
	other.addEnum("Skin", "burning", GUISkinTypeNames);
	// No drawing follows this change, so the root's new rectangle further down can come only from
	// reading the attributes.
	rig.Driver->setScreenSize({640, 400});
	rig.Env->deserializeAttributes(&other);
	ASSERT_NE(rig.Env->getSkin(), before);
	EXPECT_EQ(rig.Env->getSkin()->getType(), EGST_BURNING_SKIN);
	// A second reference left over from creating the skin would keep it alive after the
	// environment lets go of it.
	EXPECT_EQ(rig.Env->getSkin()->getReferenceCount(), 1) << "the environment holds the only reference";
	EXPECT_EQ(rig.Env->getSkin()->getFont(), rig.Env->getBuiltInFont());
	EXPECT_EQ(rig.Env->getRootGUIElement()->getAbsolutePosition(), Rect(0, 0, 640, 400));
	EXPECT_EQ(rig.Env->getRootGUIElement()->getRelativePosition(), Rect(0, 0, 640, 400));

	io::CAttributes unknown;
	unknown.addEnum("Skin", "velvet", GUISkinTypeNames);
	IGUISkin* burning = rig.Env->getSkin();
	// The bag has a "Skin" entry, but its value names none of the known types, so nothing is
	// replaced.
	rig.Env->deserializeAttributes(&unknown);
	EXPECT_EQ(rig.Env->getSkin(), burning) << "a type outside the table keeps the skin";

	// Without a skin there is neither a type name nor skin values to write, so the bag stays
	// empty.
	rig.Env->setSkin(nullptr);
	io::CAttributes none;
	rig.Env->serializeAttributes(&none);
	EXPECT_EQ(none.getAttributeCount(), 0);
}

TEST(EnvironmentReferences, TheEnvironmentAndItsRootShareOneCount)
{
	GUIRig rig;
	// Two base-class pointers to one object: a reference taken through either must show in the
	// other, or the object could be destroyed while still held.
	IGUIEnvironment* asEnvironment = rig.Env;
	IGUIElement* asRoot = rig.Env->getRootGUIElement();
	EXPECT_EQ(asEnvironment->getReferenceCount(), 1);
	asRoot->grab();
	EXPECT_EQ(asEnvironment->getReferenceCount(), 2);
	// Gives back through the environment what was grabbed through the root, which leaves the one
	// reference the rig started with.
	asEnvironment->drop();
	EXPECT_EQ(asRoot->getReferenceCount(), 1);
}
