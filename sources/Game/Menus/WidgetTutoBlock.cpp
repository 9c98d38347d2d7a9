/*
 * Adapts the tutorial box by calling the WidgetTutorial method first, then hiding the close
 * button, writing the button text or answering "btnOk".
 */
#include "Game/Menus/WidgetTutoBlock.h"

#include <cstring>

#include "Game/Menus/MenuManager.h"

void WidgetTutoBlock::show()
{
	WidgetTutorial::show();
	if (movie != nullptr && clip != nullptr)
		movie->SetVisible(fieldPath(".group.btnClose").c_str(), false);
}

void WidgetTutoBlock::onEvent(RenderFX::Event& event)
{
	WidgetTutorial::onEvent(event);
	// The base leaves a release of "btnOk" unhandled after ending the drag, so it still gets past
	// this test.
	if (event.handled || event.type != RenderFX::EVENT_RELEASE || event.targetName == nullptr
		|| std::strcmp(event.targetName, "btnOk") != 0)
		return;
	MenuManager::getInstance().playUISound(kSoundOk);
	report(1);
	event.handled = true;
}

void WidgetTutoBlock::refresh()
{
	WidgetTutorial::refresh();
	if (movie == nullptr || clip == nullptr)
		return;
	MenuManager& manager = MenuManager::getInstance();
	manager.setFieldText(fieldPath(".group.btnOk.text").c_str(), manager.getString(kOkText), true, false);
}
