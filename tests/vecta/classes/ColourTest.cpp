// Color, ColorTransform and Transform: writer-made movies read and set the colour transform of their clip,
// their traces compared with the values written here and with the character's own transform.
#include "../interp/ScriptTestSupport.h"
#include "vecta/character.h"

using vecta::as_value;
using vecta_test::ScriptFixture;

namespace
{

using Lines = std::vector<std::string>;

//! name = new className(arguments...), each argument a constant or, when it names one, a variable.
//! "flash.geom.X" is reached through the package: a clip's own transform member would hide a
//! global of that name.
SwfActions& makeNew(SwfActions& a, const std::string& name, const std::string& className, const std::vector<SwfPush>& args,
	const std::string& variableArgument = std::string())
{
	a.push({name});
	for (auto it = args.rbegin(); it != args.rend(); ++it)
		a.push({*it});
	int count = static_cast<int>(args.size());
	if (!variableArgument.empty())
	{
		a.getVariable(variableArgument);
		++count;
	}
	const std::string package = "flash.geom.";
	if (className.rfind(package, 0) != 0)
		return a.push({count, className}).op(SwfOp::NewObject).op(SwfOp::SetVariable);
	a.push({count}).getVariable("flash").push({"geom"}).op(SwfOp::GetMember).push({className.substr(package.size())});
	return a.op(SwfOp::NewMethod).op(SwfOp::SetVariable);
}

SwfActions& traceMembers(SwfActions& a, const std::string& object, const std::vector<std::string>& members)
{
	for (const std::string& m : members)
		a.getVariable(object).push({m}).op(SwfOp::GetMember).op(SwfOp::Trace);
	return a;
}

struct ColourFixture : ScriptFixture
{
	void SetUp() override
	{
		ScriptFixture::SetUp();
		// The geom classes as globals of their own, taken from the flash package, keep the scripts short.
		as_value flash, geom, ctor;
		ASSERT_TRUE(Player->get_global()->get_member("flash", &flash) && flash.to_object());
		ASSERT_TRUE(flash.to_object()->get_member("geom", &geom) && geom.to_object());
		for (const char* name : {"ColorTransform", "Point", "Matrix"})
		{
			ASSERT_TRUE(geom.to_object()->get_member(name, &ctor));
			Player->get_global()->set_member(name, ctor);
		}
	}
	Lines runOnce(SwfActions script)
	{
		traces().clear();
		script.op(SwfOp::Stop);
		Root = play(vecta_test::scriptMovie(script));
		frames(Root);
		return traces();
	}
	vecta::character* clip()
	{
		vecta::sprite_instance* movie = movieOf(Root);
		as_value value;
		return movie && movie->get_member("clip", &value) && value.to_object() ? static_cast<vecta::character*>(value.to_object())
																			 : nullptr;
	}
	vecta::root* Root = nullptr;
};

} // namespace

TEST_F(ColourFixture, ColorReadsAndSetsTheClipsColourTransform)
{
	SwfActions a;
	makeNew(a, "c", "Color", {}, "clip");
	a.callMethod("c", "getRGB").op(SwfOp::Trace);
	a.push({"t"}).callMethod("c", "getTransform").op(SwfOp::SetVariable);
	traceMembers(a, "t", {"ra", "rb", "ga", "gb", "ba", "bb", "aa", "ab"});
	a.callMethod("c", "setRGB", {16711680}).op(SwfOp::Pop);
	a.callMethod("c", "getRGB").op(SwfOp::Trace);
	EXPECT_EQ(runOnce(a), (Lines{"16777215", "100", "255", "100", "255", "100", "255", "100", "255", "16711680"}));
	vecta::character* ch = clip();
	ASSERT_NE(ch, nullptr);
	const vecta::cxform& c = ch->get_cxform();
	EXPECT_FLOAT_EQ(c.m_[vecta::cxform::RED][0], 1.0f);
	EXPECT_FLOAT_EQ(c.m_[vecta::cxform::GREEN][0], 0.0f);
	EXPECT_FLOAT_EQ(c.m_[vecta::cxform::BLUE][0], 0.0f);
	EXPECT_FLOAT_EQ(c.m_[vecta::cxform::ALPHA][0], 1.0f);
	EXPECT_FLOAT_EQ(c.m_[vecta::cxform::RED][1], 0.0f);
	EXPECT_FLOAT_EQ(ch->get_world_cxform().m_[vecta::cxform::GREEN][0], 0.0f); // the world cache follows
}

