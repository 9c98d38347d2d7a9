#ifndef GAME_MENUS_WIDGETABOUT_H
#define GAME_MENUS_WIDGETABOUT_H

#include <string>

#include "Game/Menus/WidgetScrollList.h"

//! The about lines (widget 14): twelve lines of 20 pixels over a range of text ids, cycling
//! without a gap; a line holding a web address shows a link text and a tap on it reports code 1.
class WidgetAbout : public WidgetScrollList
{
public:
	static constexpr int kRowHeight = 20;
	static constexpr int kLines = 12;
	//! The range show sets: the "about" texts 0 to 360.
	static constexpr int kDefaultEnd = 361;
	static constexpr int kAppStoreLinkText = 45156;
	static constexpr int kWebLinkText = 45157;

	explicit WidgetAbout(RenderFX* movie);

	void show() override;
	void enableButtons() override;
	void onEvent(RenderFX::Event& event) override;
	void refresh() override;

	//! Text ids first to end - 1; back to the first line, scrolling from frame 0.
	void setTextRange(int firstId, int endId);
	//! The address of the last tapped link line, or null.
	const char* getSelectedLink() const { return hasSelection ? selectedLink.c_str() : nullptr; }
	int getSequenceLength() const override { return endId - firstId; }
	int getFirstId() const { return firstId; }
	int getEndId() const { return endId; }
	//! The version a "%v" in a line stands for.
	static constexpr int kVersion[3] = {1, 1, 5};

protected:
	bool hasEntries() const override { return endId > firstId; }
	void onTap(RenderFX::Event& event) override;

private:
	int firstId = 0;
	int endId = kDefaultEnd;
	vecta::character* lines[kLines] = {};
	std::string links[kLines];
	bool isLink[kLines] = {};
	std::string selectedLink;
	bool hasSelection = false;
};

#endif
