// The dialog states over play on the real menus (a writer-made movie): the repair and the bribe
// act on the price dialog's answer, the blocking tutorial holds the sounds and the HUD's touches
// while its page is up, and the shop states give play back when their menu pops them. A recorder
// stamps every reported call, and the halts and frames of the test's own car, with the test's clock.
#include "game/menus/MenuWidgetTestSupport.h"

#include <string>
#include <vector>

#include "Game/HUD/CHudManager.h"
#include "Game/Player/Player.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Vehicles/Car.h"
#include "Game/Menus/PanelMenuState.h"
#include "Game/Menus/WidgetConfirm.h"
#include "Game/States/GSBlockingTutorial.h"
#include "Game/States/GSCarRental.h"
#include "Game/States/GSCarRepair.h"
#include "Game/States/GSCopBribe.h"
#include "Game/States/GSWeaponShop.h"
#include "Game/Weapon/Weapon.h"
#include "Game/Weapon/WeaponManager.h"
#include "IO/Audio/SoundManager.h"
#include "game/support/CallSink.h"
#include "game/support/RecordedMenuSteps.h"
#include "game/support/HudStepJournal.h"
#include "game/support/StatTable.h"
#include "game/support/SoundJournal.h"
#include "game/weapons/StockedInventory.h"
#include "lumora/scene/CEmptySceneNode.h"

namespace dialogstatestest
{
using namespace menu_widgets_test;

constexpr int kDt = 16;
constexpr int kCarMetatype = 200;

//! Every reported call as "<ms> <call>", the time being the test's clock when it was made.
struct TimedCalls : ICallSink
{
	void called(const std::string& call) override { calls.push_back(std::to_string(now) + " " + call); }
	//! The calls that begin with one of the prefixes, in order, with their times.
	std::vector<std::string> of(const std::vector<std::string>& prefixes) const
	{
		std::vector<std::string> found;
		for (const std::string& c : calls)
		{
			const std::string call = c.substr(c.find(' ') + 1);
			for (const std::string& p : prefixes)
				if (call.compare(0, p.size(), p) == 0)
				{
					found.push_back(c);
					break;
				}
		}
		return found;
	}
	int count(const std::string& call) const
	{
		int n = 0;
		for (const std::string& c : calls)
			n += c.substr(c.find(' ') + 1) == call ? 1 : 0;
		return n;
	}
	std::vector<std::string> calls;
	int now = 0;
};

//! A car that writes the halts it is given and its frame updates into the journal, then runs them
//! as any car does (the halts a frame makes of itself are its own business).
class JournalCar : public Car
{
public:
	explicit JournalCar(ICallSink& journalIn) : journal(journalIn) {}
	void onEvent(int code) override
	{
		if (code == 0 && !inFrame)
			journal.called("Vehicle::halt");
		Car::onEvent(code);
	}
	void updateFrame(int frameMs) override
	{
		journal.called("Vehicle::updateFrame " + std::to_string(frameMs));
		inFrame = true;
		Car::updateFrame(frameMs);
		inFrame = false;
	}

private:
	ICallSink& journal;
	bool inFrame = false;
};

class DialogStates : public MenuWidgetsFixture
{
protected:
	DialogStates()
	{
		writeTable("global.english", "35\tRepair?\n112\tBribe?\n");
		Strings->loadLanguage(ELANG_ENGLISH);
		Strings->setLanguage(ELANG_ENGLISH);
		LevelObject::resetModelTables();
		LevelObject::setCategoryOf(kCarMetatype, 3);
		CHudManager::create();
		stockInventory(*Hero.getInventory());
		Hero.setMoney(1000);
		Hero.setSceneNode(HeroModel.get());
		Player::currentPlayer = &Hero;
	}
	~DialogStates() override
	{
		StateMachine& machine = StateMachine::GetInstance();
		while (machine.GetStateCount() > 0)
			machine.PopState();
		MenuManager::getInstance().closeAllMenus(true);
		PanelMenuState::serviceNote = false;
		CHudManager::destroy();
		SoundManager::destroyInstance();
		LevelObject::resetModelTables();
	}

