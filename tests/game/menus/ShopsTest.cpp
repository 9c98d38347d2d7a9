// The shop rows widget and the weapon shop and car rental over it, on a writer-made movie: what a
// row's flags show, which rows each shop locks, prices and pages, and what buying does.
#include "game/menus/MenuWidgetTestSupport.h"

#include <cstdio>
#include <string>
#include <vector>

#include "Game/Player/Player.h"
#include "Game/Menus/CarRentalState.h"
#include "Game/Menus/CarRentalTable.h"
#include "Game/Menus/ConfirmState.h"
#include "Game/Menus/InGameCarRentalState.h"
#include "Game/Menus/InGameWeaponShopState.h"
#include "Game/Menus/WeaponShopState.h"
#include "Game/Menus/WidgetArrows.h"
#include "Game/Menus/WidgetShop.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/States/GSCarRental.h"
#include "Game/Weapon/WeaponInventory.h"
#include "fixtures/LogCapture.h"
#include "fixtures/RecordWriter.h"
#include "game/weapons/StockedInventory.h"
#include "lumora/io/CMissingDataFile.h"

// Named after the file: the tests share unity batches.
namespace shopstest
{
using namespace menu_widgets_test;
using menu_movie::clip;
using menu_movie::textField;

// Each name becomes two frame labels on a row's icon clip, the plain one and one ending in _sel.
// The car0 to car4 entries match the record names that rentalsFile writes, so a rental's icon can
// be found by its name.
const char* const kIcons[] = {"health", "vest", "bat", "cocktail", "grenade", "beretta", "uzi", "shotgun", "ak47",
	"sniper", "flamethrower", "rpg", "car0", "car1", "car2", "car3", "car4"};

// Builds one row button, btnItem0 to btnItem3 in the movie below. The tests reach its fields by
// path, so the child names here and the paths in the tests have to change together.
SMenuClip shopRow(int n)
{
	std::vector<std::string> labels;
	for (const char* icon : kIcons)
	{
		labels.emplace_back(icon);
		labels.emplace_back(std::string(icon) + "_sel");
	}
	SMenuClip row = btn("btnItem" + std::to_string(n));
	row.children = {textField("txtName"), textField("txtPrice"), textField("txtAvailability"), clip("icon", {}, labels)};
	return row;
}

//! The panel, arrows, dialog, money and shop widgets; the first "icon" clip is a shop row's.
std::vector<SMenuClip> shopMovie()
{
	return {
		widgetClip("widgetIGMenu",
			{clip("txtTitle", {textField("text")}),
				clip("groupBoutons", {btn("btnMenu0"), btn("btnMenu1"), btn("btnMenu2"), btn("btnMenu3"), btn("btnMenu4")},
					{"Show4", "Show5"}),
				btn("btnBack")}),
		widgetClip("widgetShop", {shopRow(0), shopRow(1), shopRow(2), shopRow(3)}),
		widgetClip("widgetArrows", {btn("btnArrowLeft"), btn("btnArrowRight"), textField("text")}),
		widgetClip("widgetConfirm", {textField("txtMessage"), btn("btnYes"), btn("btnNo")}),
		widgetClip("widgetBlackBox", {}, {"wide", "thin"}),
		widgetClip("widgetMoney", {clip("group", {textField("txtMoney"), textField("txtAmount")})}),
		widgetClip("widgetBGMain", {}),
		widgetClip("widgetBG", {}),
		widgetClip("widgetContentBox", {}),
		clip("dummy"),
	};
}

// The count in the header is separate from the number of records written, so a caller can make a
// file whose header lies: rentalsFile(6, 5) promises a sixth record that is not there.
std::string rentalsFile(int count, int records)
{
	RecordWriter w;
	w.writeInt32(count);
	for (int i = 0; i < records; ++i)
	{
		w.writeString("car" + std::to_string(i));
		w.writeInt32(4096 + 10 + i);
		w.writeInt32(300 * (i + 1));
		w.writeInt32(-1);
	}
	return w.bytes();
}

// Sets up a buyer who can afford every row and has health to gain, with the rental table and texts
// loaded from files written for the test. Tests push a shop by name, then read its rows through
// the widget or press them by path.
class Shops : public MenuWidgetsFixture
{
protected:
	Shops() : MenuWidgetsFixture(shopMovie())
	{
		// The file has to exist before load() reads it on the next line.
		EXPECT_TRUE(Tree.writeData("CarRentals.gmap", rentalsFile(5, 5)));
		MenuManager::getInstance().getCarRentals().load();
		// The names of the items and cars, the availability line and the two questions.
		std::string menu = "1\tAlpha\n64\tIn stock\n40\tBuy it?\n41\tRent it?\n46\tYes\n47\tNo\n103\tMoney\n";
		for (int i = 0; i < 5; ++i)
			menu += std::to_string(10 + i) + "\tCar " + std::to_string(i) + "\n";
		std::string global;
		for (int id = 12357; id <= 12368; ++id)
			global += std::to_string(id - 12288) + "\tItem " + std::to_string(id) + "\n";
		writeTable("menu.english", menu);
		writeTable("global.english", global);
		Strings->loadLanguage(ELANG_ENGLISH);
		Strings->setLanguage(ELANG_ENGLISH);
		stockInventory(*Buyer.getInventory());
		// Below the maximum, so that the health row starts out available.
		Buyer.health = 50;
		Buyer.setMoney(100000);
		Player::currentPlayer = &Buyer;
	}
	~Shops() override
	{
		// The destructor body runs before the members are destroyed, so Buyer still exists while
		// the menus close and the game states are popped.
		MenuManager::getInstance().closeAllMenus(true);
		// A static flag, which would otherwise carry over into the next test.
		PanelMenuState::serviceNote = false;
		StateMachine& machine = StateMachine::GetInstance();
		while (machine.GetStateCount() > 0)
			machine.PopState();
	}

