/*
 * Steps through eight languages and, on OK, makes the shown one current and saves the preferences.
 * The left and right buttons change only the selection and the texts on this tab; the string
 * manager is not switched until applySelected(). Each show() starts again from the current
 * language when it is one of the eight.
 */
#include "Game/Menus/WidgetLanguage.h"

#include <cstring>

#include "Data/Text/StringManager.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Menus/WidgetIGMenu.h"
#include "Game/Persistence/Preferences.h"
#include "lumora/os/Printer.h"

namespace languagechoice
{
constexpr int kTitleText = 4101;
constexpr int kFirstLanguageName = 4102;
constexpr int kOkText = 4144;
constexpr int kPanelWidget = 1;
constexpr int kPanelButton = 2;
constexpr int kSoundOk = 96;
} // namespace

void WidgetLanguage::show()
{
	MenuWidget::show();
	if (const StringManager* strings = MenuManager::getInstance().getStringManager())
		if (strings->getCurrentLanguage() >= 0 && strings->getCurrentLanguage() < kLanguageCount)
			selected = strings->getCurrentLanguage();
	refresh();
}

void WidgetLanguage::refresh()
{
	MenuManager& manager = MenuManager::getInstance();
	manager.setFieldText("widgetLanguage.txtTitle", manager.getString(languagechoice::kTitleText), true, false);
	// The names are read from consecutive string ids: 4102 for language 0 up to 4109 for language
	// 7.
	manager.setFieldText("widgetLanguage.txtValue", manager.getString(languagechoice::kFirstLanguageName + selected), true, false);
	manager.setFieldText("widgetLanguage.btnOk.text", manager.getString(languagechoice::kOkText), true, false);
	// Forced, so the panel's highlight is renewed even when this tab is already selected. The cast
	// gives null for a widget of another type, and the step is then skipped.
	if (auto* panel = dynamic_cast<WidgetIGMenu*>(manager.getWidget(languagechoice::kPanelWidget)))
		panel->select(languagechoice::kPanelButton, true);
}

void WidgetLanguage::applySelected()
{
	MenuManager& manager = MenuManager::getInstance();
	StringManager* strings = manager.getStringManager();
	const int old = strings != nullptr ? strings->getCurrentLanguage() : -1;
	if (strings == nullptr || selected == old)
		return;
	// Loading comes first because setLanguage() refuses a language that has no texts.
	strings->loadLanguage(selected);
	if (!strings->setLanguage(selected))
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "WidgetLanguage: language %d has no texts; language %d is kept", selected, old);
		// Falls back to the language still in use. onEvent() kept the earlier selection, sees the
		// difference and redraws the tab with the old name.
		selected = old >= 0 && old < kLanguageCount ? old : 0;
		return;
	}
	const bool asian = StringManager::isAsianLanguage(selected);
	// True when the new language is Asian or the old one was, so a change between two Asian
	// languages reloads too; only a change between two others skips it.
	if (asian || asian != StringManager::isAsianLanguage(old))
	{
		manager.setAsianLanguage(asian);
		manager.reloadLanguageTexts(true);
	}
	Preferences().save(Preferences::getFileName());
}

void WidgetLanguage::onEvent(RenderFX::Event& event)
{
	if (event.type != RenderFX::EVENT_RELEASE)
		return;
	const char* name = event.targetName != nullptr ? event.targetName : "";
	const int before = selected;
	// Both directions wrap: left from 0 gives 7, right from 7 gives 8 % 8 = 0.
	if (std::strcmp(name, "btnLeft") == 0)
		selected = selected > 0 ? selected - 1 : kLanguageCount - 1;
	else if (std::strcmp(name, "btnRight") == 0)
		selected = (selected + 1) % kLanguageCount;
	else if (std::strcmp(name, "btnOk") == 0)
	{
		MenuManager& manager = MenuManager::getInstance();
		manager.playUISound(languagechoice::kSoundOk);
		applySelected();
		manager.refreshHudTexts();
	}
	else
		return;
	event.handled = true;
	if (selected != before)
	{
		MenuManager::getInstance().playUISound(kSoundRollOver);
		refresh();
	}
}
