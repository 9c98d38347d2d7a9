/*
 * Writes a setting's title and value into the clip and turns its three buttons into report codes,
 * without knowing what the value means. Each text comes either from a string id, written by
 * refresh(), or as raw text, written at once. The id setters only store, so refresh() has to
 * follow them.
 */
#include "Game/Menus/WidgetGameSetting.h"

#include <cstring>

#include "Game/Menus/MenuManager.h"

namespace gamesetting
{
constexpr int kOkText = 4144;
constexpr int kSoundOk = 96;
constexpr const char* kTitleField = "widgetGameSetting.txtTitle";
constexpr const char* kValueField = "widgetGameSetting.txtValue";
} // namespace

void WidgetGameSetting::refresh()
{
	MenuManager& manager = MenuManager::getInstance();
	if (titleId != -1)
		manager.setFieldText(gamesetting::kTitleField, manager.getString(titleId), true, false);
	if (valueId != -1)
		manager.setFieldText(gamesetting::kValueField, manager.getString(valueId), true, false);
}

void WidgetGameSetting::setValueText(const char* text)
{
	// Dropping the id makes a later refresh() skip the value field, which would otherwise replace
	// this raw text.
	valueId = -1;
	MenuManager::getInstance().setFieldText(gamesetting::kValueField, text != nullptr ? text : "", true, false);
}

void WidgetGameSetting::setTitleText(const char* text)
{
	// The title id is not touched here, so while it is other than -1 the next refresh() writes
	// that string over this text.
	if (text != nullptr)
		MenuManager::getInstance().setFieldText(gamesetting::kTitleField, text, true, false);
}

void WidgetGameSetting::showOkButton(bool visible)
{
	if (clip == nullptr)
		return;
	movie->SetVisible("widgetGameSetting.btnOk", visible);
	if (visible)
	{
		MenuManager& manager = MenuManager::getInstance();
		manager.setFieldText("widgetGameSetting.btnOk.text", manager.getString(gamesetting::kOkText), true, false);
	}
}

void WidgetGameSetting::showSelector(bool visible)
{
	if (clip == nullptr)
		return;
	movie->SetVisible("widgetGameSetting.btnLeft", visible);
	movie->SetVisible("widgetGameSetting.btnRight", visible);
	movie->SetVisible(gamesetting::kValueField, visible);
	movie->SetVisible("widgetGameSetting.selectionBackground", visible);
}

void WidgetGameSetting::onEvent(RenderFX::Event& event)
{
	// With no owner set the release stays unhandled and makes no sound.
	if (owner == nullptr || event.type != RenderFX::EVENT_RELEASE)
		return;
	const char* name = event.targetName != nullptr ? event.targetName : "";
	MenuManager& manager = MenuManager::getInstance();
	if (std::strcmp(name, "btnLeft") == 0 || std::strcmp(name, "btnRight") == 0)
	{
		manager.playUISound(kSoundRollOver);
		event.handled = true;
		// The two names share their first three characters, so the fourth tells them apart: 'L' in
		// btnLeft gives 2, 'R' in btnRight gives 3.
		report(name[3] == 'L' ? 2 : 3);
	}
	else if (std::strcmp(name, "btnOk") == 0)
	{
		// A page swipe ends with this release: it is not a choice.
		if (manager.isSwipeInProgress())
			return;
		manager.playUISound(gamesetting::kSoundOk);
		event.handled = true;
		report(1);
		manager.refreshHudTexts();
	}
}
