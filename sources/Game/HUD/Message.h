#ifndef GAME_HUD_MESSAGE_H
#define GAME_HUD_MESSAGE_H

#include <string>

//! Stands in for a HUD message box until the HUD is built: it keeps the text shown and for how long.
class Message
{
public:
	//! Shows the text for that many milliseconds.
	void show(int textId, int durationMs);
	//! Ends the message at once.
	void hide() { active = false; }
	bool isActive() const { return active; }
	int getTextId() const { return textId; }
	int getDuration() const { return durationMs; }

	//! What a shown message would set; tests set it directly.
	bool active = false;

	// ---- side missions: a composed text in place of a text id ----
	void showText(const std::string& shown, int durationMs);
	const std::string& getText() const { return text; }
	std::string text;
	// ---- end side missions ----

private:
	int textId = -1;
	int durationMs = 0;
};

#endif