	//! The player at the wheel of a damaged car.
	void seatInCar()
	{
		Ride.setMetatype(kCarMetatype);
		Ride.setMaxHealth(1000);
		Ride.setHealth(500);
		RideHealth = Ride.getHealth();
		Ride.seatNode0 = Seats[0].get();
		Ride.seatNode1 = Seats[1].get();
		Ride.setDriver(&Hero);
		Hero.currentVehicle = &Ride;
		Hero.flags |= Player::kInVehicleFlag;
	}
	void frame()
	{
		Calls.now += kDt;
		MenuManager::getInstance().update(machine());
		machine().Update(kDt);
		// The car's mending shows in its health, noted on the frame it changed.
		if (Ride.getHealth() != RideHealth)
		{
			RideHealth = Ride.getHealth();
			Calls.calls.push_back(std::to_string(Calls.now) + " Ride health " + std::to_string(RideHealth));
		}
	}
	//! Frames until the state machine is empty (at most the count); the frames run.
	int framesUntilEmpty(int most)
	{
		int n = 0;
		while (machine().GetStateCount() > 0 && n < most)
		{
			frame();
			++n;
		}
		return n;
	}
	//! The player answers the dialog on top: "yes", "no", or "close" (popped with no button).
	void answer(const std::string& how)
	{
		if (how == "close")
		{
			MenuManager::getInstance().popMenu(true);
			return;
		}
		RenderFX::Event e = event(how == "yes" ? "widgetConfirm.btnYes" : "widgetConfirm.btnNo", RenderFX::EVENT_RELEASE);
		Fx.GetCurrentState()->OnEvent(e);
	}
	const char* topMenu() { return Fx.GetCurrentState() != nullptr ? Fx.GetCurrentState()->GetName() : ""; }
	static StateMachine& machine() { return StateMachine::GetInstance(); }
	static bool scriptsPaused() { return ScriptManager::getInstance()->arePaused(); }
	bool owns(int index) const
	{
		const Weapon* weapon = Hero.getInventory()->weapons[index];
		return weapon != nullptr && !weapon->isLocked();
	}

