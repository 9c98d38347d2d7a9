// The menu movie's contract described once, for the pack part that writes "newmenu.fua" and the
// tests that build it (whole, or with a clip taken out) in memory.
#include "MenuMovieContract.h"

#include <iterator>
#include <string>
#include <vector>

#include "MenuMovieLayout.h"
#include "SampleTown.h"

namespace menu_layout
{

namespace
{
namespace ml = menu_layout;
namespace mm = menu_movie;

// The parameter is a reference to an array of exactly three bytes, so a pointer or a table of
// another length does not compile.
mm::Rgb rgb(const std::uint8_t (&c)[3])
{
	return {c[0], c[1], c[2]};
}

//! path's clip (from the variable of its first name) on the stack.
SwfActions& clipOnStack(SwfActions& a, const std::vector<std::string>& path)
{
	// The path needs at least one name, since path[0] is read unchecked. This first name is looked
	// up as a variable, so "this" and "_root" work here as well as a clip's name.
	a.getVariable(path[0]);
	// GetMember takes the name and the object below it and leaves the member, so however long the
	// path is, one value is added to the stack. {"this", "group", "btnClose"} ends as
	// this.group.btnClose.
	for (std::size_t i = 1; i < path.size(); ++i)
		a.push({path[i]}).op(SwfOp::GetMember);
	// Returns the caller's own action list, so the usual ending can be chained: push a member name
	// and a value, then SetMember, which takes the clip, the name and the value and leaves the
	// stack as it was.
	return a;
}

//! A clip at the rectangle's corner (relative to origin) with a box of its size.
mm::SMenuClip boxClip(const std::string& name, const ml::SRect& r, const std::uint8_t (&colour)[3],
	const ml::SRect& origin = {0, 0, 0, 0})
{
	mm::SMenuClip c = mm::clip(name);
	// Rectangles are in pixels and clips in twips. With r.X0 = 110 and origin.X0 = 100 the clip
	// stands 10 * kTwips from its parent's left edge. A child of a clip that was itself placed at
	// a box must get that box as origin, or the offset is counted twice.
	c.x = (r.X0 - origin.X0) * ml::kTwips;
	c.y = (r.Y0 - origin.Y0) * ml::kTwips;
	c.width = r.width() * ml::kTwips;
	c.height = r.height() * ml::kTwips;
	c.fill = rgb(colour);
	c.boxUnder = true;
	return c;
}

// A text field in the rectangle, with the same pixel to twip conversion and origin rule as
// boxClip. The font size is given in pixels too. Align 2 centres the text, as buttonClip's caption
// uses it.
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
	// The box is placed relative to origin, while the caption below is placed relative to r, so
	// the caption keeps its place in the button whatever parent the button has.
	mm::SMenuClip b = boxClip(name, r, colour, origin);
	b.labels = mm::buttonLabels();
	// Extra labels go after the standard ones, and labelFrames below gives them the same single
	// frame. The panel adds "selected" this way, and the map tabs add "open" and "close".
	b.labels.insert(b.labels.end(), extraLabels.begin(), extraLabels.end());
	b.labelFrames = 1;
	// The caption is 20 pixels high, centred vertically, and 4 pixels in from either side. In a
	// button 30 high the offset is (30 - 20) / 2 = 5, so the text runs from 5 to 25 below the
	// button's top.
	const ml::SRect text = {r.X0 + 4, r.Y0 + (r.height() - 20) / 2, r.X1 - 4, r.Y0 + (r.height() - 20) / 2 + 20};
	b.children.push_back(field("text", text, "button", 16, ml::kLightTextColour, 2, r));
	return b;
}

//! The end of a widget's "hide": the clip goes from the screen, as a widget that slid away.
mm::SLabelScript hiddenAtTheEnd()
{
	SwfActions a;
	clipOnStack(a, {"this"}).push({"_visible", false}).op(SwfOp::SetMember);
	// The third member is left at its default here. contentShown sets it to true to have its
	// script run on the label's first frame, so a script that must wait for the slide to finish
	// leaves it alone.
	return {"hide", a};
}

//! On the label, the caption of a button the game writes no text to. Set as the widget shows rather
//! than as the field's first text, which is laid out before the game's fonts are there.
mm::SLabelScript captionOn(const char* label, const std::vector<std::string>& button, const char* caption)
{
	// Builds the path from the widget down to the button's field: {"group", "btnClose"} gives
	// this.group.btnClose.text. That last "text" is the field's name, and the "text" pushed
	// further down is the field's property that receives the caption.
	std::vector<std::string> path = {"this"};
	path.insert(path.end(), button.begin(), button.end());
	path.push_back("text");
	SwfActions a;
	clipOnStack(a, path).push({"text", caption}).op(SwfOp::SetMember);
	return {label, a};
}

//! A widget clip: its children and the "show" and "hide" labels of kWidgetLabelFrames frames.
mm::SMenuClip widget(const std::string& name, std::vector<mm::SMenuClip> children = {}, std::vector<std::string> extra = {})
{
	// "show" and "hide" come first on the timeline, then any extra labels. All of them get
	// kWidgetLabelFrames frames, extras included.
	std::vector<std::string> labels = {"show", "hide"};
	labels.insert(labels.end(), extra.begin(), extra.end());
	// No position is set, unlike in boxWidget, so children are given in stage coordinates with the
	// default zero origin.
	mm::SMenuClip c = mm::clip(name, std::move(children), std::move(labels));
	c.labelFrames = ml::kWidgetLabelFrames;
	c.labelScripts.push_back(hiddenAtTheEnd());
	return c;
}

//! A widget clip with a box of its own: placed at the box, children relative to it.
mm::SMenuClip boxWidget(const std::string& name, const ml::SRect& r, const std::uint8_t (&colour)[3],
	std::vector<mm::SMenuClip> children = {})
{
	// Since the clip stands at the box's corner, callers pass the same box as origin for each
	// child they give in stage coordinates. The labels and the "hide" script must stay in step
	// with widget(), which is not called here.
	mm::SMenuClip c = boxClip(name, r, colour);
	c.children = std::move(children);
	c.labels = {"show", "hide"};
	c.labelFrames = ml::kWidgetLabelFrames;
	c.labelScripts.push_back(hiddenAtTheEnd());
	return c;
}

// The title menu's column of buttons and its three side buttons. The column's buttons are made
// from boxClip rather than buttonClip because their caption boxes come from mainButtonText and
// their states have colours of their own.
mm::SMenuClip mainMenu()
{
	std::vector<mm::SMenuClip> children;
	for (int i = 0; i < ml::kMainButtonCount; ++i)
	{
		const ml::SRect r = ml::mainButton(i);
		mm::SMenuClip b = boxClip("btnMain" + std::to_string(i), r, ml::kMainIdleColour);
		b.labels = mm::buttonLabels();
		b.labelFrames = 1;
		// Fills are matched to frames by label name, so these names have to be among those that
		// buttonLabels returns. Released and clicked keep the focus colour, as the button still
		// has the focus then.
		b.labelFills = {{"activated", rgb(ml::kMainIdleColour)}, {"focus_out", rgb(ml::kMainIdleColour)},
			{"focus_in", rgb(ml::kMainFocusColour)}, {"released", rgb(ml::kMainFocusColour)},
			{"clicked", rgb(ml::kMainFocusColour)}, {"pressed", rgb(ml::kMainPressedColour)},
			{"disabled", rgb(ml::kMainDisabledColour)}};
		// mainButtonText gives a stage rectangle, so the button's own rectangle is the origin that
		// brings it into the button.
		b.children.push_back(field("text", ml::mainButtonText(i), "button", 16, ml::kLightTextColour, 2, r));
		children.push_back(b);
	}
	children.push_back(buttonClip("btnMore", ml::kMoreButton, ml::kSideButtonColour));
	children.push_back(buttonClip("btnTandry", ml::kTandryButton, ml::kSideButtonColour));
	children.push_back(buttonClip("btnTwitter", ml::kTwitterButton, ml::kSideButtonColour));
	mm::SMenuClip menu = widget(ml::kWidgetClips[0], std::move(children));
	// Also as the game hides every widget at its start: the captions' layout is made then, not in
	// the middle of a level.
	for (const char* label : {"show", "hide"})
		menu.labelScripts.push_back(captionOn(label, {"btnTandry"}, ml::kTandryCaption));
	return menu;
}

// The tabbed panel: a title, a group of tab buttons that can show four or five of them, and a back
// button beside the group.
mm::SMenuClip panel()
{
	std::vector<mm::SMenuClip> buttons;
	for (int i = 0; i < ml::kPanelButtonCount; ++i)
	{
		// Button i is the first button's rectangle moved down by i steps. With a step of 40,
		// button 2 lies 80 pixels below button 0, with the same width and height.
		const ml::SRect r = {ml::kPanelButton0.X0, ml::kPanelButton0.Y0 + ml::kPanelButtonStep * i, ml::kPanelButton0.X1,
			ml::kPanelButton0.Y1 + ml::kPanelButtonStep * i};
		mm::SMenuClip b = buttonClip("btnMenu" + std::to_string(i), r, ml::kPanelButtonColour, {0, 0, 0, 0}, {"selected"});
		// Only "selected" gets a fill of its own. The other labels have no entry, so they rely on
		// the box colour given to buttonClip.
		b.labelFills = {{"selected", rgb(ml::kPanelSelectedColour)}};
		buttons.push_back(b);
	}
	// These labels belong to the inner group, not to the widget, so the number of tabs can change
	// without replaying the widget's own "show" or "hide".
	mm::SMenuClip group = mm::clip("groupBoutons", std::move(buttons), {"Show4", "Show5"});
	// "Show4" is the panel of four tabs: the fifth button goes, so no empty box stands under them.
	const std::string last = "btnMenu" + std::to_string(ml::kPanelButtonCount - 1);
	// Both labels need a script, because _visible keeps its value across jumps. Without the one on
	// "Show5", the last button would stay hidden once "Show4" had played.
	for (const bool five : {false, true})
	{
		SwfActions a;
		clipOnStack(a, {"this", last}).push({"_visible", five}).op(SwfOp::SetMember);
		group.labelScripts.push_back({five ? "Show5" : "Show4", a});
	}
	// Here "txtTitle" is a clip holding a field named "text", while in the other widgets
	// "txtTitle" is the field itself. The path to the string is therefore one level deeper.
	mm::SMenuClip title = mm::clip("txtTitle", {field("text", ml::kPanelTitle, "title", 20, ml::kLightTextColour, 2)});
	return widget(ml::kWidgetClips[1], {title, group, buttonClip("btnBack", ml::kPanelBack, ml::kPanelButtonColour)});
}

// The yes or no dialog. Its message and buttons are given in stage coordinates and brought into
// the box through the origin argument.
mm::SMenuClip confirm()
{
	const ml::SRect& box = ml::kConfirmBox;
	return boxWidget(ml::kWidgetClips[21], box, ml::kConfirmColour,
		{field("txtMessage", ml::kConfirmMessage, "labelmedium", 16, ml::kDarkTextColour, 2, box),
			buttonClip("btnYes", ml::kConfirmYes, ml::kConfirmYesColour, box),
			buttonClip("btnNo", ml::kConfirmNo, ml::kConfirmNoColour, box)});
}

// A box whose colour tells which label it stands on. Labels and fills are paired by position, so
// their order must agree.
mm::SMenuClip labelledBox(const std::string& name, const ml::SRect& r, const std::uint8_t (&colour)[3],
	const std::vector<std::string>& labels, const std::vector<mm::Rgb>& fills, const ml::SRect& origin = {0, 0, 0, 0})
{
	mm::SMenuClip c = boxClip(name, r, colour, origin);
	c.labels = labels;
	// Stops at the shorter list. With three labels and two fills, the third label still exists but
	// gets no entry in labelFills.
	for (std::size_t i = 0; i < labels.size() && i < fills.size(); ++i)
		c.labelFills.push_back({labels[i], fills[i]});
	return c;
}

// One sound row: the bar button, the mute box and the value. The index reads two tables, so it
// must be below kVolumeBarCount. The row's clip has no position, so its parts stay in stage
// coordinates.
mm::SMenuClip volumeBar(int i)
{
	const ml::SRect& button = ml::kVolumeButtons[i];
	mm::SMenuClip volume = boxClip("btnVolume", button, ml::kVolumeEmptyColour);
	volume.frames = ml::kVolumeFrames;
	volume.barColor = rgb(ml::kVolumeFillColour);
	// The mute box and the value take their top and bottom from the bar button, so moving a button
	// in the layout moves its whole row.
	const ml::SRect mute = {ml::kVolumeMuteX0, button.Y0, ml::kVolumeMuteX0 + ml::kVolumeMuteWidth, button.Y1};
	const ml::SRect text = {ml::kVolumeTextX0, button.Y0, ml::kVolumeTextX1, button.Y1};
	return mm::clip(ml::kVolumeBars[i], {volume,
		labelledBox("btnMute", mute, ml::kMuteOnColour, {"on", "off"}, {rgb(ml::kMuteOnColour), rgb(ml::kMuteOffColour)}),
		field("txtVolume", text, "labelsmall", 14, ml::kLightTextColour, 1)});
}

mm::SMenuClip volumes()
{
	std::vector<mm::SMenuClip> children;
	for (int i = 0; i < ml::kVolumeBarCount; ++i)
	{
		const ml::SRect& button = ml::kVolumeButtons[i];
		// The title is a sibling of the bar's clip, not a child. It ends 4 pixels before the
		// button: a button starting at 200 gives a title ending at 196.
		children.push_back(field(ml::kVolumeTitles[i], {ml::kVolumeTitleX0, button.Y0, button.X0 - 4, button.Y1}, "labelsmall",
			14, ml::kLightTextColour));
		children.push_back(volumeBar(i));
	}
	// It has the same part names as a selector row, but its boxes and the value's font are its
	// own, so selector() is not used.
	children.push_back(mm::clip("playlist", {field("txtTitle", ml::kPlaylistTitle, "labelsmall", 14, ml::kLightTextColour),
		buttonClip("btnLeft", ml::kPlaylistLeft, ml::kSelectorButtonColour),
		field("txtValue", ml::kPlaylistValue, ml::kPlaylistFont, 14, ml::kLightTextColour, 2),
		buttonClip("btnRight", ml::kPlaylistRight, ml::kSelectorButtonColour)}));
	return widget(ml::kWidgetClips[7], std::move(children));
}

//! A selector row's title, arrows and value (the value over an optional background).
std::vector<mm::SMenuClip> selector(std::int32_t y, bool background)
{
	// Only the vertical position differs between rows, and selectorRow turns it into the four
	// rectangles used below.
	const ml::SSelectorRow row = ml::selectorRow(y);
	std::vector<mm::SMenuClip> children;
	// The background goes in first so that the title, value and arrows draw over it. Its box is a
	// constant and does not follow y, so moving such a row means moving that constant too.
	if (background)
		children.push_back(boxClip("selectionBackground", ml::kSelectionBackground, ml::kSelectionColour));
	children.push_back(field("txtTitle", row.Title, "labelsmall", 14, ml::kLightTextColour));
	children.push_back(buttonClip("btnLeft", row.Left, ml::kSelectorButtonColour));
	children.push_back(field("txtValue", row.Value, "labelsmall", 14, ml::kLightTextColour, 2));
	children.push_back(buttonClip("btnRight", row.Right, ml::kSelectorButtonColour));
	return children;
}

// Two selector rows with identical part names. Each sits in a group clip of its own, which keeps
// the two "btnLeft", "btnRight" and "txtValue" apart.
mm::SMenuClip controls()
{
	std::vector<mm::SMenuClip> groups;
	for (int i = 0; i < 2; ++i)
		groups.push_back(mm::clip(ml::kControlGroups[i], selector(ml::kControlRowY[i], false)));
	return widget(ml::kWidgetClips[8], std::move(groups));
}

// One selector row placed straight in the widget, without a group clip, so "btnOk" is a sibling of
// the row's arrows and texts.
mm::SMenuClip language()
{
	std::vector<mm::SMenuClip> children = selector(ml::kLanguageRowY, false);
	children.push_back(buttonClip("btnOk", ml::kLanguageOk, ml::kTutorialButtonColour));
	return widget(ml::kWidgetClips[9], std::move(children));
}

mm::SMenuClip gameSetting()
{
	std::vector<mm::SMenuClip> children = selector(ml::kGameSettingRowY, true);
	children.push_back(buttonClip("btnOk", ml::kGameSettingOk, ml::kTutorialButtonColour));
	return widget(ml::kWidgetClips[28], std::move(children));
}

//! fscommand(command) as a frame's actions.
SwfActions command(const char* name)
{
	SwfActions a;
	mm::fsCommand(a, name);
	return a;
}

//! A list's scroll clip: one frame a pixel over a row, looping, the command on its first frame.
mm::SMenuClip scrollClip(std::vector<mm::SMenuClip> children, std::int32_t rowHeight, const char* commandName)
{
	mm::SMenuClip anim = mm::clip("anim", std::move(children));
	// With a row height of 24 there are 24 frames, each a pixel further on, and then the loop
	// jumps back by one row. The height passed must be the spacing the children were laid out
	// with, or the jump shows.
	anim.frames = rowHeight;
	anim.frameShift = ml::kTwips;
	anim.framesLoop = true;
	// Frame 0 is reached again on each pass of the loop, so the command goes out once for every
	// row scrolled, not just once at the start.
	anim.frameScripts.push_back({0, command(commandName)});
	return anim;
}

mm::SMenuClip statistics()
{
	const ml::SRect& list = ml::kStatisticsList;
	// The fields are children of the box, which stands at the list's corner, so each of them gets
	// the list as origin.
	mm::SMenuClip rows = boxClip("btnScroll", list, ml::kListColour);
	for (int i = 0; i < ml::kStatisticsRows; ++i)
	{
		const std::int32_t y = list.Y0 + ml::kStatisticsRowHeight * i + 8;
		// Each row uses two numbers, the name at 2 * i and the value at 2 * i + 1. Row 3 is made
		// of "entry6" and "entry7". Code that fills the list has to count the same way.
		rows.children.push_back(field("entry" + std::to_string(2 * i), {list.X0 + 4, y, list.X0 + ml::kStatisticsNameWidth, y + 20},
			"labelsmall", 14, ml::kLightTextColour, 0, list));
		rows.children.push_back(field("entry" + std::to_string(2 * i + 1),
			{list.X0 + ml::kStatisticsNameWidth + 4, y, list.X1 - 4, y + 20}, "labelsmall", 14, ml::kLightTextColour, 1, list));
	}
	mm::SMenuClip anim = scrollClip({rows}, ml::kStatisticsRowHeight, ml::kStatisticsCommand);
	return widget(ml::kWidgetClips[12], {anim});
}

//! updateLayout: the description under the title, however high the title's text.
SwfActions rowLayout()
{
	SwfActions a;
	// The description and "_y" are left on the stack while the sum is worked out above them. The
	// final SetMember then finds object, name and value in the order it needs.
	clipOnStack(a, {"this", "txtDescription"}).push({"_y"});
	clipOnStack(a, {"this", "txtTitle"}).push({"_y"}).op(SwfOp::GetMember);
	clipOnStack(a, {"this", "txtTitle"}).push({"textHeight"}).op(SwfOp::GetMember).op(SwfOp::Add2);
	// Adds a gap of 2 pixels and stores the result. A title at _y 5 with a text height of 18 puts
	// the description at 5 + 18 + 2 = 25.
	a.push({2}).op(SwfOp::Add2).op(SwfOp::SetMember);
	return a;
}

mm::SMenuClip achievements()
{
	const ml::SRect& list = ml::kAchievementsList;
	mm::SMenuClip rows = boxClip("btnScroll", list, ml::kListColour);
	// The order must match {"lock", "unlock"} below, because labelledBox pairs the two lists by
	// position.
	std::vector<mm::Rgb> iconFills = {rgb(ml::kIconLockColour), rgb(ml::kIconUnlockColour)};
	for (int i = 0; i < ml::kAchievementsRows; ++i)
	{
		mm::SMenuClip row = mm::clip("entry" + std::to_string(i),
			{field("txtTitle", ml::kAchievementRowTitle, "labelmedium", 16, ml::kLightTextColour),
				field("txtDescription", ml::kAchievementRowText, "labelsmall", 14, ml::kLightTextColour),
				labelledBox("icon", ml::kAchievementRowIcon, ml::kIconLockColour, {"lock", "unlock"}, iconFills)});
		// The row's parts have the same boxes in every row, relative to the row. Only the row clip
		// moves, by whole row heights inside the list box.
		row.y = ml::kAchievementsRowHeight * i * ml::kTwips;
		// Every row carries its own copy of the function. Its actions start from "this", so a call
		// on one row lays out that row only.
		row.functions.push_back({ml::kAchievementLayoutFunction, {}, rowLayout()});
		rows.children.push_back(row);
	}
	mm::SMenuClip anim = scrollClip({rows}, ml::kAchievementsRowHeight, ml::kAchievementsCommand);
	// The extra "content" level is part of the path that contractMovie stops,
	// "widgetAchievements.content.anim". Removing it here means changing that path as well.
	return widget(ml::kWidgetClips[11], {mm::clip("content", {anim})});
}

// The scrolling credits. Here the box is a sibling of the fields rather than their parent, so the
// fields keep stage coordinates and take no origin. The box goes first to lie under them.
mm::SMenuClip about()
{
	const ml::SRect& list = ml::kAboutList;
	std::vector<mm::SMenuClip> children = {boxClip("btnTexts", list, ml::kListColour)};
	for (int i = 0; i < ml::kAboutRows; ++i)
	{
		const std::int32_t y = list.Y0 + ml::kAboutRowHeight * i;
		children.push_back(field("txtAbout" + std::to_string(i), {list.X0 + 4, y, list.X1 - 4, y + ml::kAboutRowHeight},
			"labelsmall", 14, ml::kLightTextColour, 2));
	}
	return widget(ml::kWidgetClips[14], {scrollClip(std::move(children), ml::kAboutRowHeight, ml::kAboutCommand)});
}

//! A scroll arrow: its box with a centred ".text" for its mark.
mm::SMenuClip arrowClip(const std::string& name, const ml::SRect& r, const ml::SRect& origin)
{
	mm::SMenuClip a = boxClip(name, r, ml::kTutorialArrowColour, origin);
	// The field covers the whole arrow. With r as origin it starts at 0, 0 inside it, whatever
	// origin the arrow itself was placed by.
	a.children.push_back(field("text", {r.X0, r.Y0, r.X1, r.Y1}, "button", 14, ml::kLightTextColour, 2, r));
	return a;
}

// Builds either tutorial window. The two differ in widget index, box and scroll box, and the
// blocking one has an extra "btnOk".
mm::SMenuClip tutorial(int index, const ml::SRect& box, const ml::SRect& scrollBox, bool blocking)
{
	// No origin is passed, so kTutorialBody is read as relative to the scroll clip that takes this
	// field as its child.
	mm::SMenuClip body = field("txtContent", ml::kTutorialBody, "tutorialcontent", 14, ml::kLightTextColour, 0);
	body.multiline = true;
	mm::SMenuClip scroll = boxClip("btnScroll", scrollBox, ml::kTutorialColour, box);
	scroll.children.push_back(body);
	// Each frame is one scroll position. With steps of 10 pixels, frame 3 has the text shifted by
	// 30. Unlike scrollClip, this neither loops nor sends a command.
	scroll.frames = ml::kTutorialSteps;
	scroll.frameShift = ml::kTutorialStepPixels * ml::kTwips;
	std::vector<mm::SMenuClip> children = {field("txtTitle", ml::kTutorialTitle, "tutorialtitle", 16, ml::kLightTextColour, 2,
		box), scroll, arrowClip("arrowUp", ml::kTutorialArrowUp, box), arrowClip("arrowDown", ml::kTutorialArrowDown, box),
		buttonClip("btnClose", ml::kTutorialClose, ml::kTutorialButtonColour, box)};
	if (blocking)
		children.push_back(buttonClip("btnOk", ml::kTutoBlockOk, ml::kTutorialButtonColour, box));
	// All parts sit in "group", which is why the caption paths below begin with that name. The
	// group has no position, so the parts' origin is still the window's box.
	mm::SMenuClip tutorialBox = boxWidget(ml::kWidgetClips[index], box, ml::kTutorialColour, {mm::clip("group", std::move(children))});
	for (const char* label : {"show", "hide"})
	{
		tutorialBox.labelScripts.push_back(captionOn(label, {"group", "btnClose"}, ml::kTutorialCloseCaption));
		tutorialBox.labelScripts.push_back(captionOn(label, {"group", "arrowUp"}, ml::kTutorialArrowUpMark));
		tutorialBox.labelScripts.push_back(captionOn(label, {"group", "arrowDown"}, ml::kTutorialArrowDownMark));
	}
	return tutorialBox;
}

std::vector<std::string> achievementIcons()
{
	std::vector<std::string> labels;
	// Numbers are padded to two digits: 7 gives "achievement07" and 12 gives "achievement12".
	for (int i = 0; i < ml::kAchievementIconCount; ++i)
		labels.push_back(std::string(i < 10 ? "achievement0" : "achievement") + std::to_string(i));
	return labels;
}


//! An icon clip with a label per name and per name + "_sel": greyed, or in the name's colour.
void addIconLabels(mm::SMenuClip& icon, const char* name, const std::uint8_t (&colour)[3])
{
	const std::string plain = name;
	const std::string selected = plain + ml::kShopIconSelected;
	icon.labels.push_back(plain);
	// Each label is added together with its own fill entry, as the fill is found by label name and
	// not by position.
	icon.labelFills.push_back({plain, rgb(ml::kShopIconDimColour)});
	icon.labels.push_back(selected);
	icon.labelFills.push_back({selected, rgb(colour)});
}

// The shop's rows, all built alike. Each row's icon carries the labels of every item and every
// rental, so any row can show any article by a jump to its label.
mm::SMenuClip shop()
{
	std::vector<mm::SMenuClip> rows;
	for (int i = 0; i < ml::kShopRowCount; ++i)
	{
		const ml::SRect r = ml::shopRow(i);
		mm::SMenuClip row = boxClip("btnItem" + std::to_string(i), r, ml::kShopRowColour);
		row.labels = mm::buttonLabels();
		row.labelFrames = 1;
		row.labelFills = {{"activated", rgb(ml::kShopRowColour)}, {"focus_out", rgb(ml::kShopRowColour)},
			{"disabled", rgb(ml::kShopRowDisabledColour)}};
		// The zero origin is right because the row clip already stands at shopRow(i). Passing r
		// here would subtract the row's position from boxes that never included it.
		const ml::SRect inRow = {0, 0, 0, 0}; // the row's boxes are given in the row
		mm::SMenuClip icon = boxClip("icon", ml::kShopRowIcon, ml::kShopIconDimColour, inRow);
		icon.labelFrames = 1;
		for (int item = 0; item < ml::kShopItemCount; ++item)
			addIconLabels(icon, ml::kShopItemIcons[item], ml::kShopItemColours[item]);
		// The number of rentals comes from the town's table and the colours from the layout's, so
		// a new rental needs a colour at the same index. Every entry adds two labels: 5 items and
		// 3 rentals would give 16.
		for (std::size_t rental = 0; rental < std::size(sample_town::kCarRentals); ++rental)
			addIconLabels(icon, sample_town::kCarRentals[rental].Icon, *ml::kRentalIconColours[rental]);
		row.children = {icon, field("txtName", ml::kShopRowName, "labelsmall", 14, ml::kLightTextColour, 0, inRow),
			field("txtPrice", ml::kShopRowPrice, "labelsmall", 14, ml::kLightTextColour, 1, inRow),
			field("txtAvailability", ml::kShopRowAvailability, "labeltiny", 12, ml::kLightTextColour, 0, inRow)};
		rows.push_back(row);
	}
	return widget(ml::kWidgetClips[3], std::move(rows));
}

// The bribe screen: a bar of badges, the price and value texts and the button. The zero level's
// text is a child of the bar and so takes the bar as origin, while the other parts stay in stage
// coordinates.
mm::SMenuClip corruption()
{
	const ml::SRect& bar = ml::kCorruptionBadges;
	mm::SMenuClip badges = boxClip("badges", bar, ml::kCorruptionBarColour);
	badges.frames = ml::kCorruptionBadgeFrames;
	badges.barColor = rgb(ml::kCorruptionBadgeColour);
	badges.children.push_back(field("txtWantedLevel0", ml::kCorruptionLevelZero, "labelmedium", 16, ml::kLightTextColour, 2, bar));
	return widget(ml::kWidgetClips[5], {field("txtTitle", ml::kCorruptionTitle, "title", 20, ml::kLightTextColour, 2), badges,
		field("txtPrice", ml::kCorruptionPrice, "labelsmall", 14, ml::kLightTextColour, 1),
		field("txtValue", ml::kCorruptionValue, "labelsmall", 14, ml::kLightTextColour, 1),
		field("txtSlash", ml::kCorruptionSlash, "labelsmall", 14, ml::kLightTextColour, 2),
		field("txtPerBadge", ml::kCorruptionPerBadge, "labelsmall", 14, ml::kLightTextColour, 0),
		buttonClip("btnCorrupt", ml::kCorruptionButton, ml::kCorruptionButtonColour)});
}

mm::SMenuClip mission()
{
	// Names and colours are two tables paired by position. The icon's box starts in the first
	// contact's colour.
	std::vector<std::string> contacts(std::begin(ml::kMissionContacts), std::end(ml::kMissionContacts));
	std::vector<mm::Rgb> fills;
	for (const auto& c : ml::kMissionContactColours)
		fills.push_back(rgb(c));
	mm::SMenuClip icon = labelledBox("iconNPC", ml::kMissionIcon, ml::kMissionContactColours[0], contacts, fills);
	icon.children.push_back(field("question", ml::kMissionQuestion, "labelbig", 20, ml::kLightTextColour, 2, ml::kMissionIcon));
	mm::SMenuClip objective = field("txtObjective", ml::kMissionObjective, "labelsmall", 14, ml::kLightTextColour, 0);
	objective.multiline = true;
	std::vector<mm::SMenuClip> children = {icon, objective};
	for (int i = 0; i < 3; ++i)
	{
		// Each pass places a title and its value on the same line. With a first row at 200 and a
		// step of 22, the lines start at 200, 222 and 244. The title's box ends where the value's
		// begins.
		const std::int32_t y = ml::kMissionRowY + ml::kMissionRowStep * i;
		children.push_back(field(ml::kMissionRows[i][0], {ml::kMissionTitleX0, y, ml::kMissionValueX0, y + 20}, "labelsmall", 14,
			ml::kLightTextColour, 0));
		children.push_back(field(ml::kMissionRows[i][1], {ml::kMissionValueX0, y, ml::kMissionValueX1, y + 20}, "labelsmall", 14,
			ml::kLightTextColour, 0));
	}
	children.push_back(field("txtMessage", ml::kMissionMessage, "labelmedium", 16, ml::kLightTextColour, 2));
	children.push_back(buttonClip("btnStartMission", ml::kMissionStart, ml::kMissionButtonColour));
	children.push_back(buttonClip("btnAbortMission", ml::kMissionAbort, ml::kMissionButtonColour));
	return widget(ml::kWidgetClips[6], std::move(children));
}

//! The content's visibility on a tab's label.
mm::SLabelScript contentShown(const char* label, const std::string& content, bool shown)
{
	SwfActions a;
	clipOnStack(a, {"this", content}).push({"_visible", shown}).op(SwfOp::SetMember);
	// The true makes the script run on the label's first frame instead of its end. The widget
	// stops on that frame, so a script at the end would not be reached.
	return {label, a, true};
}

//! A map tab: "open" and "close" on the widget and its button, an arrow with "up" and "down",
//! and the content (text only, so the map shows through), shown only while open: the widget jumps
//! to a label and stops there, so the label's first frame says it.
mm::SMenuClip mapTab(int index, const char* button, const ml::SRect& buttonBox, const ml::SRect& arrowBox,
	mm::SMenuClip content)
{
	// The name is copied before content is moved into the widget below. Afterwards content.name
	// could no longer be relied on, and the two visibility scripts need it.
	const std::string name = content.name;
	mm::SMenuClip tab = buttonClip(button, buttonBox, ml::kMapTabColour, {0, 0, 0, 0}, {"open", "close"});
	// Both labels have the same colour. They are there so that a jump to "up" or "down" finds its
	// label.
	mm::SMenuClip arrow = labelledBox("arrow", arrowBox, ml::kMapArrowColour, {"up", "down"},
		{rgb(ml::kMapArrowColour), rgb(ml::kMapArrowColour)});
	mm::SMenuClip w = widget(ml::kWidgetClips[index], {std::move(content), tab, arrow}, {"open", "close"});
	w.labelScripts.push_back(contentShown("open", name, true));
	w.labelScripts.push_back(contentShown("close", name, false));
	return w;
}

mm::SMenuClip objectiveTab()
{
	return mapTab(2, "btnObjective", ml::kObjectiveButton, ml::kObjectiveArrow,
		field("text", ml::kObjectiveText, "labelsmall", 14, ml::kLightTextColour, 0));
}

// The legend's lines share one "group" clip, so that the tab's scripts can show or hide all of
// them through a single name.
mm::SMenuClip legendTab()
{
	std::vector<mm::SMenuClip> lines;
	for (int i = 0; i < ml::kLegendLines; ++i)
	{
		const ml::SRect& r = ml::kLegendLine0;
		lines.push_back(field("txt" + std::to_string(i), {r.X0, r.Y0 + ml::kLegendLineStep * i, r.X1, r.Y1 + ml::kLegendLineStep * i},
			"labeltiny", 12, ml::kLightTextColour, 0));
	}
	return mapTab(4, "btnLegend", ml::kLegendButton, ml::kLegendArrow, mm::clip("group", std::move(lines)));
}

// Makes the widget for an index into kWidgetClips. The menu, the panel, the confirm dialog and the
// two tutorials have builders of their own, and asking for their indices here gives only an empty
// widget.
mm::SMenuClip displays(int index)
{
	switch (index)
	{
	case 10:
	{
		// The widget stands at this box, so the texts inside "anim" take it as origin. The icon is
		// a clip with labels only and draws no box.
		const ml::SRect& box = ml::kAchievementBox;
		mm::SMenuClip anim = mm::clip("anim", {field("txtAchievement", ml::kAchievementHead, "labelsmall", 14,
			ml::kLightTextColour, 2, box), field("txtName", ml::kAchievementName, "labelsmall", 14, ml::kLightTextColour, 2, box),
			mm::clip("icon", {}, achievementIcons())});
		return boxWidget(ml::kWidgetClips[10], box, ml::kAchievementColour, {anim});
	}
	case 2: return objectiveTab();
	case 3: return shop();
	case 4: return legendTab();
	case 5: return corruption();
	case 6: return mission();
	case 7: return volumes();
	case 8: return controls();
	case 9: return language();
	case 11: return achievements();
	case 12: return statistics();
	case 13:
	{
		std::vector<std::string> labels(std::begin(ml::kHelpPictures), std::end(ml::kHelpPictures));
		std::vector<mm::Rgb> fills;
		for (const auto& c : ml::kHelpPictureColours)
			fills.push_back(rgb(c));
		// The icon starts in the last picture's colour. Its labels and fills must keep the same
		// order in their two tables.
		return widget(ml::kWidgetClips[13], {field("text", ml::kHelpText, "labelmedium", 14, ml::kLightTextColour),
			labelledBox("icon", ml::kHelpIcon, ml::kHelpPictureColours[ml::kHelpPictureCount - 1], labels, fills)});
	}
	case 14: return about();
	case 15:
	{
		std::vector<std::string> labels(std::begin(ml::kCategoryIcons), std::end(ml::kCategoryIcons));
		std::vector<mm::Rgb> fills;
		for (const auto& c : ml::kCategoryColours)
			fills.push_back(rgb(c));
		return widget(ml::kWidgetClips[15], {field("text", ml::kTitleText, "title", 20, ml::kLightTextColour, 2),
			labelledBox("icon", ml::kTitleIcon, ml::kListColour, labels, fills)});
	}
	case 28: return gameSetting();
	case 16:
		return widget(ml::kWidgetClips[16], {mm::clip("group", {field("txtMoney", ml::kMoneyLabel, "labelsmall", 14,
			ml::kLightTextColour), field("txtAmount", ml::kMoneyAmount, "labelsmall", 14, ml::kLightTextColour, 1)})});
	case 18:
		return widget(ml::kWidgetClips[18], {field("text", ml::kArrowText, "labelsmall", 14, ml::kLightTextColour, 2),
			buttonClip("btnArrowLeft", ml::kArrowLeft, ml::kArrowColour),
			buttonClip("btnArrowRight", ml::kArrowRight, ml::kArrowColour)});
	case 20: return boxWidget(ml::kWidgetClips[20], ml::kBgMainPanel, ml::kBgMainColour);
	case 29: return widget(ml::kWidgetClips[29], {}, {"wide", "thin"});
	// An index without a case still gets its named clip with "show" and "hide", so both labels
	// exist even though nothing is drawn.
	default: return widget(ml::kWidgetClips[index]);
	}
}

mm::SMenuClip texts()
{
	std::vector<mm::SMenuClip> fields;
	for (const ml::SMenuField& f : ml::kHudFields)
	{
		// field() takes a reference to an array of exactly three bytes, so the table's colour is
		// copied into one.
		const std::uint8_t colour[3] = {f.Colour[0], f.Colour[1], f.Colour[2]};
		fields.push_back(field(f.Name, f.Box, f.Font, f.Size, colour, f.Align));
	}
	return mm::clip(ml::kTextsClip, std::move(fields));
}

// Indices count from 0 and clip names from 1, so 0 gives "pic1". The index kChapterCount stands
// for chapter 2's second picture. introFunctions builds "pic" plus the chapter number at run time,
// so these names must keep that form.
std::string pictureClip(int i)
{
	return i < ml::kChapterCount ? "pic" + std::to_string(i + 1) : std::string("pic2_2");
}

mm::SMenuClip chapterIntro()
{
	std::vector<mm::SMenuClip> children;
	// The bound is inclusive: one pass more than there are chapters, for the second picture. The
	// conditions inside keep that last index away from the chapter tables, which are read only
	// below kChapterCount.
	for (int i = 0; i <= ml::kChapterCount; ++i)
	{
		const std::uint8_t(&colour)[3] = i < ml::kChapterCount ? ml::kChapterColours[i] : ml::kChapter2SecondColour;
		mm::SMenuClip pic = boxClip(pictureClip(i), ml::kIntroPicture, colour);
		// Each name must be one that contractMovie adds to movie.bitmaps.
		pic.bitmap = i < ml::kChapterCount ? ml::kChapterPictures[i] : ml::kChapter2SecondPicture;
		children.push_back(pic);
	}
	for (int i = 0; i < 6; ++i)
	{
		// Field 3 receives the "title" parameter in introFunctions, hence the larger font.
		children.push_back(field(ml::kIntroFields[i], ml::kIntroFieldBoxes[i], i == 3 ? "labelbig" : "labelsmall", i == 3 ? 20 : 14,
			ml::kLightTextColour, 2));
	}
	mm::SMenuClip intro = widget(ml::kIntroClip, std::move(children));
	// The game's natives are methods of every object: the clip calls it on itself.
	SwfActions ended;
	// A method call leaves its result on the stack even when nobody wants it, so it is popped.
	ended.callMethod("this", ml::kIntroEndCallback).op(SwfOp::Pop);
	SwfActions hidden;
	hidden.callMethod("this", ml::kIntroEndCallback).op(SwfOp::Pop);
	clipOnStack(hidden, {"_root", ml::kIntroClip}).push({"_visible", false}).op(SwfOp::SetMember);
	// This assignment replaces the list that widget() filled, including its "hide" script. That is
	// why the actions for "hide" make the clip invisible themselves, after the callback.
	intro.labelScripts = {{"show", ended}, {"hide", hidden}};
	return intro;
}

//! showChapterIntro (chapter, mission, number, title, text, mask): the six values into the fields,
//! the four numbers' fields hidden, the chapter's picture alone visible (with the second one for chapter 2 from mission 4), then
//! "show"; hideChapterIntro: "hide".
std::vector<mm::SMovieFunction> introFunctions()
{
	// The order matters twice: it is the order of the caller's arguments, and parameter i is
	// written to kIntroFields[i].
	const std::vector<std::string> params = {"chapter", "mission", "number", "title", "text", "mask"};
	SwfActions show;
	for (int i = 0; i < 6; ++i)
		clipOnStack(show, {ml::kIntroClip, ml::kIntroFields[i]}).push({"text"}).getVariable(params[static_cast<std::size_t>(i)])
			.push({""}).op(SwfOp::Add2).op(SwfOp::SetMember); // as text: a field takes strings
	// The numbers are the intro's to keep, not a player's to read: only the title and text show.
	for (const int i : {0, 1, 2, 5})
		clipOnStack(show, {ml::kIntroClip, ml::kIntroFields[i]}).push({"_visible", false}).op(SwfOp::SetMember);
	// All pictures are hidden first, the second one included, since those of an earlier call would
	// otherwise still be visible.
	for (int i = 0; i <= ml::kChapterCount; ++i)
		clipOnStack(show, {ml::kIntroClip, pictureClip(i)}).push({"_visible", false}).op(SwfOp::SetMember);
	// Add2 with a string joins, so chapter 3 becomes "pic3" and GetMember fetches that clip from
	// the intro. Only chapters from 1 to kChapterCount have such a clip.
	clipOnStack(show, {ml::kIntroClip}).push({"pic"}).getVariable("chapter").op(SwfOp::Add2).op(SwfOp::GetMember)
		.push({"_visible", true}).op(SwfOp::SetMember);
	// chapter == 2 && mission >= 4: the second picture too
	show.getVariable("chapter").push({2}).op(SwfOp::Equals2).op(SwfOp::Not).branchIf("one_picture");
	// Less2 asks whether mission < 4 and the branch is taken if so: mission 3 skips the second
	// picture, mission 4 does not. The test before it jumps to the same label when the chapter is
	// not 2.
	show.getVariable("mission").push({4}).op(SwfOp::Less2).branchIf("one_picture");
	clipOnStack(show, {ml::kIntroClip, pictureClip(ml::kChapterCount)}).push({"_visible", true}).op(SwfOp::SetMember);
	show.label("one_picture");
	// Needed on every call, because the movie's script hides the intro at the start and the end of
	// "hide" hides it again.
	clipOnStack(show, {ml::kIntroClip}).push({"_visible", true}).op(SwfOp::SetMember);
	show.callMethod(ml::kIntroClip, "gotoAndPlay", {"show"}).op(SwfOp::Pop);
	SwfActions hide;
	hide.callMethod(ml::kIntroClip, "gotoAndPlay", {"hide"}).op(SwfOp::Pop);
	return {{ml::kShowIntroFunction, params, show}, {ml::kHideIntroFunction, {}, hide}};
}

} // namespace

