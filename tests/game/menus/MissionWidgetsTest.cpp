// The mission pane of the mission list and the pause map's two fold-out tabs over a writer-made
// movie: what the pane shows for the selection, the mission manager and the checkpoint, what its
// buttons ask, where a started mission puts the player, and how the tabs fold.
#include "game/menus/MenuWidgetTestSupport.h"

#include <cstring>

#include "Game/Menus/ServiceMissionsState.h"
#include "Game/Menus/WidgetArrows.h"
#include "Game/Menus/WidgetMapLegend.h"
#include "Game/Menus/WidgetMission.h"
#include "Game/Menus/WidgetObjective.h"
#include "Game/Persistence/Persistence.h"
#include "Game/Scripts/MissionManager.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptCommandFactoryTable.h"
#include "Game/Scripts/ScriptCommandsMissionFlow.h"
#include "Game/Scripts/ScriptCommandsVariables.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/States/GS3DStuff.h"
#include "Game/States/GSMap.h"
#include "Game/Story/StoryManager.h"
#include "Generated/RecordReader.h"
#include "fixtures/RecordWriter.h"
#include "memory/TrackedAllocator.h"

namespace menu_widgets_test
{
namespace
{
using lumora::core::vector3df;
using menu_movie::clip;
using menu_movie::textField;

//! Menu-group texts (4096 + index) the pane shows.
constexpr int kObjectiveA = 4096 + 10;
constexpr int kLocationA = 4096 + 11;
constexpr int kTypeA = 4096 + 12;
// The two titles are rows 13 and 14 of the menu table, "Van job" and "Quiet job". The list tests
// read them from widgetTitle, not from a field of the pane's own clip.
constexpr int kTitleA = 4096 + 13;
constexpr int kTitleB = 4096 + 14;

// The children are assigned after the clip is built, so they replace any list that button() set
// up. The clip gets exactly the labels passed in, which lets a test tell "open" from "close" by
// the label it stands on.
SMenuClip labelled(const std::string& name, std::vector<std::string> labels, std::vector<SMenuClip> children = {})
{
	SMenuClip c = menu_movie::button(name, 0, 0, std::move(labels));
	c.children = std::move(children);
	return c;
}

// Adds the three clips to the shared movie instead of replacing it, since the tests also go
// through widgetConfirm, widgetArrows and widgetTitle.
std::vector<SMenuClip> missionMovie()
{
	std::vector<SMenuClip> movie = widgetMovie();
	std::vector<SMenuClip> legendLines;
	// Makes txt0 to txt7, so 7 is the last valid line index and 8 is the first one outside.
	for (int i = 0; i < 8; ++i)
		legendLines.push_back(textField("txt" + std::to_string(i)));
	// The extra labels "open" and "close" come after "show" and "hide" in the two tab clips. The
	// button and arrow inside each tab are clips with labels of their own, so a fold has to move
	// three clips, and the tests check them separately.
	movie.insert(movie.begin(),
		{widgetClip("widgetMission",
			 {textField("txtMessage"), btn("btnStartMission"), btn("btnAbortMission"),
				 labelled("iconNPC", {"Vic", "Nobody"}, {textField("question")}), textField("txtObjective"),
				 textField("txtLocationTitle"), textField("txtLocationValue"), textField("txtTypeTitle"),
				 textField("txtTypeValue"), textField("txtCashRewardTitle"), textField("txtCashRewardValue")}),
			widgetClip("widgetObjective",
				{textField("text"), labelled("btnObjective", {"open", "close"}, {textField("text")}),
					labelled("arrow", {"up", "down"})},
				{"open", "close"}),
			widgetClip("widgetMapLegend",
				{clip("group", legendLines), labelled("btnLegend", {"open", "close"}, {textField("text")}),
					labelled("arrow", {"up", "down"})},
				{"open", "close"})});
	return movie;
}

//! "./Missions.gmap": mission 0 from "Vic" (reward 12500), mission 1 from "Nobody".
std::string missionList()
{
	// The records carry no field names, so the order of the writes is the format: the count first,
	// then the same eleven values per mission. A value added or moved here shifts all that is read
	// after it. The two missions differ only in reward, contact and title; location, objective and
	// type are shared.
	RecordWriter out;
	out.writeInt32(2);
	const struct
	{
		int reward;
		const char* contact;
		int title;
	} missions[] = {{12500, "Vic", kTitleA}, {250, "Nobody", kTitleB}};
	for (const auto& m : missions)
	{
		out.writeInt32(m.reward).writeInt32(1).writeInt32(20481).writeString(m.contact);
		out.writeInt32(20482).writeInt32(kLocationA).writeInt32(1).writeInt32(1);
		out.writeInt32(m.title).writeInt32(kObjectiveA).writeInt32(kTypeA);
	}
	return out.bytes();
}

// Builds the command through the factory entry for its own opcode, which is what makes the
// downcast valid. The requires test leaves out the assignment for commands whose m_field1 is
// missing or can't take an integer, and field1 is then ignored. The pointer returned is the one
// added to the script, so a caller can still fill it in afterwards.
template <class Command>
Command* addCommand(Script& script, std::int32_t field1 = 0)
{
	Command* command = static_cast<Command*>(getScriptCommandFactory(Command::kOpcode)(&script));
	if constexpr (requires { command->m_field1 = field1; })
		command->m_field1 = field1;
	script.addCommand(command);
	return command;
}

// Fills in the name after the command has been added. The old string is released before its
// pointer is overwritten, and the new one is a copy from the game's allocator, not a pointer to
// the literal. The length leaves out the terminator but the buffer and the copy include it:
// "Hideout" gives length 7 and 8 bytes.
void addStartPoint(Script& script, const char* name)
{
	MissionStartPointCommand* command = addCommand<MissionStartPointCommand>(script);
	SRecordString& field = command->m_field1;
	releaseRecordString(field);
	field.length = static_cast<std::int32_t>(std::strlen(name));
	field.text = static_cast<char*>(MemAlloc(static_cast<std::uint32_t>(field.length) + 1, "test", __LINE__, EMK_ARRAY));
	std::memcpy(field.text, name, static_cast<std::size_t>(field.length) + 1);
}

// Puts the pane on screen with a two-mission list and two scripts, MissionA with mission id 0 and
// MissionB with id 1. The base class is built first, so the menu manager is already running when
// the members and the constructor body ask it for widgets.
class MissionWidgets : public MenuWidgetsFixture
{
protected:
	MissionWidgets() : MenuWidgetsFixture(missionMovie())
	{
		// Replaces the base fixture's menu table, which was already loaded, so the language has to
		// be loaded again for these rows to show. The base rows not repeated here, such as "Yes"
		// and "No", are gone from the file.
		writeTable("menu.english", "10\tSteal the van\n11\tDocks\n12\tTheft\n36\tAre you sure\n67\tStart\n68\tRetry\n"
									"69\tAbort\n70\tContinue\n71\tLocation\n72\tType\n75\tReward\n84\tNo mission\n"
									"61\tObjective\n92\tLegend\n98\tPolice\n13\tVan job\n14\tQuiet job\n");
		Strings->loadLanguage(ELANG_ENGLISH);
		const std::string bytes = missionList();
		EXPECT_TRUE(Tree.writeData("Missions.gmap", bytes));
		missions().load("./Missions.gmap");
		EXPECT_EQ(missions().getMissionCount(), 2);
		// Each waits at its start point, as a story script does before its mission.
		addStartPoint(MissionA, "Nowhere");
		// The marker's number is the mission's index in the loaded list, so 0 is the record with
		// contact "Vic" and 1 the one with "Nobody".
		addCommand<MissionIdMarkerCommand>(MissionA, 0);
		addStartPoint(MissionB, "Nowhere");
		addCommand<MissionIdMarkerCommand>(MissionB, 1);
		Player::currentPlayer = &Hero;
		Pane->setOwner(&Owner);
		Pane->show();
	}
	// The checkpoint, the mission manager and the fade flag are shared by the whole process, so
	// they are put back for the next test. This body runs before the scripts and the base fixture
	// are destroyed, so the menus still close over live objects.
	~MissionWidgets() override
	{
		Persistence::clearCheckpoint();
		missions().clear();
		missions().setFailCount(0);
		missions().load(nullptr);
		MenuManager::getInstance().closeAllMenus(true);
		GSMap::SetSkipFade(false);
	}
	static MissionManager& missions() { return StoryManager::getInstance()->getMissionManager(); }
	ServiceMissionsState& list()
	{
		return *static_cast<ServiceMissionsState*>(MenuManager::getInstance().getState("ServiceMissions"));
	}
	// The clips are compared straight after this call, so choosing and redrawing go together. Set
	// the current mission, the fail count and the state before calling it, or the pane is drawn
	// from the old values.
	void select(Script* script)
	{
		Pane->setSelectedMission(script);
		Pane->refresh();
	}
	//! The start button's text, or "" when it is hidden.
	std::string startButton()
	{
		return visible("widgetMission.btnStartMission") ? text("widgetMission.btnStartMission.text") : "";
	}

