/*
 * Defines a dialog state that adds widget 21 on construction and hands it to DialogState as its
 * dialog widget.
 */
#ifndef GAME_MENUS_CONFIRMSTATE_H
#define GAME_MENUS_CONFIRMSTATE_H

#include "Game/Menus/DialogState.h"

//! The yes/no question of widget 21.
class ConfirmState : public DialogState
{
public:
	static constexpr int kDialogWidget = 21;

	explicit ConfirmState(const char* name = "Confirm") : DialogState(name) { addWidget(kDialogWidget); }

	MenuWidget* getDialogWidget() const override;
};

#endif