	//! The shop on top shows page p, rebuilt.
	void showPage(int p)
	{
		// Goes back to the first page and then presses the right arrow p times. With p = 0 no
		// arrow is pressed, and the rebuild below is what makes the rows follow a change in money,
		// armour or health.
		arrows().resetPage();
		for (int i = 0; i < p; ++i)
			send("widgetArrows.btnArrowRight", RenderFX::EVENT_RELEASE);
		// The two shop states are tried in turn by type; with another state on top neither cast
		// succeeds and no rows are rebuilt.
		if (auto* weapons = dynamic_cast<WeaponShopState*>(Fx.GetCurrentState()))
			weapons->buildRows();
		if (auto* cars = dynamic_cast<CarRentalState*>(Fx.GetCurrentState()))
			cars->buildRows();
	}

	// The cast is unchecked: the number has to be the one under which the manager holds the shop
	// widget, and the same goes for the arrows below.
	WidgetShop& shop() { return *static_cast<WidgetShop*>(MenuManager::getInstance().getWidget(3)); }
	WidgetArrows& arrows() { return *static_cast<WidgetArrows*>(MenuManager::getInstance().getWidget(18)); }
	std::string row(int n, const char* field) { return text("widgetShop.btnItem" + std::to_string(n) + "." + field); }
	std::string rowPath(int n) { return "widgetShop.btnItem" + std::to_string(n); }
	void push(const char* name) { MenuManager::getInstance().pushMenu(name, false); }
	RenderFX::Event send(const std::string& path, int type)
	{
		RenderFX::Event e = event(path, type);
		// Goes to whichever state is on top at that moment, so the same call reaches a shop or the
		// dialog over it.
		Fx.GetCurrentState()->OnEvent(e);
		return e;
	}
	//! Presses the row, answers the dialog and lets the shop read the answer.
	void buyRow(int n, bool yes)
	{
		send(rowPath(n), RenderFX::EVENT_RELEASE);
		// A failed ASSERT leaves just this helper, not the test that called it.
		ASSERT_EQ(Fx.GetCurrentState(), MenuManager::getInstance().getState("Confirm"));
		send(yes ? "widgetConfirm.btnYes" : "widgetConfirm.btnNo", RenderFX::EVENT_RELEASE);
		// The answer closes the dialog, so the state on top is the shop again, and its update is
		// where the purchase is made or dropped.
		Fx.GetCurrentState()->onUpdate();
	}
	//! The flags, price and name id of the four rows shown.
	std::vector<std::vector<int>> rows()
	{
		std::vector<std::vector<int>> out;
		// Rows with flags 0 are left out, so a page that is not full gives a shorter list.
		for (int n = 0; n < 4; ++n)
			if (shop().getRowFlags(n) != 0)
				out.push_back({shop().getRowFlags(n), shop().getRowPrice(n), shop().getRowText(n)});
		return out;
	}