	Player Hero;
	Script MissionA{2, Script::kStoryBank};
	Script MissionB{2, Script::kStoryBank};
	// Looked up once, when the fixture is built. The cast is unchecked and relies on widget 6
	// being the mission pane, which the first test below proves.
	WidgetMission* Pane = static_cast<WidgetMission*>(MenuManager::getInstance().getWidget(6));
};

// The other tests reach these widgets by number with a static_cast. The dynamic_cast here is the
// check behind those casts: if the widget table changes its order, this test fails with a clear
// cause.
TEST_F(MissionWidgets, TheWidgetTableMakesTheThreeWidgets)
{
	MenuManager& manager = MenuManager::getInstance();
	EXPECT_NE(dynamic_cast<WidgetObjective*>(manager.getWidget(2)), nullptr);
	EXPECT_NE(dynamic_cast<WidgetMapLegend*>(manager.getWidget(4)), nullptr);
	EXPECT_NE(dynamic_cast<WidgetMission*>(manager.getWidget(6)), nullptr);
}

TEST_F(MissionWidgets, WithoutASelectionOnlyTheHiddenMessageRemains)
{
	select(nullptr);
	EXPECT_FALSE(Pane->hasMission());
	for (const char* field : {"widgetMission.txtMessage", "widgetMission.btnStartMission", "widgetMission.btnAbortMission",
			 "widgetMission.iconNPC", "widgetMission.txtObjective"})
		EXPECT_FALSE(visible(field)) << field;
	// The list holds ids 0 and 1, so a marker with 7 is a real selection without a record. It has
	// to end up like no selection at all.
	Script unknown(1, Script::kStoryBank);
	addCommand<MissionIdMarkerCommand>(unknown, 7);
	select(&unknown);
	EXPECT_FALSE(visible("widgetMission.btnStartMission")) << "a mission id outside the list shows nothing either";
}

TEST_F(MissionWidgets, TheSelectedMissionShowsItsDetailsAndContact)
{
	select(&MissionA);
	EXPECT_TRUE(Pane->hasMission());
	EXPECT_EQ(startButton(), "Start");
	EXPECT_EQ(text("widgetMission.txtObjective"), "Steal the van");
	EXPECT_EQ(text("widgetMission.txtLocationValue"), "Docks");
	EXPECT_EQ(text("widgetMission.txtTypeValue"), "Theft");
	EXPECT_EQ(text("widgetMission.txtCashRewardTitle"), "Reward");
	// The reward is written as the integer 12500 and shown with a thousands separator.
	EXPECT_EQ(text("widgetMission.txtCashRewardValue"), "12,500");
	EXPECT_TRUE(visible("widgetMission.txtCashRewardValue"));
	EXPECT_FALSE(visible("widgetMission.txtMessage"));
	EXPECT_EQ(label("widgetMission.iconNPC"), "Vic");
	EXPECT_EQ(text("widgetMission.iconNPC.question"), "");

	select(&MissionB);
	// For the contact "Nobody" two things change together: the icon moves to that label, and its
	// inner field goes from empty to "?".
	EXPECT_EQ(label("widgetMission.iconNPC"), "Nobody");
	EXPECT_EQ(text("widgetMission.iconNPC.question"), "?");
}

// Each row sets up the mission manager, the checkpoint and the current mission, then selects
// MissionA and reads the button. Failures count only for the mission that is current: one failure
// gives "Retry" with MissionA current but "Start" with MissionB. Running gives "Retry" even with
// no failure, and a checkpoint turns the same failed mission from "Retry" into "Continue".
TEST_F(MissionWidgets, TheStartTextFollowsFailuresTheRunningMissionAndTheCheckpoint)
{
	struct SCase
	{
		const char* what;
		Script* current;
		int failures;
		bool running;
		bool checkpoint;
		const char* start;
	};
	const SCase cases[] = {
		{"a new mission", nullptr, 0, false, false, "Start"},
		{"the current one, never failed", &MissionA, 0, false, false, "Start"},
		{"the current one, failed once", &MissionA, 1, false, false, "Retry"},
		{"the current one, running", &MissionA, 0, true, false, "Retry"},
		{"another mission failed", &MissionB, 1, false, false, "Start"},
		{"failed once with its checkpoint", &MissionA, 1, false, true, "Continue"},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		Persistence::clearCheckpoint();
		if (c.checkpoint)
		{
			// The checkpoint names the mission that ran when it was stored.
			missions().resumeMission(0);
			Persistence::storeCheckpoint(&MissionA, &missions());
		}
		missions().setFailCount(c.failures);
		// Set after resumeMission, so that the row's state is the one the pane sees, whatever
		// resuming left behind.
		missions().setState(c.running ? EMS_RUNNING : EMS_IDLE);
		Pane->setCurrentMission(c.current);
		select(&MissionA);
		EXPECT_EQ(startButton(), c.start);
		EXPECT_EQ(visible("widgetMission.btnAbortMission"), c.running);
	}
	// The abort shows while any mission runs, whatever is selected.
	missions().setState(EMS_RUNNING);
	select(&MissionB);
	EXPECT_TRUE(visible("widgetMission.btnAbortMission"));
	EXPECT_EQ(text("widgetMission.btnAbortMission.text"), "Abort");
}

// The same start button stores a different request depending on the situation: a plain start,
// abandon then start when the chosen mission is already the current one, or restart when there is
// a checkpoint. The press only stores the request and opens "Confirm"; the answer is handled in
// the MissionListAnswers tests.
TEST_F(MissionWidgets, TheButtonsStoreTheirRequestAndAskConfirm)
{
	struct SCase
	{
		const char* button;
		Script* current;
		bool checkpoint;
		int request;
	};
	const SCase cases[] = {
		{"btnStartMission", nullptr, false, EMR_START},
		{"btnStartMission", &MissionA, false, EMR_ABANDON_THEN_START},
		{"btnStartMission", nullptr, true, EMR_RESTART},
		{"btnAbortMission", nullptr, false, EMR_ABANDON},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(std::string(c.button) + " " + MissionRequestNames[c.request]);
		// Closes the "Confirm" of the row before, so the one found at the end must come from this
		// row's press.
		MenuManager::getInstance().closeAllMenus(true);
		Persistence::clearCheckpoint();
		if (c.checkpoint)
			Persistence::storeCheckpoint(&MissionA, &missions());
		missions().setState(EMS_RUNNING);
		Pane->setCurrentMission(c.current);
		select(&MissionA);
		RenderFX::Event e = event(std::string("widgetMission.") + c.button, RenderFX::EVENT_RELEASE);
		Pane->onEvent(e);
		EXPECT_TRUE(e.handled);
		// Goes through all requests, not just the expected one, so a request left over from an
		// earlier row fails the test too.
		for (int r = 0; r < EMR_COUNT; ++r)
			EXPECT_EQ(list().isRequested(r), r == c.request) << MissionRequestNames[r];
		ASSERT_NE(Fx.GetCurrentState(), nullptr);
		EXPECT_STREQ(Fx.GetCurrentState()->GetName(), "Confirm");
	}
}

TEST_F(MissionWidgets, AStartReleaseDuringASwipeDoesNothing)
{
	MenuManager::getInstance().pushMenu("ServiceMissions", true);
	// Selected after the push, because the list makes its own choice when it shows and would
	// replace an earlier one.
	select(&MissionA);
	list().clearRequests();
	swipe(list());
	// The flag lasts only until the manager's next update, so the release must follow with no
	// update in between. Without this check the test could fail further down for a reason that has
	// nothing to do with the pane.
	ASSERT_TRUE(MenuManager::getInstance().isSwipeInProgress());
	auto* before = Fx.GetCurrentState();
	RenderFX::Event e = event("widgetMission.btnStartMission", RenderFX::EVENT_RELEASE);
	Pane->onEvent(e);
	EXPECT_FALSE(e.handled);
	EXPECT_FALSE(list().isRequested(EMR_START));
	EXPECT_EQ(Fx.GetCurrentState(), before);
}

// The pane looks through the script from its first command. Variable waits and start points with
// an unknown name are passed over, the first named point that exists moves the player, and any
// other command ends the search. So {-142, 167, 142} moves the player to (4000, 0, -250), while
// {158, 142} leaves him at the origin.
TEST_F(MissionWidgets, StartingMovesThePlayerOnlyWhenTheScriptBeginsAtANamedStartPoint)
{
	Player& here = Hero;
	Player hideout;
	hideout.setName("Hideout");
	hideout.setPosition(vector3df(4000, 0, -250));
	// The start point is found as a player with that name, so "Hideout" has to be known to the
	// game as a player and not just as a position.
	Player::mainPlayer = &hideout;
	Player::currentPlayer = &here; // a new player makes itself current
	struct SCase
	{
		const char* what;
		std::vector<int> opcodes; //!< 142 names "Hideout", -142 a name nobody has
		bool moved;
	};
	const SCase cases[] = {
		{"variables, then the start point", {167, 142}, true},
		{"the start point alone", {142}, true},
		{"an unknown point is passed over", {-142, 167, 142}, true},
		{"another command first", {158, 142}, false},
		{"only variables", {167}, false},
		{"no commands", {}, false},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		Script script(4, Script::kStoryBank);
		for (int opcode : c.opcodes)
		{
			if (opcode == 167)
				addCommand<WaitScriptVariableCommand>(script);
			else if (opcode == 158)
				addCommand<LabelCommand>(script);
			else
				addStartPoint(script, opcode > 0 ? "Hideout" : "Nowhere");
		}
		// Each row begins with the opposite of what a move leaves behind: the origin, no skipped
		// fade and a failed mission. A row that must not move the player can then be told from one
		// that does.
		here.setPosition(vector3df(0, 0, 0));
		GSMap::SetSkipFade(false);
		missions().setState(EMS_FAILED);
		// Each row's script may get the same address as the one before, so without this reset the
		// check of the current mission could pass on a leftover pointer.
		Pane->setCurrentMission(nullptr);
		Pane->setSelectedMission(&script);
		Pane->startSelectedMission();
		EXPECT_EQ(Pane->getCurrentMission(), &script) << "the current mission is set either way";
		EXPECT_EQ(here.getPosition() == vector3df(4000, 0, -250), c.moved);
		EXPECT_EQ(GSMap::GetSkipFade(), c.moved);
		EXPECT_EQ(missions().getState() == EMS_IDLE, c.moved) << "the mission manager is cleared only on a move";
	}
	// hideout is a local object and the pointer is static, so it must not outlive the test.
	Player::mainPlayer = nullptr;
}

TEST_F(MissionWidgets, AbortingCountsAFailureAndForgetsTheCurrentMission)
{
	missions().setFailCount(2);
	Pane->setCurrentMission(&MissionA);
	Pane->abortMission();
	EXPECT_EQ(missions().getFailCount(), 3);
	EXPECT_EQ(Pane->getCurrentMission(), nullptr);
}

// Both tabs come up closed and each release flips them. Their arrows are opposite: the objective's
// points up when open and down when closed, the legend's down when open and up when closed. Labels
// are read right after the event with no frame played, so the clips have to jump at once.
TEST_F(MissionWidgets, TheTabsFoldOpenAndShut)
{
	MenuManager& manager = MenuManager::getInstance();
	auto* objective = static_cast<WidgetObjective*>(manager.getWidget(2));
	auto* legend = static_cast<WidgetMapLegend*>(manager.getWidget(4));
	objective->show();
	legend->show();
	EXPECT_EQ(label("widgetObjective"), "close");
	EXPECT_EQ(label("widgetObjective.arrow"), "down");
	EXPECT_EQ(label("widgetMapLegend.btnLegend"), "close");

	RenderFX::Event e = event("widgetObjective.btnObjective", RenderFX::EVENT_RELEASE);
	objective->onEvent(e);
	EXPECT_TRUE(e.handled);
	EXPECT_EQ(label("widgetObjective"), "open");
	EXPECT_EQ(label("widgetObjective.btnObjective"), "open");
	EXPECT_EQ(label("widgetObjective.arrow"), "up");
	EXPECT_EQ(text("widgetObjective.btnObjective.text"), "Objective");
	// A new event is made for each release, because handling the last one left its handled flag
	// set.
	e = event("widgetObjective.btnObjective", RenderFX::EVENT_RELEASE);
	objective->onEvent(e);
	EXPECT_EQ(label("widgetObjective"), "close");
	EXPECT_EQ(label("widgetObjective.arrow"), "down");

	e = event("widgetMapLegend.btnLegend", RenderFX::EVENT_RELEASE);
	legend->onEvent(e);
	EXPECT_TRUE(e.handled);
	EXPECT_EQ(label("widgetMapLegend"), "open");
	EXPECT_EQ(label("widgetMapLegend.arrow"), "down");
	e = event("widgetMapLegend.btnLegend", RenderFX::EVENT_RELEASE);
	legend->onEvent(e);
	EXPECT_EQ(label("widgetMapLegend"), "close");
	EXPECT_EQ(label("widgetMapLegend.arrow"), "up") << "the legend's arrow points the other way";
	// Two releases on each tab make four sounds, the same one for opening and closing.
	EXPECT_EQ(Sounds.sounds, (std::vector<int>{95, 95, 95, 95}));

	// A press, or a release elsewhere, leaves the tab alone.
	e = event("widgetObjective.btnObjective", RenderFX::EVENT_PRESS);
	objective->onEvent(e);
	EXPECT_FALSE(objective->isOpen());
}

TEST_F(MissionWidgets, TheTabsFillTheirTexts)
{
	MenuManager& manager = MenuManager::getInstance();
	auto* objective = static_cast<WidgetObjective*>(manager.getWidget(2));
	auto* legend = static_cast<WidgetMapLegend*>(manager.getWidget(4));
	objective->setObjectiveText(kObjectiveA);
	objective->refresh();
	EXPECT_EQ(text("widgetObjective.text"), "Steal the van");
	// The field still holds the text from the first refresh, which is how "kept" is told from
	// "cleared".
	objective->setObjectiveText(-1);
	objective->refresh();
	EXPECT_EQ(text("widgetObjective.text"), "Steal the van") << "-1 keeps the field";

	legend->setLineText(3, kTypeA);
	legend->setLineText(5, -1);
	// Index 8 is one past the last line. The write has to be dropped, and reading the index back
	// gives -1, the value for no text.
	legend->setLineText(8, kTypeA);
	legend->refresh();
	EXPECT_EQ(text("widgetMapLegend.group.txt3"), "Theft");
	EXPECT_EQ(text("widgetMapLegend.group.txt7"), "Police") << "the last line is text 4194";
	EXPECT_EQ(text("widgetMapLegend.btnLegend.text"), "Legend");
	EXPECT_EQ(legend->getLineText(8), -1);
}

} // namespace
} // namespace menu_widgets_test

