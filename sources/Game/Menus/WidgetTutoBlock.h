#ifndef GAME_MENUS_WIDGETTUTOBLOCK_H
#define GAME_MENUS_WIDGETTUTOBLOCK_H

#include "Game/Menus/WidgetTutorial.h"

//! The blocking tutorial box (widget 24): the tutorial box, 89 pixels high, without a close
//! button; its "btnOk" plays 96 and reports code 1.
class WidgetTutoBlock : public WidgetTutorial
{
public:
	static constexpr int kBoxHeight = 89;
	static constexpr int kOkText = 4144;
	static constexpr int kSoundOk = 96;

	explicit WidgetTutoBlock(RenderFX* movie) : WidgetTutorial(movie, "widgetTutoBlock", kBoxHeight) {}

	void show() override;
	void onEvent(RenderFX::Event& event) override;
	void refresh() override;
};

#endif
