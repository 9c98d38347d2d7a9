#ifndef GAME_MENUS_WIDGETCONFIRM_H
#define GAME_MENUS_WIDGETCONFIRM_H

#include <string>

#include "Game/Menus/MenuWidget.h"

//! A yes/no dialog (widget 21) or, in its price form (widget 30), the same clip with an amount
//! after the message. Only the dialog's own buttons count: a release records its button's code.
class WidgetConfirm : public MenuWidget
{
public:
	//! Codes of the released buttons by instance name.
	enum EButtonCode
	{
		BUTTON_OK = 0,
		BUTTON_OPEN = 1,
		BUTTON_SAVE = 2,
		BUTTON_CANCEL = 3,
		BUTTON_CLOSE = 4,
		BUTTON_DISCARD = 5,
		BUTTON_APPLY = 6,
		BUTTON_RESET = 7,
		BUTTON_RESTORE_DEFAULTS = 8,
		BUTTON_HELP = 9,
		BUTTON_SAVE_ALL = 10,
		BUTTON_YES = 11,
		BUTTON_YES_TO_ALL = 12,
		BUTTON_NO = 13,
		BUTTON_NO_TO_ALL = 14,
		BUTTON_ABORT = 15,
		BUTTON_RETRY = 16,
		BUTTON_IGNORE = 17,
		BUTTON_CODE_COUNT = 18
	};
	//! Instance names by code.
	static const char* const ButtonNames[BUTTON_CODE_COUNT];
	//! The code of a button name, or -1.
	static int codeOf(const char* name);

	WidgetConfirm(RenderFX* movie, const char* clipName, bool priceForm = false);

	//! The base, then no button is pressed.
	void show() override;
	void onEvent(RenderFX::Event& event) override;
	void refresh() override;

	int getPressedButton() const { return pressedButton; }
	void setPrice(int value) { amount = value; }
	int getPrice() const { return amount; }
	void setMessageId(int id) { messageId = id; }
	int getMessageId() const { return messageId; }
	bool isPriceForm() const { return priceForm; }

private:
	std::string name;
	bool priceForm = false;
	int messageId = -1;
	int pressedButton = -1;
	int amount = 0;
};

#endif