namespace menu_widgets_test
{
namespace
{
//! The mission list over the pause map, asked through the pane's buttons and answered in "Confirm".
class MissionListAnswers : public MissionWidgets
{
protected:
	// The list reads the story bank: an earlier run's level leaves its story there.
	MissionListAnswers() { ScriptManager::getInstance()->reset(); }
	// The script manager outlives the test while the scripts are members of the fixture, so the
	// bank is emptied before they are destroyed. The menus close first, while the list can still
	// read the bank.
	~MissionListAnswers() override
	{
		MenuManager::getInstance().closeAllMenus(true);
		ScriptManager::getInstance()->reset();
	}
	//! Keeps the scripts in the story bank in that order and runs them.
	void keep(std::initializer_list<Script*> scripts)
	{
		// The order matters to the callers: the list's pages follow the order of the bank.
		for (Script* script : scripts)
		{
			ScriptManager::getInstance()->addScript(Script::kStoryBank, script);
			script->start();
		}
	}
	//! Presses the button, answers, and lets the list read the answer. The list chooses again
	//! each time it shows, so the asked mission waits in the story bank.
	void askAndAnswer(const char* button, bool yes)
	{
		MenuManager& manager = MenuManager::getInstance();
		// Scripts the caller has already kept are left alone; MissionA is added only to an empty
		// bank.
		if (ScriptManager::getInstance()->bankScripts[Script::kStoryBank].empty())
			keep({&MissionA});
		manager.closeAllMenus(true);
		manager.pushMenu("Map", true);
		manager.pushMenu("ServiceMissions", true);
		Pane->setSelectedMission(&MissionA);
		Pane->refresh();
		RenderFX::Event e = event(std::string("widgetMission.") + button, RenderFX::EVENT_RELEASE);
		Pane->onEvent(e);
		ASSERT_STREQ(Fx.GetCurrentState()->GetName(), "Confirm");
		RenderFX::Event answer = event(yes ? "widgetConfirm.btnYes" : "widgetConfirm.btnNo", RenderFX::EVENT_RELEASE);
		Fx.GetCurrentState()->OnEvent(answer);
		// Drops the sounds of the press and the answer, so the first one recorded belongs to the
		// list's reaction.
		Sounds.sounds.clear();
		list().update(0);
	}
	std::string top() { return Fx.GetCurrentState() != nullptr ? Fx.GetCurrentState()->GetName() : "none"; }
};

// Asks to abandon a running mission twice. "No" plays 93, stays in the list and leaves the fail
// count at 0. "Yes" plays 96, takes down the map as well as the list and counts one failure.
TEST_F(MissionListAnswers, NoKeepsTheListOpenAndYesClosesTheMenus)
{
	missions().setState(EMS_RUNNING);
	MenuManager::getInstance().missionStartedFromMenu = false;
	askAndAnswer("btnAbortMission", false);
	EXPECT_EQ(top(), "ServiceMissions");
	EXPECT_EQ(Sounds.sounds.front(), 93);
	EXPECT_FALSE(list().isRequested(EMR_ABANDON)) << "the request is read once";
	EXPECT_EQ(missions().getFailCount(), 0);

	askAndAnswer("btnAbortMission", true);
	EXPECT_EQ(Sounds.sounds.front(), 96);
	EXPECT_EQ(top(), "none") << "everything down to the game";
	EXPECT_EQ(missions().getFailCount(), 1);
	EXPECT_FALSE(MenuManager::getInstance().missionStartedFromMenu) << "no chapter start-up script runs";
}

TEST_F(MissionListAnswers, RestartWithTheChosenMissionsCheckpointRestoresIt)
{
	// The mission has to be resumed when the checkpoint is stored, so that the checkpoint names
	// mission 0. Clearing afterwards leaves the checkpoint with nothing running, so the restart
	// has no mission to abandon.
	missions().resumeMission(0);
	Persistence::storeCheckpoint(&MissionA, &missions());
	missions().clear();
	Pane->setCurrentMission(nullptr);
	// The counter keeps running across tests, so only the difference is compared.
	const int restores = Persistence::getCheckpointRestores();
	askAndAnswer("btnStartMission", true);
	EXPECT_EQ(Persistence::getCheckpointRestores() - restores, 1);
	EXPECT_EQ(Pane->getCurrentMission(), &MissionA);
	EXPECT_TRUE(MenuManager::getInstance().missionStartedFromMenu);
	EXPECT_EQ(top(), "none");
	MenuManager::getInstance().missionStartedFromMenu = false;
}

// In the first row MissionA runs and owns the checkpoint: it is abandoned, which counts one
// failure, and then restored. In the second the checkpoint belongs to mission 1, so MissionA
// starts from the beginning with no restore and no failure. Both end with MissionA current and the
// menus closed.
TEST_F(MissionListAnswers, RestartAbandonsTheChosenRunningMissionAndRestoresOnlyItsOwnCheckpoint)
{
	struct SCase
	{
		const char* what;
		int checkpointMission; //!< 0 is the chosen mission A
		bool chosenRuns;
		bool restored;
		int failures;
	};
	const SCase cases[] = {
		{"its checkpoint while it runs: abandoned, then restored", 0, true, true, 1},
		{"another mission's checkpoint: the chosen one starts", 1, false, false, 0},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		missions().setFailCount(0);
		missions().resumeMission(c.checkpointMission);
		// The script and the mission resumed just before must belong together, since the
		// checkpoint takes one from each.
		Persistence::storeCheckpoint(c.checkpointMission == 0 ? &MissionA : &MissionB, &missions());
		missions().clear();
		if (c.chosenRuns)
		{
			missions().resumeMission(0);
			missions().setState(EMS_RUNNING);
		}
		Pane->setCurrentMission(nullptr);
		const int restores = Persistence::getCheckpointRestores();
		askAndAnswer("btnStartMission", true);
		EXPECT_EQ(Persistence::getCheckpointRestores() - restores, c.restored ? 1 : 0);
		EXPECT_EQ(missions().getFailCount(), c.failures);
		EXPECT_EQ(Pane->getCurrentMission(), &MissionA);
		EXPECT_EQ(top(), "none");
	}
	MenuManager::getInstance().missionStartedFromMenu = false;
}

} // namespace
} // namespace menu_widgets_test