TEST_F(ColourFixture, SetTransformBuildsOnTheSnapshotOfConstructionAndRedPartsOverflow)
{
	SwfActions a;
	makeNew(a, "c", "Color", {}, "clip");
	a.callMethod("c", "setRGB", {0x00FF00}).op(SwfOp::Pop);
	a.push({"t", "ra", 50, 1}).op(SwfOp::InitObject).op(SwfOp::SetVariable);
	a.getVariable("t").push({1}).getVariable("c").push({"setTransform"}).op(SwfOp::CallMethod).op(SwfOp::Pop);
	a.callMethod("c", "getRGB").op(SwfOp::Trace); // red 0.5 → 128, green and blue back at 1 → 255
	a.push({"u", "rb", 510, "gb", 0, 2}).op(SwfOp::InitObject).op(SwfOp::SetVariable);
	a.getVariable("u").push({1}).getVariable("c").push({"setTransform"}).op(SwfOp::CallMethod).op(SwfOp::Pop);
	a.callMethod("c", "getRGB").op(SwfOp::Trace); // red 2 → 510, which runs into green's bits
	EXPECT_EQ(runOnce(a), (Lines{std::to_string((128 << 16) | (255 << 8) | 255), std::to_string((510 << 16) | 255)}));
	EXPECT_FLOAT_EQ(clip()->get_cxform().m_[vecta::cxform::RED][0], 2.0f);
}

TEST_F(ColourFixture, ColorNeedsOneClipAndIgnoresTheRest)
{
	SwfActions a;
	a.callFunction("Color", {SwfPush::null()}).op(SwfOp::Trace);
	a.callFunction("Color", {"clip"}).op(SwfOp::Trace); // a path is not resolved
	a.callFunction("Color").op(SwfOp::Trace);
	a.getVariable("clip").push({1, "Color"}).op(SwfOp::CallFunction).op(SwfOp::TypeOf).op(SwfOp::Trace);
	a.callMethod("Color", "getRGB").op(SwfOp::Trace);
	EXPECT_EQ(runOnce(a), (Lines{"undefined", "undefined", "undefined", "object", "undefined"}));
}

TEST_F(ColourFixture, ColorTransformHoldsItsEightValuesAndTheRgbShortcut)
{
	SwfActions a;
	const std::vector<std::string> members = {"redMultiplier", "greenMultiplier", "blueMultiplier", "alphaMultiplier",
		"redOffset", "greenOffset", "blueOffset", "alphaOffset"};
	makeNew(a, "half", "ColorTransform", {0.5});
	traceMembers(a, "half", members);
	makeNew(a, "nine", "ColorTransform", {2, 2, 2, 2, 9, 9, 9, 9, 9});
	traceMembers(a, "nine", {"redMultiplier", "alphaOffset"});
	a.push({"infinite"}).push({1, 0}).op(SwfOp::Divide).push({1, "ColorTransform"}).op(SwfOp::NewObject).op(SwfOp::SetVariable);
	traceMembers(a, "infinite", {"redMultiplier"});
	makeNew(a, "ct", "ColorTransform", {});
	a.getVariable("ct").push({"rgb", 3368601}).op(SwfOp::SetMember);
	traceMembers(a, "ct", members);
	traceMembers(a, "ct", {"rgb", "REDOFFSET"});
	a.getVariable("ct").push({"other", "kept"}).op(SwfOp::SetMember);
	traceMembers(a, "ct", {"other"});
	EXPECT_EQ(runOnce(a), (Lines{"0.5", "1", "1", "1", "0", "0", "0", "0", "1", "0", "0", "0", "0", "0", "0", "51", "102",
		"153", "255", "undefined", "51", "kept"}));
}