	Player Buyer;
};

TEST_F(Shops, RowFlagsShowTheButtonNameAndAvailabilityAsAsked)
{
	// The cases show the flags as bits: 4 shows the row, 1 enables its button and 2 blanks the
	// availability line. So 5 is a row that can be pressed and says "In stock", and 1 without 4
	// stays hidden.
	struct SCase
	{
		int flags;
		int textId;
		bool shown, enabled;
		const char* name;
		const char* availability;
	} cases[] = {
		{4, kTextA, true, false, "Alpha", "In stock"},
		{5, kTextA, true, true, "Alpha", "In stock"},
		{7, kTextA, true, true, "Alpha", ""},
		{5, -1, true, true, "", "In stock"},
		{1, kTextA, false, false, nullptr, nullptr},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.flags);
		shop().setRow(1, c.textId, 1500, static_cast<std::uint8_t>(c.flags), nullptr);
		shop().refresh();
		EXPECT_EQ(visible(rowPath(1)), c.shown);
		if (!c.shown)
			continue;
		EXPECT_EQ(enabled(rowPath(1)), c.enabled);
		EXPECT_EQ(row(1, "txtName"), c.name);
		EXPECT_EQ(row(1, "txtPrice"), Strings->formatNumber(1500, false, false)) << "the price shows even without a name";
		EXPECT_EQ(row(1, "txtAvailability"), c.availability);
	}

	// With -1 as its text the availability line stays empty even for flags 5, which showed "In
	// stock" above.
	shop().setAvailabilityText(-1);
	shop().setRow(1, kTextA, 10, 5, nullptr);
	shop().refresh();
	EXPECT_EQ(row(1, "txtAvailability"), "");

	// The valid rows are 0 to 3. Rows 3 and 0 were never set in this test, so they must still hold
	// their starting price 0 and text -1.
	shop().setRow(4, kTextA, 99, 7, "bat");
	shop().setRow(-1, kTextA, 99, 7, "bat");
	EXPECT_EQ(shop().getRowPrice(3), 0) << "rows past the four change nothing";
	EXPECT_EQ(shop().getRowText(0), -1);
	shop().setRow(0, kTextA, 10, 7, "uzi_sel");
	// Read without a refresh(): setRow itself moves the icon clip to its label.
	EXPECT_EQ(label("widgetShop.btnItem0.icon"), "uzi_sel");
}

TEST_F(Shops, ARowReleaseSelectsItsDigitAndReports)
{
	RecordingState owner;
	shop().setOwner(&owner);
	EXPECT_EQ(shop().getSelectedRow(), -1);
	RenderFX::Event e = event(rowPath(2), RenderFX::EVENT_RELEASE);
	shop().onEvent(e);
	EXPECT_TRUE(e.handled);
	EXPECT_EQ(shop().getSelectedRow(), 2);
	ASSERT_EQ(owner.reports.size(), 1u);
	EXPECT_EQ(owner.reports[0].second, 1);
	RenderFX::Event press = event(rowPath(3), RenderFX::EVENT_PRESS);
	shop().onEvent(press);
	EXPECT_FALSE(press.handled);
	EXPECT_EQ(shop().getSelectedRow(), 2) << "only releases choose";
	// The owner is a local of this test, so the widget must let go of it before it is destroyed.
	shop().setOwner(nullptr);
}