// Puts the whole movie together: stage, bitmaps, top-level clips in drawing order, the two intro
// functions and the script that sets the starting state. It returns a fresh value each time, so a
// caller can change its copy before building.
mm::SMenuMovie contractMovie()
{
	mm::SMenuMovie movie;
	movie.stageWidth = ml::kStageWidth * ml::kTwips;
	movie.stageHeight = ml::kStageHeight * ml::kTwips;
	movie.frameRateField = ml::kFrameRateField;
	// Registers the chapters' pictures under the names that chapterIntro's clips refer to, with
	// the same colours as their boxes.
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
	// Indices 0 and 1 were placed just above by mainMenu and panel, so the loop starts at 2.
	for (int index = 2; index < 34; ++index)
	{
		const bool placedAbove = index == 17 || index == 19 || index == 20 || index == 29;
		const bool shared = index == 30 || index == 33;
		// 17, 19, 20 and 29 are already in the list as backdrops, and a second push would make two
		// clips of one name. 21, 23, 24 and 32 follow after the loop to draw on top. 30 and 33 get
		// no widget from this function.
		if (placedAbove || shared || index == 21 || index == 23 || index == 24 || index == 32)
			continue;
		top.push_back(displays(index));
	}
	top.push_back(tutorial(23, ml::kTutorialBox, ml::kTutorialScroll, false));
	top.push_back(tutorial(24, ml::kTutoBlockBox, ml::kTutoBlockScroll, true));
	top.push_back(confirm());
	top.push_back(widget(ml::kWidgetClips[32]));
	// The order from here to the second marker is deliberate to keep: the intro, the texts and the
	// dialog arrow all lie between the two flush markers.
	top.push_back(mm::clip(ml::kFlushMarkers[0]));
	top.push_back(chapterIntro());
	top.push_back(texts());
	top.push_back(boxClip(ml::kDialogArrowClip, ml::kDialogArrow, ml::kLightTextColour));
	top.push_back(mm::clip(ml::kFlushMarkers[1]));
	top.push_back(mm::clip(ml::kKoreanClips[0]));
	top.push_back(boxClip(ml::kKoreanClips[1], ml::kKoreanChart, ml::kKoreanChartColour));
	movie.functions = introFunctions();
	// The intro is up only between showChapterIntro and the end of its "hide".
	clipOnStack(movie.script, {ml::kIntroClip}).push({"_visible", false}).op(SwfOp::SetMember);
	// The chart only in Korean; the lists stand still until their widgets play them.
	clipOnStack(movie.script, {ml::kKoreanClips[1]}).push({"_visible", false}).op(SwfOp::SetMember);
	// These paths repeat names given elsewhere: the widgets' clips from kWidgetClips and the
	// "content" and "anim" levels. Renaming one there means changing it here, or the list is not
	// stopped.
	for (const char* list : {"widgetStatistics.anim", "widgetAchievements.content.anim", "widgetAbout.anim"})
	{
		std::vector<std::string> path;
		for (std::string rest = list; !rest.empty();)
		{
			// Splits at the dots: "widgetAbout.anim" gives "widgetAbout" with "anim" left over,
			// then "anim" with nothing left. Without a dot, substr takes the whole rest.
			const std::size_t dot = rest.find('.');
			path.push_back(rest.substr(0, dot));
			// The npos case needs its own branch, because npos + 1 wraps to 0 and the loop would
			// keep finding the same last name for ever.
			rest = dot == std::string::npos ? std::string() : rest.substr(dot + 1);
		}
		// CallMethod expects the argument count below the object and the method name, so the 0
		// goes on before the clip. The result of stop is popped afterwards.
		movie.script.push({0});
		clipOnStack(movie.script, path).push({"stop"}).op(SwfOp::CallMethod).op(SwfOp::Pop);
	}
	return movie;
}

// The unchanged contract as the finished file's bytes. To leave a clip out, take contractMovie(),
// edit it and pass it to the builder instead.
std::vector<std::uint8_t> contractMovieBytes()
{
	return mm::MenuMovieBuilder().build(contractMovie());
}


} // namespace menu_layout