TEST_F(ColourFixture, TransformWritesMatricesAndColourTransformsIntoItsClipAtOnce)
{
	SwfActions a;
	makeNew(a, "t", "flash.geom.Transform", {}, "clip");
	makeNew(a, "ct", "ColorTransform", {0.5});
	a.getVariable("t").push({"colorTransform"}).getVariable("ct").op(SwfOp::SetMember);
	a.getVariable("clip").push({"transform"}).op(SwfOp::GetMember).push({"concatenatedColorTransform"}).op(SwfOp::GetMember);
	a.push({"redMultiplier"}).op(SwfOp::GetMember).op(SwfOp::Trace);
	makeNew(a, "m", "Matrix", {});
	a.callMethod("m", "translate", {100, 0}).op(SwfOp::Pop);
	a.getVariable("t").push({"matrix"}).getVariable("m").op(SwfOp::SetMember);
	// Neither a Point as matrix nor anything as concatenatedMatrix changes the clip.
	makeNew(a, "p", "Point", {7, 7});
	a.getVariable("t").push({"matrix"}).getVariable("p").op(SwfOp::SetMember);
	a.getVariable("t").push({"concatenatedMatrix", 5}).op(SwfOp::SetMember);
	a.getVariable("t").push({"concatenatedMatrix"}).op(SwfOp::GetMember).op(SwfOp::TypeOf).op(SwfOp::Trace);
	a.getVariable("t").push({"matrix"}).op(SwfOp::GetMember).getVariable("m").op(SwfOp::StrictEquals).op(SwfOp::Trace);
	a.push({0}).getVariable("flash").push({"geom"}).op(SwfOp::GetMember).push({"Transform"}).op(SwfOp::CallMethod).op(SwfOp::Trace);
	a.push({"clip", 1}).getVariable("flash").push({"geom"}).op(SwfOp::GetMember).push({"Transform"});
	a.op(SwfOp::CallMethod).op(SwfOp::Trace); // a path is not resolved
	EXPECT_EQ(runOnce(a), (Lines{"0.5", "object", "true", "null", "null"}));
	vecta::character* ch = clip();
	ASSERT_NE(ch, nullptr);
	EXPECT_FLOAT_EQ(ch->get_cxform().m_[vecta::cxform::RED][0], 0.5f);
	EXPECT_FLOAT_EQ(ch->get_world_cxform().m_[vecta::cxform::RED][0], 0.5f);
	EXPECT_FLOAT_EQ(ch->get_cxform().m_[vecta::cxform::GREEN][0], 1.0f);
	EXPECT_FLOAT_EQ(ch->get_matrix().m_[0][2], 100.0f); // twips, unchanged by the Point
	EXPECT_FLOAT_EQ(ch->get_matrix().m_[1][2], 0.0f);
}

TEST_F(ColourFixture, AClipsTransformIsOneObjectRefreshedOnReadAndTakesATransformGivenToIt)
{
	SwfActions a;
	a.getVariable("clip").push({"transform"}).op(SwfOp::GetMember);
	a.getVariable("clip").push({"transform"}).op(SwfOp::GetMember).op(SwfOp::StrictEquals).op(SwfOp::Trace);
	makeNew(a, "c", "Color", {}, "clip");
	a.callMethod("c", "setRGB", {0x00FF00}).op(SwfOp::Pop);
	a.getVariable("clip").push({"transform"}).op(SwfOp::GetMember).push({"colorTransform"}).op(SwfOp::GetMember);
	a.push({"redMultiplier"}).op(SwfOp::GetMember).op(SwfOp::Trace); // the Color's write is seen
	a.getVariable("clip").push({"transform", 5}).op(SwfOp::SetMember); // not a Transform: nothing
	// A Transform of the root movie carries its matrix and colour transform over to the clip.
	makeNew(a, "r", "flash.geom.Transform", {}, "_root");
	makeNew(a, "m", "Matrix", {1, 0, 0, 1, 0, 40});
	a.getVariable("r").push({"matrix"}).getVariable("m").op(SwfOp::SetMember);
	makeNew(a, "ct", "ColorTransform", {1, 0.25});
	a.getVariable("r").push({"colorTransform"}).getVariable("ct").op(SwfOp::SetMember);
	a.getVariable("clip").push({"transform"}).getVariable("r").op(SwfOp::SetMember);
	a.getVariable("clip").push({"transform"}).op(SwfOp::GetMember).getVariable("r").op(SwfOp::StrictEquals).op(SwfOp::Trace);
	EXPECT_EQ(runOnce(a), (Lines{"true", "0", "false"}));
	vecta::character* ch = clip();
	ASSERT_NE(ch, nullptr);
	EXPECT_FLOAT_EQ(ch->get_cxform().m_[vecta::cxform::GREEN][0], 0.25f);
	EXPECT_FLOAT_EQ(ch->get_cxform().m_[vecta::cxform::RED][0], 1.0f);
	EXPECT_FLOAT_EQ(ch->get_matrix().m_[1][2], 40.0f);
}