TEST_F(Shops, TheServiceShopLocksTheHeavyWeaponsAndTheCityShopSellsThemCheaper)
{
	push("ServiceWeaponShop");
	// Twelve items at four to a page.
	EXPECT_EQ(arrows().getPageCount(), 3);
	showPage(2);
	EXPECT_EQ(rows(), (std::vector<std::vector<int>>{{4, 1500, 12360}, {4, 2500, 12361}, {4, 2000, 12366}, {4, 5000, 12362}}))
		<< "page 3 holds items 8 to 11, locked";
	EXPECT_EQ(label("widgetShop.btnItem0.icon"), "ak47") << "no _sel on a row that cannot be bought";
	// Both shops draw into the same shop widget, so the first is closed before the second is
	// opened.
	MenuManager::getInstance().closeAllMenus(true);

	push("InGameWeaponShop");
	showPage(2);
	// City prices are 0.75 of the service ones: 1500 becomes 1125 and 5000 becomes 3750. The flags
	// go from 4 to 7, so these rows can be bought here.
	EXPECT_EQ(rows(), (std::vector<std::vector<int>>{{7, 1125, 12360}, {7, 1875, 12361}, {7, 1500, 12366}, {7, 3750, 12362}}));
	EXPECT_EQ(label("widgetShop.btnItem0.icon"), "ak47_sel");
	EXPECT_FALSE(visible("widgetIGMenu.groupBoutons.btnMenu0")) << "a shop in the city offers no tabs";

	// Exactly the price of the third row, which stays at 7: having just enough is enough. The rows
	// at 1875 and 3750 drop to 6, shown but not enabled.
	Buyer.setMoney(1500);
	showPage(2);
	EXPECT_EQ(rows(), (std::vector<std::vector<int>>{{7, 1125, 12360}, {6, 1875, 12361}, {7, 1500, 12366}, {6, 3750, 12362}}));
	// The block outweighs the money: the rows at 1125 and 1500, affordable a moment ago, turn to 6
	// too.
	Buyer.purchaseBlocked = true;
	showPage(2);
	EXPECT_EQ(rows(), (std::vector<std::vector<int>>{{6, 1125, 12360}, {6, 1875, 12361}, {6, 1500, 12366}, {6, 3750, 12362}}));
}

TEST_F(Shops, TheVestAndHealthRowsCannotBeBoughtWhenFull)
{
	Buyer.setMoney(0);
	Buyer.setUnlimitedMoney(true);
	push("ServiceWeaponShop");
	EXPECT_EQ(rows(), (std::vector<std::vector<int>>{{7, 100, 12363}, {7, 200, 12364}, {7, 50, 12365}, {7, 120, 12367}}))
		<< "unlimited money makes every row available";
	// Armour of 200 is full. The vest and health rows now lose their enabled bit even with
	// unlimited money, while the bat in row 2 keeps it.
	Buyer.armour = 200;
	Buyer.health = Buyer.maxHealth;
	showPage(0);
	EXPECT_EQ(shop().getRowFlags(0), 6);
	EXPECT_EQ(shop().getRowFlags(1), 6);
	EXPECT_EQ(shop().getRowFlags(2), 7);
	EXPECT_EQ(label("widgetShop.btnItem1.icon"), "vest");
}

