#include "Game/Menus/CarRentalState.h"

#include <cstdint>
#include <cstdio>

#include "Game/Player/Player.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Menus/WidgetArrows.h"
#include "Game/Menus/WidgetShop.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/PhysicAttributes.h"
#include "lumora/os/Printer.h"
#include "standin/CallRecorder.h"

namespace carrentalstate
{
constexpr int kShopWidget = 3;
constexpr int kMoneyWidget = 16;
constexpr int kQuestion = 4137;
constexpr int kSoundNo = 93;
constexpr int kSoundRented = 261;
constexpr int kHighlight = 1;
// How far beside the car the player stands once it is placed where the player was.
constexpr float kBesideDistance = 3.0f;

WidgetArrows* arrows()
{
	return dynamic_cast<WidgetArrows*>(MenuManager::getInstance().getWidget(MenuManager::kArrowsWidget));
}

void step(const char* name)
{
	if (CallRecorder::Listening())
		CallRecorder::Record(name);
}
} // namespace carrentalstate

int CarRentalState::getPrice(int index) const
{
	const CarRentalTable::SRental* rental =
		index >= 0 && index < MenuManager::getInstance().getCarRentals().getCount() ? MenuManager::getInstance().getCarRentals().get(index) : nullptr;
	return rental != nullptr ? static_cast<int>(static_cast<float>(rental->price) * priceFactor) : 0;
}

void CarRentalState::onActivate()
{
	using namespace carrentalstate;
	ServiceMenuState::onActivate();
	MenuManager& manager = MenuManager::getInstance();
	if (MenuWidget* shop = manager.getWidget(kShopWidget))
		shop->setOwner(this);
	const int count = manager.getCarRentals().getCount();
	if (WidgetArrows* pages = arrows())
	{
		pages->setOwner(this);
		pages->setPageCount(count > 0 ? (count - 1) / kRowsPerPage + 1 : 0, chosenCar >= 0 ? chosenCar / kRowsPerPage : 0, false);
	}
	RenderFX::ClearFonts(nullptr);
	buildRows();
}

void CarRentalState::onDeactivate()
{
	MenuManager& manager = MenuManager::getInstance();
	for (int index : {kPanelWidget, MenuManager::kArrowsWidget})
		if (MenuWidget* widget = manager.getWidget(index); widget != nullptr && widget->getOwner() == this)
			widget->setOwner(nullptr);
}

void CarRentalState::buildRows()
{
	using namespace carrentalstate;
	MenuManager& manager = MenuManager::getInstance();
	const CarRentalTable& table = manager.getCarRentals();
	auto* shop = dynamic_cast<WidgetShop*>(manager.getWidget(kShopWidget));
	WidgetArrows* pages = arrows();
	const int page = pages != nullptr ? pages->getPage() : 0;
	if (shop != nullptr)
	{
		shop->clearRows();
		for (int row = 0; row < kRowsPerPage; ++row)
		{
			const int index = page * kRowsPerPage + row;
			if (index >= table.getCount())
				break;
			const CarRentalTable::SRental* rental = table.get(index);
			const int price = getPrice(index);
			const int rowState = affordability(price);
			char icon[64];
			std::snprintf(icon, sizeof(icon), "%s%s", rental->name.c_str(), (rowState & WidgetShop::kRowEnabled) != 0 ? "_sel" : "");
			shop->setRow(row, rental->nameId, price, static_cast<std::uint8_t>(rowState), icon);
		}
		shop->refresh();
	}
	if (MenuWidget* money = manager.getWidget(kMoneyWidget))
		money->refresh();
	if (pages != nullptr)
		pages->refresh();
}

bool CarRentalState::onWidgetEvent(MenuWidget* widget, int code)
{
	using namespace carrentalstate;
	if (ServiceMenuState::onWidgetEvent(widget, code))
		return true;
	MenuManager& manager = MenuManager::getInstance();
	if (widget != nullptr && widget == manager.getWidget(MenuManager::kArrowsWidget) && (code == 1 || code == 2))
	{
		buildRows();
		return true;
	}
	auto* shop = dynamic_cast<WidgetShop*>(manager.getWidget(kShopWidget));
	if (widget != nullptr && widget == shop && code == 1)
	{
		if (manager.isSwipeInProgress())
			return true;
		WidgetArrows* pages = arrows();
		chosenCar = shop->getSelectedRow() + kRowsPerPage * (pages != nullptr ? pages->getPage() : 0);
		if (MenuState* confirm = manager.getState("Confirm"))
			confirm->setDialogText(kQuestion);
		manager.pushMenu("Confirm", false);
		return true;
	}
	return false;
}

void CarRentalState::onUpdate()
{
	if (chosenCar < 0)
		return;
	const int chosen = chosenCar;
	chosenCar = -1;
	MenuManager& manager = MenuManager::getInstance();
	const MenuState* confirm = manager.getState("Confirm");
	if (confirm != nullptr && confirm->getAnswer())
		rent(chosen);
	else
		manager.playUISound(carrentalstate::kSoundNo);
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
	if (!player->isMoneyUnlimited() && player->getMoney() < price)
		return;
	GameObjectManager* objects = GameObjectManager::getInstance();
	LevelObject* made = objects != nullptr ? objects->createFromMetatype(rental->objectTemplate) : nullptr;
	auto* car = dynamic_cast<Vehicle*>(made);
	if (car == nullptr)
	{
		// Nothing is charged for a car that cannot be built.
		lumora::os::Printer::logf(lumora::ELL_ERROR, "CarRentalState: rental \"%s\" (template %d) builds no vehicle; nothing rented",
			rental->name.c_str(), rental->objectTemplate);
		delete made;
		return;
	}
	step("CarRentalState::createFromMetatype");
	player->setRentedVehicle(car);
	step("Player::setRentedVehicle");
	car->setHighlight(kHighlight);
	step("LevelObject::setHighlight");
	car->spawn();
	step("LevelObject::spawn");
	if (car->getPhysicAttributes() != nullptr && player->getPhysicAttributes() != nullptr)
		car->getPhysicAttributes()->copyBodyFrom(*player->getPhysicAttributes(), 0, 0);
	else
		car->setPosition(player->getPosition());
	step("PhysicAttributes::copyBodyFrom");
	car->setPlayerVehicleMarker(true);
	step("Vehicle::setPlayerVehicleMarker");
	car->enable();
	step("LevelObject::enable");
	car->onEvent(0);
	step("LevelObject::onEvent");
	// The car takes the player's place; the player steps aside.
	player->setPosition(player->getPosition() + player->side * kBesideDistance);
	step("Character::warpToGridPoint");
	player->spendMoney(price);
	if (MenuWidget* money = manager.getWidget(kMoneyWidget))
		money->refresh();
	manager.playUISound(kSoundRented);
}
