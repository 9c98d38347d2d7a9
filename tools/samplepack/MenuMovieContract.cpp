// The menu movie's contract described once, for the pack part that writes "newmenu.fua" and the
// tests that build it (whole, or with a clip taken out) in memory.
#include "MenuMovieContract.h"

#include <string>
#include <vector>

#include "MenuMovieLayout.h"

namespace menu_layout
{

namespace
{
namespace ml = menu_layout;
namespace mm = menu_movie;

mm::Rgb rgb(const std::uint8_t (&c)[3])
{
	return {c[0], c[1], c[2]};
}

//! A clip at the rectangle's corner (relative to origin) with a box of its size.
mm::SMenuClip boxClip(const std::string& name, const ml::SRect& r, const std::uint8_t (&colour)[3],
	const ml::SRect& origin = {0, 0, 0, 0})
{
	mm::SMenuClip c = mm::clip(name);
	c.x = (r.X0 - origin.X0) * ml::kTwips;
	c.y = (r.Y0 - origin.Y0) * ml::kTwips;
	c.width = r.width() * ml::kTwips;
	c.height = r.height() * ml::kTwips;
	c.fill = rgb(colour);
	c.boxUnder = true;
	return c;
}

mm::SMenuClip field(const std::string& name, const ml::SRect& r, const char* font, int size, const std::uint8_t (&colour)[3],
	int align = 0, const ml::SRect& origin = {0, 0, 0, 0})
{
	mm::SMenuClip f = mm::fontField(name, font, size * ml::kTwips, (r.X0 - origin.X0) * ml::kTwips,
		(r.Y0 - origin.Y0) * ml::kTwips, r.width() * ml::kTwips, r.height() * ml::kTwips, align);
	f.textColor = rgb(colour);
	return f;
}

//! A "btn" sprite with the facade's one-frame labels (and any extra ones) and a centred ".text".
mm::SMenuClip buttonClip(const std::string& name, const ml::SRect& r, const std::uint8_t (&colour)[3],
	const ml::SRect& origin = {0, 0, 0, 0}, std::vector<std::string> extraLabels = {})
{
	mm::SMenuClip b = boxClip(name, r, colour, origin);
	b.labels = mm::buttonLabels();
	b.labels.insert(b.labels.end(), extraLabels.begin(), extraLabels.end());
	b.labelFrames = 1;
	const ml::SRect text = {r.X0 + 4, r.Y0 + (r.height() - 20) / 2, r.X1 - 4, r.Y0 + (r.height() - 20) / 2 + 20};
	b.children.push_back(field("text", text, "button", 16, ml::kLightTextColour, 2, r));
	return b;
}

//! A widget clip: its children and the "show" and "hide" labels of kWidgetLabelFrames frames.
mm::SMenuClip widget(const std::string& name, std::vector<mm::SMenuClip> children = {}, std::vector<std::string> extra = {})
{
	std::vector<std::string> labels = {"show", "hide"};
	labels.insert(labels.end(), extra.begin(), extra.end());
	mm::SMenuClip c = mm::clip(name, std::move(children), std::move(labels));
	c.labelFrames = ml::kWidgetLabelFrames;
	return c;
}

//! A widget clip with a box of its own: placed at the box, children relative to it.
mm::SMenuClip boxWidget(const std::string& name, const ml::SRect& r, const std::uint8_t (&colour)[3],
	std::vector<mm::SMenuClip> children = {})
{
	mm::SMenuClip c = boxClip(name, r, colour);
	c.children = std::move(children);
	c.labels = {"show", "hide"};
	c.labelFrames = ml::kWidgetLabelFrames;
	return c;
}

mm::SMenuClip mainMenu()
{
	std::vector<mm::SMenuClip> children;
	for (int i = 0; i < ml::kMainButtonCount; ++i)
	{
		const ml::SRect r = ml::mainButton(i);
		mm::SMenuClip b = boxClip("btnMain" + std::to_string(i), r, ml::kMainIdleColour);
		b.labels = mm::buttonLabels();
		b.labelFrames = 1;
		b.labelFills = {{"activated", rgb(ml::kMainIdleColour)}, {"focus_out", rgb(ml::kMainIdleColour)},
			{"focus_in", rgb(ml::kMainFocusColour)}, {"released", rgb(ml::kMainFocusColour)},
			{"clicked", rgb(ml::kMainFocusColour)}, {"pressed", rgb(ml::kMainPressedColour)},
			{"disabled", rgb(ml::kMainDisabledColour)}};
		b.children.push_back(field("text", ml::mainButtonText(i), "button", 16, ml::kLightTextColour, 2, r));
		children.push_back(b);
	}
	children.push_back(buttonClip("btnMore", ml::kMoreButton, ml::kSideButtonColour));
	children.push_back(buttonClip("btnTandry", ml::kTandryButton, ml::kSideButtonColour));
	children.push_back(buttonClip("btnTwitter", ml::kTwitterButton, ml::kSideButtonColour));
	return widget(ml::kWidgetClips[0], std::move(children));
}

mm::SMenuClip panel()
{
	std::vector<mm::SMenuClip> buttons;
	for (int i = 0; i < ml::kPanelButtonCount; ++i)
	{
		const ml::SRect r = {ml::kPanelButton0.X0, ml::kPanelButton0.Y0 + ml::kPanelButtonStep * i, ml::kPanelButton0.X1,
			ml::kPanelButton0.Y1 + ml::kPanelButtonStep * i};
		mm::SMenuClip b = buttonClip("btnMenu" + std::to_string(i), r, ml::kPanelButtonColour, {0, 0, 0, 0}, {"selected"});
		b.labelFills = {{"selected", rgb(ml::kPanelSelectedColour)}};
		buttons.push_back(b);
	}
	mm::SMenuClip group = mm::clip("groupBoutons", std::move(buttons), {"Show4", "Show5"});
	mm::SMenuClip title = mm::clip("txtTitle", {field("text", ml::kPanelTitle, "title", 20, ml::kLightTextColour, 2)});
	return widget(ml::kWidgetClips[1], {title, group, buttonClip("btnBack", ml::kPanelBack, ml::kPanelButtonColour)});
}

mm::SMenuClip confirm()
{
	const ml::SRect& box = ml::kConfirmBox;
	return boxWidget(ml::kWidgetClips[21], box, ml::kConfirmColour,
		{field("txtMessage", ml::kConfirmMessage, "labelmedium", 16, ml::kDarkTextColour, 2, box),
			buttonClip("btnYes", ml::kConfirmYes, ml::kConfirmYesColour, box),
			buttonClip("btnNo", ml::kConfirmNo, ml::kConfirmNoColour, box)});
}

mm::SMenuClip tutorial(int index, const ml::SRect& box, const char* buttonName, const ml::SRect& button)
{
	mm::SMenuClip scroll = mm::clip("btnScroll", {field("txtContent", ml::kTutorialContent, "tutorialcontent", 14,
		ml::kLightTextColour, 0, box)});
	mm::SMenuClip group = mm::clip("group", {field("txtTitle", ml::kTutorialTitle, "tutorialtitle", 16,
		ml::kLightTextColour, 2, box), scroll, buttonClip(buttonName, button, ml::kTutorialButtonColour, box)});
	return boxWidget(ml::kWidgetClips[index], box, ml::kTutorialColour, {group});
}

mm::SMenuClip displays(int index)
{
	switch (index)
	{
	case 10:
	{
		const ml::SRect& box = ml::kAchievementBox;
		mm::SMenuClip anim = mm::clip("anim", {field("txtAchievement", ml::kAchievementHead, "labelsmall", 14,
			ml::kLightTextColour, 2, box), field("txtName", ml::kAchievementName, "labelsmall", 14, ml::kLightTextColour, 2, box),
			mm::clip("icon")});
		return boxWidget(ml::kWidgetClips[10], box, ml::kAchievementColour, {anim});
	}
	case 13:
		return widget(ml::kWidgetClips[13], {field("text", ml::kHelpText, "labelmedium", 14, ml::kLightTextColour),
			mm::placed(mm::clip("icon"), ml::kHelpIcon.X0 * ml::kTwips, ml::kHelpIcon.Y0 * ml::kTwips)});
	case 15:
		return widget(ml::kWidgetClips[15], {field("text", ml::kTitleText, "title", 20, ml::kLightTextColour, 2),
			mm::placed(mm::clip("icon"), ml::kTitleIcon.X0 * ml::kTwips, ml::kTitleIcon.Y0 * ml::kTwips)});
	case 16:
		return widget(ml::kWidgetClips[16], {mm::clip("group", {field("txtMoney", ml::kMoneyLabel, "labelsmall", 14,
			ml::kLightTextColour), field("txtAmount", ml::kMoneyAmount, "labelsmall", 14, ml::kLightTextColour, 1)})});
	case 18:
		return widget(ml::kWidgetClips[18], {field("text", ml::kArrowText, "labelsmall", 14, ml::kLightTextColour, 2),
			buttonClip("btnArrowLeft", ml::kArrowLeft, ml::kArrowColour),
			buttonClip("btnArrowRight", ml::kArrowRight, ml::kArrowColour)});
	case 20: return boxWidget(ml::kWidgetClips[20], ml::kBgMainPanel, ml::kBgMainColour);
	case 29: return widget(ml::kWidgetClips[29], {}, {"wide", "thin"});
	default: return widget(ml::kWidgetClips[index]);
	}
}

mm::SMenuClip texts()
{
	std::vector<mm::SMenuClip> fields;
	for (const ml::SMenuField& f : ml::kHudFields)
		fields.push_back(field(f.Name, f.Box, f.Font, f.Size, ml::kLightTextColour, f.Align));
	return mm::clip(ml::kTextsClip, std::move(fields));
}

std::string pictureClip(int i)
{
	return i < ml::kChapterCount ? "pic" + std::to_string(i + 1) : std::string("pic2_2");
}

//! path's clip (from the variable of its first name) on the stack.
SwfActions& clipOnStack(SwfActions& a, const std::vector<std::string>& path)
{
	a.getVariable(path[0]);
	for (std::size_t i = 1; i < path.size(); ++i)
		a.push({path[i]}).op(SwfOp::GetMember);
	return a;
}

mm::SMenuClip chapterIntro()
{
	std::vector<mm::SMenuClip> children;
	for (int i = 0; i <= ml::kChapterCount; ++i)
	{
		const std::uint8_t(&colour)[3] = i < ml::kChapterCount ? ml::kChapterColours[i] : ml::kChapter2SecondColour;
		mm::SMenuClip pic = boxClip(pictureClip(i), ml::kIntroPicture, colour);
		pic.bitmap = i < ml::kChapterCount ? ml::kChapterPictures[i] : ml::kChapter2SecondPicture;
		children.push_back(pic);
	}
	for (int i = 0; i < 6; ++i)
	{
		children.push_back(field(ml::kIntroFields[i], ml::kIntroFieldBoxes[i], i == 3 ? "labelbig" : "labelsmall", i == 3 ? 20 : 14,
			ml::kLightTextColour, 2));
	}
	mm::SMenuClip intro = widget(ml::kIntroClip, std::move(children));
	// The game's natives are methods of every object: the clip calls it on itself.
	SwfActions ended;
	ended.callMethod("this", ml::kIntroEndCallback).op(SwfOp::Pop);
	SwfActions hidden;
	hidden.callMethod("this", ml::kIntroEndCallback).op(SwfOp::Pop);
	clipOnStack(hidden, {"_root", ml::kIntroClip}).push({"_visible", false}).op(SwfOp::SetMember);
	intro.labelScripts = {{"show", ended}, {"hide", hidden}};
	return intro;
}

//! showChapterIntro (chapter, mission, number, title, text, mask): the six values into the fields,
//! the chapter's picture alone visible (with the second one for chapter 2 from mission 4), then
//! "show"; hideChapterIntro: "hide".
std::vector<mm::SMovieFunction> introFunctions()
{
	const std::vector<std::string> params = {"chapter", "mission", "number", "title", "text", "mask"};
	SwfActions show;
	for (int i = 0; i < 6; ++i)
		clipOnStack(show, {ml::kIntroClip, ml::kIntroFields[i]}).push({"text"}).getVariable(params[static_cast<std::size_t>(i)])
			.push({""}).op(SwfOp::Add2).op(SwfOp::SetMember); // as text: a field takes strings
	for (int i = 0; i <= ml::kChapterCount; ++i)
		clipOnStack(show, {ml::kIntroClip, pictureClip(i)}).push({"_visible", false}).op(SwfOp::SetMember);
	clipOnStack(show, {ml::kIntroClip}).push({"pic"}).getVariable("chapter").op(SwfOp::Add2).op(SwfOp::GetMember)
		.push({"_visible", true}).op(SwfOp::SetMember);
	// chapter == 2 && mission >= 4: the second picture too
	show.getVariable("chapter").push({2}).op(SwfOp::Equals2).op(SwfOp::Not).branchIf("one_picture");
	show.getVariable("mission").push({4}).op(SwfOp::Less2).branchIf("one_picture");
	clipOnStack(show, {ml::kIntroClip, pictureClip(ml::kChapterCount)}).push({"_visible", true}).op(SwfOp::SetMember);
	show.label("one_picture");
	clipOnStack(show, {ml::kIntroClip}).push({"_visible", true}).op(SwfOp::SetMember);
	show.callMethod(ml::kIntroClip, "gotoAndPlay", {"show"}).op(SwfOp::Pop);
	SwfActions hide;
	hide.callMethod(ml::kIntroClip, "gotoAndPlay", {"hide"}).op(SwfOp::Pop);
	return {{ml::kShowIntroFunction, params, show}, {ml::kHideIntroFunction, {}, hide}};
}

} // namespace

mm::SMenuMovie contractMovie()
{
	mm::SMenuMovie movie;
	movie.stageWidth = ml::kStageWidth * ml::kTwips;
	movie.stageHeight = ml::kStageHeight * ml::kTwips;
	movie.frameRateField = ml::kFrameRateField;
	for (int i = 0; i < ml::kChapterCount; ++i)
		movie.bitmaps.push_back({ml::kChapterPictures[i], ml::kChapterPictureSide, ml::kChapterPictureSide,
			rgb(ml::kChapterColours[i])});
	movie.bitmaps.push_back({ml::kChapter2SecondPicture, ml::kChapterPictureSide, ml::kChapterPictureSide,
		rgb(ml::kChapter2SecondColour)});
	std::vector<mm::SMenuClip>& top = movie.top;
	top.push_back(mm::clip(ml::kDummyClip));
	// Backdrops first, the dialogs and the top bar last: later clips draw over earlier ones.
	for (int index : {29, 19, 20, 17})
		top.push_back(displays(index));
	top.push_back(mainMenu());
	top.push_back(panel());
	for (int index = 2; index < 34; ++index)
	{
		const bool placedAbove = index == 17 || index == 19 || index == 20 || index == 29;
		const bool shared = index == 30 || index == 33;
		if (placedAbove || shared || index == 21 || index == 23 || index == 24 || index == 32)
			continue;
		top.push_back(displays(index));
	}
	top.push_back(tutorial(23, ml::kTutorialBox, "btnClose", ml::kTutorialClose));
	top.push_back(tutorial(24, ml::kTutoBlockBox, "btnOk", ml::kTutoBlockOk));
	top.push_back(confirm());
	top.push_back(widget(ml::kWidgetClips[32]));
	top.push_back(mm::clip(ml::kFlushMarkers[0]));
	top.push_back(chapterIntro());
	top.push_back(texts());
	top.push_back(boxClip(ml::kDialogArrowClip, ml::kDialogArrow, ml::kLightTextColour));
	top.push_back(mm::clip(ml::kFlushMarkers[1]));
	for (const char* name : ml::kKoreanClips)
		top.push_back(mm::clip(name));
	movie.functions = introFunctions();
	// The intro is up only between showChapterIntro and the end of its "hide".
	clipOnStack(movie.script, {ml::kIntroClip}).push({"_visible", false}).op(SwfOp::SetMember);
	return movie;
}

std::vector<std::uint8_t> contractMovieBytes()
{
	return mm::MenuMovieBuilder().build(contractMovie());
}


} // namespace menu_layout