TEST_F(Shops, BuyingAWeaponChargesSoundsAndSelectsIt)
{
	Sounds.clear();
	push("InGameWeaponShop");
	buyRow(2, true);
	// 0.75 of 50 is 37.5, and the fraction is dropped from the charge.
	EXPECT_EQ(Buyer.getMoney(), 100000 - 37) << "the bat at 0.75 of 50";
	EXPECT_EQ(Buyer.weaponType(), 2) << "taken into the hand";
	EXPECT_EQ(Sounds.sounds.back(), 265);
	EXPECT_FALSE(Buyer.getInventory()->weapons[2]->isLocked());
	EXPECT_EQ(Fx.GetCurrentState(), MenuManager::getInstance().getState("InGameWeaponShop"));

	Sounds.clear();
	buyRow(3, false);
	EXPECT_EQ(Buyer.getMoney(), 100000 - 37) << "nothing charged";
	EXPECT_EQ(Sounds.sounds.back(), 93) << "no";

	// In a vehicle the bat cannot be held: the fists held before come back.
	Buyer.switchToWeapon(1);
	// The purchase has to see both the vehicle and the driver flag. Both are undone below, since
	// this local is destroyed before Buyer is.
	LevelObject car;
	Buyer.setVehicle(&car);
	Buyer.flags |= Character::kDriverFlag;
	Sounds.clear();
	buyRow(2, true);
	EXPECT_EQ(Buyer.weaponType(), 1);
	Buyer.flags &= ~Character::kDriverFlag;
	Buyer.setVehicle(nullptr);

	// Armour and health.
	Buyer.armour = 30;
	buyRow(1, true);
	EXPECT_EQ(Buyer.armour, 200);
	buyRow(0, true);
	EXPECT_EQ(Buyer.health, Buyer.maxHealth);

	// The money changed after the rows were drawn: nothing is bought.
	Buyer.setMoney(10);
	Sounds.clear();
	// Sent by hand and not through buyRow, which would insist on the dialog opening. The row was
	// drawn while the buyer was rich, so the shop has to look at the money again: 10 does not
	// cover 37.
	send(rowPath(2), RenderFX::EVENT_RELEASE);
	send("widgetConfirm.btnYes", RenderFX::EVENT_RELEASE);
	Fx.GetCurrentState()->onUpdate();
	// The empty check comes first because back() on an empty vector is undefined.
	EXPECT_TRUE(Sounds.sounds.empty() || Sounds.sounds.back() != 265);
	EXPECT_EQ(Buyer.getMoney(), 10);
}

TEST_F(Shops, UnlimitedMoneyBuysWithoutLoweringTheMoney)
{
	// Less than the 50 the bat costs here, so the purchase can go through on unlimited money
	// alone.
	Buyer.setMoney(20);
	Buyer.setUnlimitedMoney(true);
	push("ServiceWeaponShop");
	buyRow(2, true);
	EXPECT_EQ(Buyer.getMoney(), 20);
	EXPECT_FALSE(Buyer.getInventory()->weapons[2]->isLocked());
}

TEST_F(Shops, ARowPressRightAfterASwipeAsksNothing)
{
	push("ServiceWeaponShop");
	auto* shopState = static_cast<MenuState*>(Fx.GetCurrentState());
	swipe(*shopState);
	ASSERT_TRUE(MenuManager::getInstance().isSwipeInProgress());
	// While the swipe is in progress the release must neither open the dialog nor choose an item,
	// so the shop stays on top and the chosen item stays -1.
	send(rowPath(2), RenderFX::EVENT_RELEASE);
	EXPECT_EQ(Fx.GetCurrentState(), shopState);
	EXPECT_EQ(static_cast<WeaponShopState*>(shopState)->getChosenItem(), -1);
}

