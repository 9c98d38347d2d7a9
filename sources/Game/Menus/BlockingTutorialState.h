#ifndef GAME_MENUS_BLOCKINGTUTORIALSTATE_H
#define GAME_MENUS_BLOCKINGTUTORIALSTATE_H

#include "Game/Menus/TutorialState.h"

//! The tutorial box that holds the game until its OK.
class BlockingTutorialState : public TutorialState
{
public:
	static constexpr int kBlockingBoxWidget = 24;

	explicit BlockingTutorialState(const char* name = "BlockingTutorial") : TutorialState(name)
	{
		removeWidget(kBoxWidget);
		addWidget(kBlockingBoxWidget);
	}

	//! Its box's OK pops this state alone; the tutorial box's close as for "Tutorial".
	bool onWidgetEvent(MenuWidget* widget, int code) override;

protected:
	int boxWidget() const override { return kBlockingBoxWidget; }
};

#endif