namespace menu_widgets_test
{
namespace
{
//! The mission list over story scripts kept by the script manager: one page per running script
//! waiting at a mission's start with a record in the mission list.
class MissionListPages : public MissionListAnswers
{
protected:
	// Adds two scripts that must not become pages: NoRecord waits at a start point, but its id 7
	// isn't in the list, and StartUp has only a label and no mission marker. The map action, the
	// start flag and the services are reset here and in the destructor because they outlive a
	// test.
	MissionListPages()
	{
		addStartPoint(NoRecord, "Nowhere");
		addCommand<MissionIdMarkerCommand>(NoRecord, 7);
		addCommand<LabelCommand>(StartUp);
		GS3DStuff::ResetServices();
		MenuManager::getInstance().mapAction = 0;
		MenuManager::getInstance().missionStartedFromMenu = false;
	}
	~MissionListPages() override
	{
		GS3DStuff::ResetServices();
		MenuManager::getInstance().mapAction = 0;
		MenuManager::getInstance().missionStartedFromMenu = false;
	}
	void openList()
	{
		MenuManager& manager = MenuManager::getInstance();
		manager.closeAllMenus(true);
		manager.pushMenu("Map", true);
		manager.pushMenu("ServiceMissions", true);
	}
	WidgetArrows& pages() { return *static_cast<WidgetArrows*>(MenuManager::getInstance().getWidget(18)); }
	// The event goes to the state on top, not to the arrows, so the list has to be open and has to
	// pass it on to its pages.
	void turnPage()
	{
		RenderFX::Event e = event("widgetArrows.btnArrowRight", RenderFX::EVENT_RELEASE);
		Fx.GetCurrentState()->OnEvent(e);
		EXPECT_TRUE(e.handled);
	}