TEST_F(Shops, FiveRentalsMakeTwoPagesAndARentalWithoutAVehicleChargesNothing)
{
	ASSERT_EQ(MenuManager::getInstance().getCarRentals().getCount(), 5);
	push("ServiceCarRental");
	EXPECT_EQ(arrows().getPageCount(), 2);
	EXPECT_EQ(rows(), (std::vector<std::vector<int>>{{7, 300, 4106}, {7, 600, 4107}, {7, 900, 4108}, {7, 1200, 4109}}));
	EXPECT_EQ(row(0, "txtName"), "Car 0");
	EXPECT_EQ(label("widgetShop.btnItem0.icon"), "car0_sel");
	showPage(1);
	// The fifth rental is alone on the second page, and the rows the first page used are hidden
	// again.
	EXPECT_EQ(rows(), (std::vector<std::vector<int>>{{7, 1500, 4110}}));
	EXPECT_FALSE(visible(rowPath(1)));
	Buyer.setMoney(1000);
	showPage(0);
	// The fourth rental costs 1200, more than the 1000 now held.
	EXPECT_EQ(shop().getRowFlags(3), 6);
	MenuManager::getInstance().closeAllMenus(true);

	Sounds.clear();
	push("InGameCarRental");
	EXPECT_EQ(shop().getRowPrice(1), 450);
	// Starts after the shop is open, so the one error counted comes from the purchase. The price
	// of 450 is within the 1000 held, so money is not what stops the rental; its record carries -1
	// as the object template.
	LogCapture log;
	buyRow(1, true);
	EXPECT_EQ(log.count(lumora::ELL_ERROR), 1u) << log.text();
	EXPECT_EQ(Buyer.getMoney(), 1000);
}

TEST_F(Shops, LeavingACityShopLeavesItsGameState)
{
	// Pushed before the menu, as the game state the shop has to leave. Popping the menu must both
	// unpause the scripts and empty the state machine.
	StateMachine::GetInstance().PushState(new GSCarRental());
	push("InGameCarRental");
	EXPECT_TRUE(ScriptManager::getInstance()->arePaused());
	MenuManager::getInstance().popMenu(false);
	EXPECT_FALSE(ScriptManager::getInstance()->arePaused()) << "play is given back";
	EXPECT_EQ(StateMachine::GetInstance().GetStateCount(), 0);
}

TEST(CarRentalTableTest, ReadsTheRecordsOrLeavesAnEmptyTableWithOneLine)
{
	DataTree tree;
	brix::Fs roots;
	// Points file lookups at the temporary tree, so load() reads the files written below.
	roots.SetDataDir(tree.data.c_str());
	const std::string five = rentalsFile(5, 5);
	struct SCase
	{
		const char* what;
		bool present;
		std::string bytes;
		int count;
	} cases[] = {
		{"five records", true, five, 5},
		{"cut inside the last record", true, five.substr(0, five.size() - 2), 0},
		{"missing", false, "", 0},
		{"a count past its records", true, rentalsFile(6, 5), 0},
		{"a negative count", true, rentalsFile(-1, 0), 0},
		{"none", true, rentalsFile(0, 0), 0},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		if (c.present)
			ASSERT_TRUE(tree.writeData("CarRentals.gmap", c.bytes));
		else
			std::remove((tree.data + "/CarRentals.gmap").c_str());
		// Clears what an earlier case left behind, so that the log of each case stands on its own.
		lumora::io::CMissingDataFile::reset();
		LogCapture log;
		CarRentalTable table;
		table.load();
		ASSERT_EQ(table.getCount(), c.count);
		if (c.count == 5)
		{
			// The last record, i = 4: name id 4096 + 10 + 4 = 4110 and price 300 * 5 = 1500.
			EXPECT_EQ(table.get(4)->name, "car4");
			EXPECT_EQ(table.get(4)->nameId, 4110);
			EXPECT_EQ(table.get(4)->price, 1500);
			EXPECT_EQ(table.get(4)->objectTemplate, -1);
		}
		// A count of 0 alone does not tell a fault from a valid empty file. The log must name the
		// file in the faulty cases and stay silent about it for "none" and for the five good
		// records.
		const bool bad = c.count == 0 && std::string(c.what) != "none";
		EXPECT_EQ(log.text().find("CarRentals.gmap") != std::string::npos, bad) << log.text();
	}
}

} // namespace shopstest
