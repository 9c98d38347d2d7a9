/*
 * Turns the rental table into shop rows, page by page, and carries out a purchase. Rows and charge
 * both take their amount from getPrice, so they agree as long as priceFactor does not change in
 * between. rent checks the index, the player and the money first, then builds and places the car,
 * and charges last, so an early return costs nothing.
 */
#include "Game/Menus/CarRentalState.h"

#include <cstdint>
#include <cstdio>

#include "Game/Player/Player.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Menus/WidgetShop.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/PhysicAttributes.h"
#include "lumora/os/Printer.h"

namespace carrentalstate
{
constexpr int kSoundRented = 261;
constexpr int kHighlight = 1;
} // namespace carrentalstate

int CarRentalState::getPrice(int index) const
{
	const CarRentalTable::SRental* rental =
		index >= 0 && index < MenuManager::getInstance().getCarRentals().getCount() ? MenuManager::getInstance().getCarRentals().get(index) : nullptr;
	// The cast cuts toward zero: a price of 999 at a factor of 0.5 gives 499.
	return rental != nullptr ? static_cast<int>(static_cast<float>(rental->price) * priceFactor) : 0;
}

void CarRentalState::onActivate()
{
	ServiceMenuState::onActivate();
	takeShopWidgets(MenuManager::getInstance().getCarRentals().getCount());
}

void CarRentalState::buildRows()
{
	MenuManager& manager = MenuManager::getInstance();
	const CarRentalTable& table = manager.getCarRentals();
	if (auto* shop = dynamic_cast<WidgetShop*>(manager.getWidget(kShopWidget)))
	{
		const int page = currentPage();
		shop->clearRows();
		for (int row = 0; row < kRowsPerPage; ++row)
		{
			// Pages and rows count from 0. With 4 rows a page, row 1 of page 2 is rental 9; in a
			// table of 10 the next row gives 10 and ends the loop, leaving the other rows as
			// clearRows left them.
			const int index = page * kRowsPerPage + row;
			if (index >= table.getCount())
				break;
			const CarRentalTable::SRental* rental = table.get(index);
			const int price = getPrice(index);
			const int rowState = affordability(price);
			char icon[64];
			// The enabled bit selects the icon: a label "x" becomes "x_sel" when the row is
			// enabled. Text beyond 63 characters is cut.
			std::snprintf(icon, sizeof(icon), "%s%s", rental->name.c_str(), (rowState & WidgetShop::kRowEnabled) != 0 ? "_sel" : "");
			shop->setRow(row, rental->nameId, price, static_cast<std::uint8_t>(rowState), icon);
		}
		shop->refresh();
	}
	refreshMoneyAndPages();
}

void CarRentalState::rent(int index)
{
	using namespace carrentalstate;
	MenuManager& manager = MenuManager::getInstance();
	Player* player = Player::currentPlayer;
	const CarRentalTable::SRental* rental = index >= 0 && index < manager.getCarRentals().getCount() ? manager.getCarRentals().get(index) : nullptr;
	if (player == nullptr || rental == nullptr)
		return;
	const int price = getPrice(index);
	// Holding exactly the price is enough, and unlimited money skips the comparison.
	if (!player->isMoneyUnlimited() && player->getMoney() < price)
		return;
	GameObjectManager* objects = GameObjectManager::getInstance();
	LevelObject* made = objects != nullptr ? objects->createFromMetatype(rental->objectTemplate) : nullptr;
	// The cast gives null both when nothing was made and when the object is no vehicle. The delete
	// below covers both cases, since deleting null does nothing.
	auto* car = dynamic_cast<Vehicle*>(made);
	if (car == nullptr)
	{
		// Nothing is charged for a car that cannot be built.
		lumora::os::Printer::logf(lumora::ELL_ERROR, "CarRentalState: rental \"%s\" (template %d) builds no vehicle; nothing rented",
			rental->name.c_str(), rental->objectTemplate);
		delete made;
		return;
	}
	player->setRentedVehicle(car);
	car->setHighlight(kHighlight);
	car->spawn();
	if (car->getPhysicAttributes() != nullptr && player->getPhysicAttributes() != nullptr)
		car->getPhysicAttributes()->copyBodyFrom(*player->getPhysicAttributes(), 0, 0);
	// The copy gives the chassis record the player's triangle and heights; the body and the model
	// go where he stands too, or the car would stay at its template's origin.
	car->setPosition(player->getPosition());
	car->setPlayerVehicleMarker(true);
	car->enable();
	car->onEvent(0);
	// The car takes the player's place; the player steps to a free point beside it.
	player->warpToGridPoint(player->getPosition(), 0);
	player->spendMoney(price);
	if (MenuWidget* money = manager.getWidget(kMoneyWidget))
		money->refresh();
	manager.playUISound(kSoundRented);
}