	TimedCalls Calls;
	//! The sounds asked for, stamped into the calls.
	SoundJournal SoundCalls{[this](const std::string& line) { Calls.called(line); }};
	//! What the menu manager does to its stack, stamped into the calls.
	RecordedMenuSteps MenuCalls{[this](const std::string& line) { Calls.called("menu " + line); }};
	//! The HUD's steps, stamped into the calls.
	HudStepJournal HudCalls{[this](const std::string& line) { Calls.called(line); }};
	// New nodes hold their first reference: the pointers take it over. They outlive the car and
	// the player, which only borrow them.
	boost::intrusive_ptr<lumora::scene::ISceneNode> HeroModel{new lumora::scene::CEmptySceneNode(), false};
	boost::intrusive_ptr<lumora::scene::ISceneNode> Seats[2] = {{new lumora::scene::CEmptySceneNode(), false},
		{new lumora::scene::CEmptySceneNode(), false}};
	Player Hero;
	JournalCar Ride{Calls};
	int RideHealth = 0;
};

TEST_F(DialogStates, AnAcceptedRepairPaysOnceFadesOutMendsTheCarAndFadesBackIn)
{
	StatTable stats;
	seatInCar();
	MenuManager::getInstance().setServicePrice(500);
	machine().PushState(new GSCarRepair());
	EXPECT_STREQ(topMenu(), "CarRepair");
	const auto* price = dynamic_cast<const WidgetConfirm*>(MenuManager::getInstance().getWidget(30));
	ASSERT_NE(price, nullptr);
	EXPECT_EQ(price->getMessageId(), GSCarRepair::kQuestionText);
	EXPECT_EQ(price->getPrice(), 500);
	EXPECT_EQ(Calls.count("Vehicle::halt"), 1) << "the car stops dead under the dialog";
	EXPECT_TRUE(scriptsPaused());
	EXPECT_EQ(Calls.count("CHudManager::hideAll"), 1);

	frame();
	frame();
	answer("yes"); // at 32 ms
	const int closed = Calls.now + kDt;
	const auto* repair = dynamic_cast<GSCarRepair*>(machine().GetTopState());
	ASSERT_NE(repair, nullptr);
	EXPECT_EQ(stats.value(StatTable::kRepairs), 0);
	frame();
	EXPECT_EQ(Hero.getMoney(), 500) << "paid on the frame the dialog closed";
	EXPECT_EQ(stats.value(StatTable::kRepairs), 1) << "and counted on it";
	EXPECT_EQ(stats.value(StatTable::kDearestRepair), 500);
	EXPECT_EQ(repair->getPhase(), 1);
	EXPECT_EQ(repair->getFadeAlpha(), 0);
	for (int i = 0; i < 16; ++i)
		frame();
	EXPECT_EQ(repair->getTimeLeft(), 500 - 16 * kDt);
	EXPECT_TRUE(scriptsPaused()) << "held while the repair runs";
	EXPECT_EQ(repair->getFadeAlpha(), 255 - (500 - 16 * kDt) * 255 / 500);
	const int frames = framesUntilEmpty(400);
	EXPECT_EQ(machine().GetStateCount(), 0);

	// Phase 1 ends on the first frame with time below 0 (32 frames of 16 ms), phase 2 126 frames
	// later and phase 3 32 after that.
	const int mended = closed + 32 * kDt;
	const int popped = mended + 126 * kDt + 32 * kDt;
	EXPECT_EQ(Calls.now, popped) << frames << " frames";
	auto at = [](int ms, const std::string& call) { return std::to_string(ms) + " " + call; };
	EXPECT_EQ(stats.value(StatTable::kRepairs), 1) << "once";
	EXPECT_EQ(Calls.of({"SoundManager::play", "Ride health"}),
		(std::vector<std::string>{at(closed, "SoundManager::play 96"), at(mended, "SoundManager::play 98"),
			at(mended, "Ride health 1000")}))
		<< "fully mended on the frame the fade-out ends";
	EXPECT_FALSE(scriptsPaused()) << "given back as the state leaves";
	EXPECT_EQ(HeroModel->getParent(), Seats[1].get()) << "the driver is seated again in the mended car";
	EXPECT_EQ(Hero.getMoney(), 500);
	EXPECT_EQ(Ride.getHealth(), 1000);
	EXPECT_EQ(Calls.count("CHudManager::refreshLayout"), 1);
}

TEST_F(DialogStates, ARepairDeclinedOrWithoutItsCarPlaysNoAndChargesNothing)
{
	struct SCase
	{
		const char* what;
		const char* answer;
		const char* car; //!< "seated", "none" (on foot at enter), "gone" (left while the dialog stood)
	};
	const SCase cases[] = {
		{"declined", "no", "seated"},
		{"closed without a button", "close", "seated"},
		{"accepted on foot", "yes", "none"},
		{"accepted after the car went", "yes", "gone"},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		StatTable stats;
		Calls.calls.clear();
		Hero.setMoney(1000);
		Hero.currentVehicle = nullptr;
		Hero.flags &= ~Player::kInVehicleFlag;
		if (std::string(c.car) != "none")
			seatInCar();
		MenuManager::getInstance().setServicePrice(500);
		machine().PushState(new GSCarRepair());
		frame();
		if (std::string(c.car) == "gone")
			Hero.currentVehicle = nullptr;
		answer(c.answer);
		EXPECT_EQ(framesUntilEmpty(3), 1) << "it leaves on the update the dialog closed";
		// The state's own sounds (the question's menu plays its own on opening).
		EXPECT_EQ(Calls.of({"SoundManager::play 93", "SoundManager::play 96", "SoundManager::play 98"}),
			(std::vector<std::string>{std::to_string(Calls.now) + " SoundManager::play 93"}));
		EXPECT_EQ(Hero.getMoney(), 1000);
		EXPECT_EQ(stats.value(StatTable::kRepairs), 0);
		EXPECT_EQ(Calls.of({"Ride health"}), std::vector<std::string>{}) << "the car is not mended";
		EXPECT_EQ(HeroModel->getParent(), nullptr) << "the driver is not seated anew";
		if (std::string(c.car) == "seated")
		{
			EXPECT_EQ(Calls.count("Vehicle::updateFrame 16"), 2) << "the car is refreshed on every update";
		}
		else
		{
			EXPECT_EQ(Calls.of({"Vehicle::"}).size(), std::string(c.car) == "gone" ? 2u : 0u)
				<< "the car of enter is halted and refreshed only while the player has it";
		}
		EXPECT_FALSE(scriptsPaused()) << "play is given back";
	}
}

TEST_F(DialogStates, TheBribeIsTheWorthOfTheWeaponsAndARefusalLeavesIndexOneAndNoArmour)
{
	struct SCase
	{
		const char* what;
		std::vector<int> owned;
		const char* answer;
		bool keepsWeapons;
	};
	const SCase cases[] = {
		{"no weapons, paid", {}, "yes", true},
		{"pistol and uzi, paid", {3, 7}, "yes", true},
		{"pistol and uzi, refused", {3, 7}, "no", false},
		{"pistol and uzi, closed", {3, 7}, "close", false},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		Calls.calls.clear();
		WeaponManager::removeAllWeapons(Hero.getInventory());
		for (int index : c.owned)
			WeaponManager::giveWeapon(index, Hero.getInventory(), true);
		const int worth = WeaponManager::getOwnedWeaponsValue(Hero.getInventory(), 0);
		Hero.setMoney(1000);
		Hero.armour = 80;
		Hero.hasDestination = 1; // a walk the bribe stops
		machine().PushState(new GSCopBribe());
		const auto* bribe = dynamic_cast<GSCopBribe*>(machine().GetTopState());
		ASSERT_NE(bribe, nullptr);
		EXPECT_EQ(bribe->getBribePrice(), worth);
		EXPECT_EQ(c.owned.empty(), worth == 0);
		const auto* price = dynamic_cast<const WidgetConfirm*>(MenuManager::getInstance().getWidget(30));
		ASSERT_NE(price, nullptr);
		EXPECT_EQ(price->getMessageId(), GSCopBribe::kQuestionText);
		EXPECT_EQ(price->getPrice(), worth);
		frame();
		EXPECT_EQ(machine().GetStateCount(), 1) << "waits for the answer";
		answer(c.answer);
		frame();
		EXPECT_EQ(machine().GetStateCount(), 0);

		const bool paid = std::string(c.answer) == "yes";
		EXPECT_EQ(Calls.count(paid ? "SoundManager::play 96" : "SoundManager::play 93"), 1);
		EXPECT_EQ(Hero.getMoney(), paid ? 1000 - worth : 1000);
		EXPECT_EQ(Hero.weaponType(), 1) << "index 1 in the hand";
		EXPECT_EQ(Hero.hasDestination, 0) << "the player is stopped";
		for (int index : c.owned)
			EXPECT_EQ(owns(index), c.keepsWeapons) << "index " << index;
		if (!paid)
		{
			EXPECT_TRUE(owns(1)) << "index 1 is given back";
			EXPECT_EQ(Hero.armour, 0);
		}
		else
		{
			EXPECT_EQ(Hero.armour, 80);
		}
		EXPECT_FALSE(scriptsPaused()) << "play is given back";
	}
}

TEST_F(DialogStates, TheBlockingTutorialHoldsTheSoundsAndTheHudTouchesUntilItLeaves)
{
	MenuManager& menus = MenuManager::getInstance();
	for (const bool early : {false, true})
	{
		SCOPED_TRACE(early ? "removed while its page is up" : "its page closed");
		const int exclusive = SoundManager::getExclusiveCount();
		menus.pushMenu("ServiceWeaponShop", true);
		menus.openTutorial();
		ASSERT_TRUE(menus.isTutorialOpen());
		Calls.calls.clear();
		machine().PushState(new GSBlockingTutorial());
		EXPECT_FALSE(menus.isTutorialOpen());
		EXPECT_STREQ(topMenu(), GSBlockingTutorial::kMenu);
		EXPECT_EQ(menus.getMenuDepth(), 1) << "every other menu closed";
		EXPECT_EQ(Calls.of({"menu close tutorial", "menu close all", "menu push"}),
			(std::vector<std::string>{"0 menu close tutorial", "0 menu close all", "0 menu push BlockingTutorial"}));
		EXPECT_EQ(SoundManager::getExclusiveCount(), exclusive + 1) << "the sounds are held at once";
		for (int i = 0; i < 3; ++i)
		{
			frame();
			EXPECT_EQ(SoundManager::getExclusiveCount(), exclusive + 1);
			EXPECT_TRUE(CHudManager::getInstance()->isInputBlocked());
		}
		if (early)
			machine().PopState();
		else
		{
			menus.popMenu(true);
			frame();
		}
		EXPECT_EQ(machine().GetStateCount(), 0);
		EXPECT_EQ(menus.getMenuDepth(), 0);
		EXPECT_EQ(SoundManager::getExclusiveCount(), exclusive);
		EXPECT_FALSE(CHudManager::getInstance()->isInputBlocked());
		EXPECT_FALSE(scriptsPaused()) << "play is given back";
		Calls.now = 0;
	}
}

TEST_F(DialogStates, AShopStateFreezesPlayUntilItsMenuPopsIt)
{
	struct SCase
	{
		const char* menu;
		State* (*make)();
	};
	const SCase cases[] = {
		{GSWeaponShop::kMenu, [] { return static_cast<State*>(new GSWeaponShop()); }},
		{GSCarRental::kMenu, [] { return static_cast<State*>(new GSCarRental()); }},
	};
	CHudManager* hud = CHudManager::getInstance();
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.menu);
		hud->enableTouchZone();
		Calls.calls.clear();
		Hero.hasDestination = 1;
		machine().PushState(c.make());
		EXPECT_STREQ(topMenu(), c.menu);
		EXPECT_EQ(Hero.hasDestination, 0) << "the player is stopped";
		EXPECT_TRUE(scriptsPaused());
		EXPECT_EQ(Calls.of({"CHudManager::hideAll", "menu push", "CHudManager::disableTouchZone"}),
			(std::vector<std::string>{"0 CHudManager::hideAll",
				std::string("0 menu push ") + c.menu, "0 CHudManager::disableTouchZone"}));
		frame();
		frame();
		EXPECT_EQ(machine().GetStateCount(), 1) << "the shop stays while its menu is up";
		EXPECT_TRUE(scriptsPaused()) << "held while the shop is up";
		MenuManager::getInstance().popMenu(false); // the player leaves the shop
		EXPECT_EQ(machine().GetStateCount(), 0);
		EXPECT_FALSE(scriptsPaused()) << "play is given back";
		EXPECT_EQ(Calls.count("CHudManager::refreshLayout"), 1);
		EXPECT_EQ(Calls.count("CHudManager::enableTouchZone"), 1);
		Calls.now = 0;
	}
}

} // namespace dialogstatestest
