// The fader: its colour over the fade, when it is ready, and what it keeps drawing after the end.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lumora/gui/CGUIInOutFader.h"
#include "lumora/io/CAttributes.h"
#include "lumora_gui/GUIRig.h"

using namespace lumora;
using namespace lumora::gui;
using Rect = core::rect<std::int32_t>;

namespace
{
// A child of the root has the same relative and absolute rectangle, so these numbers stand
// unchanged in the text of cover(). Change both together.
const Rect kArea(10, 20, 110, 70);

// A fader on the root, dropped by the environment.
CGUIInOutFader* addFader(GUIRig& rig)
{
	CGUIInOutFader* fader = new CGUIInOutFader(rig.Env, rig.Env->getRootGUIElement(), -1, kArea);
	// The parent took its own reference in the constructor. Giving up the one from new leaves the
	// tree as owner, and the returned pointer stays good while the fader is in it.
	fader->drop();
	return fader;
}

std::vector<std::string> drawnAt(GUIRig& rig, IGUIElement* element, std::uint32_t time)
{
	// The colour is worked out from the clock when drawing, so the time has to be set before
	// draw(). The times given may also run backwards.
	os::Timer::setTime(time);
	rig.Recorder.clear();
	element->draw();
	return rig.Recorder.lines();
}

std::string cover(const char* argb) { return std::string("rect ") + argb + " 10 20 110 70 clip 10 20 110 70"; }
} // namespace

TEST(InOutFader, AFadeInFromTheDefaultColoursRunsFromOpaqueBlackToTransparentAndThenStops)
{
	GUIRig rig;
	CGUIInOutFader* fader = addFader(rig);
	EXPECT_EQ(fader->getType(), EGUIET_IN_OUT_FADER);
	EXPECT_EQ(fader->getColor(), video::SColor(0, 0, 0, 0));
	EXPECT_TRUE(drawnAt(rig, fader, 10000).empty()) << "no fade: nothing";

	// The fade starts at the clock's present time, the 10000 set by the draw above, and so ends at
	// 11000.
	fader->fadeIn(1000);
	EXPECT_EQ(drawnAt(rig, fader, 10000), std::vector<std::string>{cover("FF000000")});
	EXPECT_EQ(drawnAt(rig, fader, 10500), std::vector<std::string>{cover("7F000000")}) << "255 x 0.5 truncated";
	EXPECT_EQ(drawnAt(rig, fader, 11000), std::vector<std::string>{cover("00000000")});
	EXPECT_FALSE(fader->isReady()) << "ready only strictly after the end";
	os::Timer::setTime(11001);
	EXPECT_TRUE(fader->isReady());

	// A child is not drawn once the fade-in has stopped.
	CGUIInOutFader* child = new CGUIInOutFader(rig.Env, fader, -1, Rect(0, 0, 5, 5));
	// With a fade of its own the child has something to draw, so an empty record below shows that
	// the parent held it back.
	child->fadeOut(0);
	child->drop();
	EXPECT_TRUE(drawnAt(rig, fader, 11001).empty());
	// Drawing past the end has reset the action, so later draws find no fade at all.
	EXPECT_EQ(fader->getAction(), CGUIInOutFader::FADE_NONE);
	EXPECT_TRUE(drawnAt(rig, fader, 11002).empty());
}

TEST(InOutFader, AFadeOutKeepsCoveringAfterItsEndAndDrawsItsChildren)
{
	GUIRig rig;
	CGUIInOutFader* fader = addFader(rig);
	fader->fadeOut(200);
	CGUIInOutFader* child = new CGUIInOutFader(rig.Env, fader, -1, Rect(0, 0, 5, 5));
	// The child has no fade yet and adds no line, which is why the next three draws expect the
	// cover alone.
	child->drop();
	EXPECT_EQ(drawnAt(rig, fader, 10000), std::vector<std::string>{cover("00000000")});
	EXPECT_EQ(drawnAt(rig, fader, 10100), std::vector<std::string>{cover("7F000000")});
	// The fade ended at 10200. Long after that the colour is held at the end value and does not
	// run on past it.
	EXPECT_EQ(drawnAt(rig, fader, 50000), std::vector<std::string>{cover("FF000000")});
	EXPECT_EQ(fader->getAction(), CGUIInOutFader::FADE_OUT);

	os::Timer::setTime(50000);
	child->fadeOut(100);
	// The child's fade starts at this very moment, so its cover is still fully transparent. It is
	// recorded all the same and makes the second line.
	EXPECT_EQ(drawnAt(rig, fader, 50000).size(), 2u) << "the child is drawn after the cover";
}

TEST(InOutFader, SetColorDuringAFadeChangesItAtOnceAndTheNextFadeReplacesReadColours)
{
	GUIRig rig;
	CGUIInOutFader* fader = addFader(rig);
	fader->fadeOut(1000);
	fader->setColor(video::SColor(0, 0, 255, 0)); // blue, opaque as source, transparent as destination
	EXPECT_EQ(fader->getColor(), video::SColor(0, 0, 255, 0));
	EXPECT_EQ(drawnAt(rig, fader, 10000), std::vector<std::string>{cover("000000FF")})
		<< "a fade-out starts from the destination";
	// The end of the fade-out is the source, the same blue with alpha 255.
	EXPECT_EQ(drawnAt(rig, fader, 11000), std::vector<std::string>{cover("FF0000FF")});

	// The clock goes back to 10500 while the fade still counts from 10000, which gives one half:
	// red 200 / 2 = 100 = 64 hex and alpha 100 / 2 = 50 = 32 hex.
	fader->setColor(video::SColor(200, 0, 0, 100), video::SColor(0, 0, 0, 0));
	EXPECT_EQ(drawnAt(rig, fader, 10500), std::vector<std::string>{cover("32640000")})
		<< "half way from transparent to (200, 0, 0, 100)";

	// Colours read from a bag hold until the next fade.
	io::CAttributes bag(rig.Driver);
	fader->serializeAttributes(&bag);
	// The bag holds the colours in the order the running fade uses them. A fade-out has them
	// exchanged, so FullColor is its transparent start and TransColor its end.
	EXPECT_EQ(bag.getColor("FullColor"), video::SColor(0, 0, 0, 0));
	EXPECT_EQ(bag.getColor("TransColor"), video::SColor(200, 0, 0, 100));
	// With both ends equal, the drawn colour is the same at every point of the fade, so the result
	// does not depend on the time.
	bag.setAttribute("FullColor", video::SColor(0, 255, 0, 255));
	bag.setAttribute("TransColor", video::SColor(0, 255, 0, 255));
	fader->deserializeAttributes(&bag);
	EXPECT_EQ(drawnAt(rig, fader, 10500), std::vector<std::string>{cover("FF00FF00")});
	fader->fadeOut(1000);
	// The new fade starts at 10500 and takes up the pair last given to setColor() again, beginning
	// at its transparent destination. The green from the bag is gone.
	EXPECT_EQ(drawnAt(rig, fader, 10500), std::vector<std::string>{cover("00000000")});
}