	Script NoRecord{2, Script::kStoryBank};
	Script StartUp{1, Script::kStoryBank};
};

TEST_F(MissionListPages, EachWaitingMissionWithARecordIsAPageNamedInTheTitle)
{
	// NoRecord sits between the two missions on purpose: the pages must close the gap, so MissionB
	// is page 1, not page 2.
	keep({&MissionA, &NoRecord, &MissionB});
	openList();
	EXPECT_EQ(pages().getPageCount(), 2) << "the script without a record has no page";
	EXPECT_EQ(pages().getPage(), 0);
	EXPECT_EQ(pages().getOwner(), &list());
	EXPECT_EQ(Pane->getSelectedMission(), &MissionA);
	EXPECT_EQ(text("widgetTitle.text"), "Van job");
	EXPECT_EQ(startButton(), "Start");

	turnPage();
	EXPECT_EQ(Pane->getSelectedMission(), &MissionB);
	EXPECT_EQ(text("widgetTitle.text"), "Quiet job");
	EXPECT_EQ(label("widgetMission.iconNPC"), "Nobody");
	turnPage();
	EXPECT_EQ(Pane->getSelectedMission(), &MissionA) << "the arrows wrap";

	// A mission no longer waiting drops out of the list the next time it opens.
	MissionB.setState(ESS_STOPPED, -1);
	// The pages are built when the list opens, so it has to be opened again to see that MissionB
	// has stopped.
	openList();
	EXPECT_EQ(pages().getPageCount(), 1);
	EXPECT_EQ(Pane->getSelectedMission(), &MissionA);
}

// A running mission is no page, even with its script in the bank, so the page count is 0 and the
// pane falls back to that mission. The script is found in the story bank or, if it isn't there, as
// the mission script set on the script manager.
TEST_F(MissionListPages, WithNothingWaitingTheRunningMissionIsChosen)
{
	struct SCase
	{
		const char* what;
		bool kept;
	};
	const SCase cases[] = {
		{"its script runs in the story bank", true},
		{"only the script that started it is known", false},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		ScriptManager::getInstance()->reset();
		if (c.kept)
			keep({&MissionA});
		else
			ScriptManager::getInstance()->setMissionScript(&MissionA);
		missions().resumeMission(0);
		missions().setState(EMS_RUNNING);
		// A wrong selection and an empty current mission are set on purpose, so both checks pass
		// only if opening the list puts MissionA in.
		Pane->setSelectedMission(&MissionB);
		Pane->setCurrentMission(nullptr);
		// The title of an earlier list with no pages either must not stay.
		pages().setPageCount(0, 0, false);
		openList();
		EXPECT_EQ(pages().getPageCount(), 0);
		EXPECT_EQ(Pane->getSelectedMission(), &MissionA);
		EXPECT_EQ(Pane->getCurrentMission(), &MissionA);
		EXPECT_EQ(startButton(), "Retry");
		EXPECT_TRUE(visible("widgetMission.btnAbortMission"));
		EXPECT_EQ(text("widgetTitle.text"), "Van job");
	}
	// Nothing runs and nothing waits: no mission, the title says so.
	ScriptManager::getInstance()->reset();
	missions().clear();
	openList();
	EXPECT_EQ(Pane->getSelectedMission(), nullptr);
	EXPECT_FALSE(visible("widgetMission.btnStartMission"));
	EXPECT_EQ(text("widgetTitle.text"), "No mission");
}

// The list chooses again each time it shows, also on the way back from "Confirm". Starting from
// page 1 shows that it returns to the asked mission; from page 0 a plain reset would look the
// same.
TEST_F(MissionListPages, BackFromConfirmTheListStaysOnTheAskedMission)
{
	keep({&MissionA, &MissionB});
	openList();
	turnPage();
	ASSERT_EQ(Pane->getSelectedMission(), &MissionB);
	RenderFX::Event e = event("widgetMission.btnStartMission", RenderFX::EVENT_RELEASE);
	Pane->onEvent(e);
	ASSERT_STREQ(Fx.GetCurrentState()->GetName(), "Confirm");
	RenderFX::Event no = event("widgetConfirm.btnNo", RenderFX::EVENT_RELEASE);
	Fx.GetCurrentState()->OnEvent(no);
	EXPECT_EQ(top(), "ServiceMissions");
	EXPECT_EQ(pages().getPage(), 1);
	EXPECT_EQ(Pane->getSelectedMission(), &MissionB);
	EXPECT_EQ(text("widgetTitle.text"), "Quiet job");
}

// Checks three effects of an answer separately. "Yes" to a start sets the flag, the map action and
// the blackout. "Yes" to abandoning sets only the flag, and only if a chapter start-up script
// began the mission. "No" sets none of them and returns to the list.
TEST_F(MissionListPages, TheAnswerSetsTheFlagTheMapActionAndTheBlackout)
{
	struct SCase
	{
		const char* what;
		const char* button;
		bool yes;
		bool startUpScript; //!< the mission was started by a chapter start-up script
		bool flag;
		bool closedWithBlackout;
		const char* top;
	};
	const SCase cases[] = {
		{"abandon from a chapter start-up script", "btnAbortMission", true, true, true, false, "none"},
		{"abandon from another script", "btnAbortMission", true, false, false, false, "none"},
		{"start", "btnStartMission", true, false, true, true, "none"},
		{"start, answered no", "btnStartMission", false, false, false, false, "ServiceMissions"},
		{"abandon, answered no", "btnAbortMission", false, true, false, false, "ServiceMissions"},
	};
	// The table is a count of 1 followed by the entry 1, the number StartUp is built with;
	// MissionA is built with 2. It is written before the loop because each row resets the script
	// manager and loads it again.
	RecordWriter startUpTable;
	startUpTable.writeInt32(1).writeInt32(1);
	ASSERT_TRUE(Tree.writeData("ScriptChapterStartup.array", startUpTable.bytes()));
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		ScriptManager* scripts = ScriptManager::getInstance();
		scripts->reset();
		scripts->loadChapterStartup();
		keep({&MissionA, &StartUp});
		ASSERT_TRUE(scripts->isScriptInChapterStartup(&StartUp));
		// This link alone makes the two abandon rows differ: the bank and the running state are
		// the same in both.
		scripts->setMissionScript(c.startUpScript ? &StartUp : &MissionA);
		missions().setState(EMS_RUNNING);
		MenuManager& manager = MenuManager::getInstance();
		manager.missionStartedFromMenu = false;
		manager.mapAction = 0;
		GS3DStuff::ResetServices();
		askAndAnswer(c.button, c.yes);
		EXPECT_EQ(manager.missionStartedFromMenu, c.flag);
		EXPECT_EQ(manager.mapAction != 0, c.closedWithBlackout);
		EXPECT_EQ(GS3DStuff::GetBlackoutState() == 3, c.closedWithBlackout);
		EXPECT_EQ(top(), c.top);
	}
}

} // namespace
} // namespace menu_widgets_test
