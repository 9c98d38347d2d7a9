/*
 * Drives a yes/no dialog whose clip name is chosen by the creator. Releasing one of its buttons
 * stores a button code and reports 1, after which the owner can read the code. show clears that
 * code, so an answer from an earlier use is not taken for a new one.
 */
#include "Game/Menus/WidgetConfirm.h"

#include <cstdio>
#include <cstring>

#include "Game/Menus/MenuManager.h"

namespace
{
constexpr int kYesText = 4142;
constexpr int kNoText = 4143;
} // namespace

// The order must match EButtonCode, because codeOf returns the position: "btnYes" is at 11, which
// is BUTTON_YES.
const char* const WidgetConfirm::ButtonNames[BUTTON_CODE_COUNT] = {"btnOk", "btnOpen", "btnSave", "btnCancel",
	"btnClose", "btnDiscard", "btnApply", "btnReset", "btnRestoreDefaults", "btnHelp", "btnSaveAll", "btnYes",
	"btnYesToAll", "btnNo", "btnNoToAll", "btnAbort", "btnRetry", "btnIgnore"};

int WidgetConfirm::codeOf(const char* buttonName)
{
	if (buttonName == nullptr)
		return -1;
	for (int i = 0; i < BUTTON_CODE_COUNT; ++i)
		if (std::strcmp(buttonName, ButtonNames[i]) == 0)
			return i;
	return -1;
}

WidgetConfirm::WidgetConfirm(RenderFX* movie_, const char* clipName, bool priceForm_)
	: MenuWidget(movie_, clipName), name(clipName != nullptr ? clipName : ""), priceForm(priceForm_)
{
}

void WidgetConfirm::show()
{
	MenuWidget::show();
	pressedButton = -1;
}

void WidgetConfirm::onEvent(RenderFX::Event& event)
{
	if (event.type != RenderFX::EVENT_RELEASE)
		return;
	// The prefix limits events to this dialog's own buttons, for example "widgetConfirm.btn"
	// matches "widgetConfirm.btnYes".
	const std::string own = name + ".btn";
	if (std::strncmp(getEventPath(event), own.c_str(), own.size()) != 0)
		return;
	const int code = codeOf(event.targetName);
	// An unknown button name keeps the earlier code, yet the release is still reported and marked
	// handled.
	if (code >= 0)
		pressedButton = code;
	report(1);
	event.handled = true;
}

void WidgetConfirm::refresh()
{
	MenuManager& manager = MenuManager::getInstance();
	const std::string message = name + ".txtMessage";
	if (messageId != -1)
		manager.setFieldText(message.c_str(), manager.getString(messageId), true, false);
	manager.setFieldText((name + ".btnYes.text").c_str(), manager.getString(kYesText), true, false);
	manager.setFieldText((name + ".btnNo.text").c_str(), manager.getString(kNoText), true, false);
	if (!priceForm)
		return;
	const std::string text = messageId != -1 ? manager.getString(messageId) : "";
	const std::string price = manager.formatNumber(amount);
	char buffer[1200];
	// Replaces the plain message set above with message and amount; snprintf cuts a text too long
	// for the buffer.
	std::snprintf(buffer, sizeof(buffer), "%s <font color=\"#0000FF\">%s</font>", text.c_str(), price.c_str());
	manager.setFieldText("widgetConfirm.txtMessage", buffer, true, false);
}
